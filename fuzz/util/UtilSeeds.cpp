// Writes the seed corpora of the XML and high-score targets: small texts in
// the shapes the program reads (song lists, spot parameters, logo entries,
// a crash server's reply) and high-score files whole, cut short and with an
// unterminated name.
//   fuzz_util_seeds <corpus folder> [<sample-data folder>]
#include "engine/util/HighScoreTable.h"
#include "fuzz/util/Seeds.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr uintmax_t kMaxSeedBytes = 16384;

}  // namespace

int main(int argc, char** argv) {
  if (!fuzz::HasCorpusArgument(argc, argv)) return 2;
  const std::filesystem::path corpus = argv[1];
  const std::filesystem::path xml = corpus / "xml";
  const std::filesystem::path highscore = corpus / "highscore";
  bool ok = true;
  ok &= fuzz::WriteSeed(xml, "songs.xml",
                        std::string("<SONG>\r\n\t<NAME>Main Theme</NAME>\r\n\t<HEX>0</HEX>\r\n</SONG>\r\n"
                                    "<song><name>Other</name><hex>1f</hex></Song>"));
  ok &= fuzz::WriteSeed(xml, "spot.xml", std::string("N:SPOT<DELAY>2.5</DELAY><SPEED>-3</SPEED><ID>1"));
  ok &= fuzz::WriteSeed(xml, "logo.xml",
                        std::string("<XPOS>10</XPOS><YPOS>20</YPOS><IMAGE>textures\\logo.png</IMAGE>"));
  ok &= fuzz::WriteSeed(xml, "reply.xml",
                        std::string("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n"
                                    "<REPLY><RESULT>OK</RESULT><ID>42</ID></REPLY>"));
  ok &= fuzz::WriteSeed(xml, "nested.xml",
                        std::string("<A><A>inner</A></A><B><</B><C>x</c <D></D></C></B>"));

  // Written by the table itself, then cut and altered.
  const std::filesystem::path file = highscore / "defaults.cfg";
  HighScoreTable table(5);
  table.InsertDefaults();
  std::error_code ec;
  std::filesystem::create_directories(highscore, ec);
  ok &= table.Save(file.c_str());
  std::vector<uint8_t> bytes = fuzz::ReadFile(file);
  ok &= bytes.size() == 5u * HighScoreTable::kRecordBytes;
  if (ok) {
    ok &= fuzz::WriteSeed(highscore, "cut-in-name.cfg", bytes.data(), HighScoreTable::kRecordBytes + 40);
    ok &= fuzz::WriteSeed(highscore, "cut-in-score.cfg", bytes.data(), HighScoreTable::kRecordBytes + 2);
    std::vector<uint8_t> unterminated(bytes.begin(), bytes.begin() + HighScoreTable::kRecordBytes);
    for (size_t i = 4; i < unterminated.size(); ++i) unterminated[i] = 'Z';
    ok &= fuzz::WriteSeed(highscore, "unterminated.cfg", unterminated);
  }
  if (argc > 2) fuzz::CopySeeds(argv[2], "jukebox.xml", kMaxSeedBytes, xml);
  return ok ? 0 : 1;
}
