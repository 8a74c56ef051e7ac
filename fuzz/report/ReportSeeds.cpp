// Writes the seed corpus of the server-reply target: replies as a server
// sends them (status line, headers, body) with each RESULT the crash report
// knows, and the awkward ones: no headers, no RESULT, a RESULT left open or
// nested, a lower-case tag, escapes in the body, and a crash record's
// report as the crash window shows it.
//   fuzz_report_seeds <corpus folder> [<sample-data folder>]
#include "fuzz/util/Seeds.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (!fuzz::HasCorpusArgument(argc, argv)) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "http";
  const std::string headers =
      "HTTP/1.0 200 OK\r\nServer: report\r\nContent-Type: text/xml\r\nContent-Length: 40\r\n\r\n";
  bool ok = true;
  ok &= fuzz::WriteSeed(folder, "ok.txt", headers + "<REPLY><RESULT>OK</RESULT></REPLY>\r\n");
  ok &= fuzz::WriteSeed(folder, "retry.txt", headers + "<RESULT>retry</RESULT>");
  ok &= fuzz::WriteSeed(folder, "error-page.txt",
                        std::string("HTTP/1.0 500 Internal Server Error\r\n\r\n<HTML><BODY>Error"
                                    "</BODY></HTML>"));
  ok &= fuzz::WriteSeed(folder, "body-only.txt", std::string("<RESULT>OK</RESULT>"));
  ok &= fuzz::WriteSeed(folder, "odd-tags.txt",
                        headers + "<result>OK</result><RESULT><RESULT>OK</RESULT></RESULT><RESULT>OK");
  ok &= fuzz::WriteSeed(folder, "escapes.txt",
                        headers + "<RESULT>&lt;OK&gt;</RESULT><MSG>a &amp;&amp; b &lt &amp;lt;</MSG>");
  ok &= fuzz::WriteSeed(folder, "report.txt",
                        std::string("<PRODUCT>Tumblewisp</PRODUCT><VERSION>1.0</VERSION>"
                                    "<CURRENTOBJECT>Pause &lt;Menu&gt;</CURRENTOBJECT>"
                                    "<CURRENTOPERATION>Draw</CURRENTOPERATION>"
                                    "<EXTENDED_INFO>App::Initialize(7)</EXTENDED_INFO>"));
  return ok ? 0 : 1;
}
