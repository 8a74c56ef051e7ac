/*
 * Carries a crash report from the faulting process to a window and, when the user asks, to a web
 * server. In the crashed process the installed handler writes title, key name and system report as
 * XML into a given buffer. Another process reads that record from a file, takes host and port from
 * the registry key and runs the window loop, which handles input and polls the upload in turn. One
 * WebClient serves every attempt.
 */
#include "engine/report/CrashReporter.h"

#include "engine/app/App.h"
#include "engine/report/ReportText.h"
#include "engine/report/SystemInfo.h"
#include "engine/report/SystemReport.h"
#include "engine/report/WebClient.h"
#include "engine/util/RegistrySettings.h"
#include "engine/util/XmlReader.h"
#include "platform/crash/CrashHandler.h"
#include "platform/crash/CrashWindow.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kPumpWaitMs = 10;  // the window loop's longest wait for input
// Checked before each 4096-byte chunk is appended, so 256 full chunks fill it and the rest of a
// longer file is dropped.
constexpr size_t kMaxRecordBytes = 1 << 20;

// The record written when building the real one faulted.
constexpr const char* kFallbackRecord = "<REPORT>(null)</REPORT>";

constexpr const char* kContacting = "Contacting Oakhollow ...";

// Lines of a status text, each ended by CR LF.
String Lines(std::initializer_list<const char*> lines) {
  String text;
  text.Assign("");
  for (const char* line : lines) {
    text.Append(line);
    text.Append("\r\n");
  }
  return text;
}

// Every byte but the unreserved ones of a query component as %XX.
void AppendQueryEncoded(String& out, const char* text) {
  static const char kHex[] = "0123456789ABCDEF";
  char escaped[4] = {'%', 0, 0, 0};
  for (const char* p = text; *p != '\0'; ++p) {
    // Unsigned, so that a byte from 0x80 up gives a table index of 8 to 15, not a negative one. A
    // space, 0x20, becomes %20.
    const auto byte = static_cast<unsigned char>(*p);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                       byte == '_' || byte == '~';
    if (plain) {
      out.AppendN(1, p);
    } else {
      escaped[1] = kHex[byte >> 4];
      escaped[2] = kHex[byte & 15];
      out.Append(escaped);
    }
  }
}

// Undoes the report's XML escapes for showing it.
std::string Unescape(const char* text) {
  std::string out;
  // A single pass that never rereads its own output: &amp;lt; yields &lt; and not <. Other
  // entities are copied unchanged.
  for (const char* p = text; *p != '\0';) {
    if (std::strncmp(p, "&lt;", 4) == 0) {
      out += '<';
      p += 4;
    } else if (std::strncmp(p, "&gt;", 4) == 0) {
      out += '>';
      p += 4;
    } else if (std::strncmp(p, "&amp;", 5) == 0) {
      out += '&';
      p += 5;
    } else {
      out += *p++;
    }
  }
  return out;
}

// The RESULT element of the server's reply (headers and all); empty when
// there is none.
std::string ReplyResult(const char* reply) {
  XmlReader reader;
  reader.OpenText(reply);
  while (std::unique_ptr<XmlElement> element = reader.NextElement()) {
    if (std::strcmp(element->mTag.Text(), "RESULT") == 0) return element->mContent.Text();
  }
  return std::string();
}

}  // namespace

CrashReporter::CrashReporter() {
  mReport.Assign("");
  mHost.Assign(kDefaultHost);
}

CrashReporter::~CrashReporter() {
  if (mInstalled) plat::RemoveCrashHandlers();
}

// The hook is set on the first call, after the reporter is built, so a new App finds it ready for
// Install.
CrashReporter& CrashReporter::Global() {
  static CrashReporter reporter;
  // Every App built from now on installs the handlers as its first step.
  static const bool hooked = (SetAppCreatedHook([](App&) { (void)Global().Install(); }), true);
  (void)hooked;
  return reporter;
}

// ---------------------------------------------------------------------------
// In the crashed process

bool CrashReporter::Install() {
  mClosed = false;
  // The machine's texts must be ready before any fault.
  SystemInfo::Global();
  // A failed call leaves mInstalled as it was, so after one success the destructor still removes
  // the handlers.
  if (plat::InstallCrashHandlers(&CrashReporter::WriteCrashRecord, kFallbackRecord)) mInstalled = true;
  return mInstalled;
}

void CrashReporter::EnableCrashWindow(const char* program) { plat::SetCrashWindowProgram(program); }

// Runs after a fault and writes straight into the caller's buffer, returning the length used.
// TITLE and KEY stand beside REPORT, not inside it, for RunReportProcess to find by tag; with no
// current App only REPORT is written.
size_t CrashReporter::WriteCrashRecord(char* buffer, size_t capacity) {
  ReportText out(buffer, capacity);
  const App* app = CurrentApp();
  if (app != nullptr) {
    out.UntrustedTag("TITLE", app->mTitle);
    out.UntrustedTag("KEY", app->mKeyName);
  }
  out.Open("REPORT");
  WriteSystemReport(app, SystemInfo::Current(), out);
  out.Close("REPORT");
  return out.Length();
}

// ---------------------------------------------------------------------------
// In the crash window's process

int CrashReporter::RunReportProcess(const char* recordPath, plat::Clock& clock,
                                   plat::CrashWindow* window) {
  // SendReport times uploads with this clock, so it must outlive the window loop.
  mClock = &clock;
  std::string record;
  if (std::FILE* file = std::fopen(recordPath, "rb")) {
    char chunk[4096];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0 &&
           record.size() < kMaxRecordBytes) {
      record.append(chunk, count);
    }
    std::fclose(file);
    std::remove(recordPath);
  } else {
    std::fprintf(stderr, "crash report: cannot read %s: %s\n", recordPath, std::strerror(errno));
    return 1;
  }
  std::string title, key, report = "(null)";
  XmlReader reader;
  reader.OpenText(record.c_str());
  while (std::unique_ptr<XmlElement> element = reader.NextElement()) {
    const char* tag = element->mTag.Text();
    if (std::strcmp(tag, "TITLE") == 0) title = Unescape(element->mContent.Text());
    if (std::strcmp(tag, "KEY") == 0) key = Unescape(element->mContent.Text());
    // REPORT stays escaped, unlike TITLE and KEY, because ShowReport parses it as XML again. A
    // repeated tag replaces the earlier value.
    if (std::strcmp(tag, "REPORT") == 0) report = element->mContent.Text();
  }
  std::unique_ptr<plat::CrashWindow> sdlWindow;
  if (window == nullptr) {
    sdlWindow = plat::CreateSdlCrashWindow();
    window = sdlWindow.get();
  }
  ShowReport(title.c_str(), key.c_str(), report.c_str(), *window);
  return 0;
}

void CrashReporter::ShowReport(const char* title, const char* keyName, const char* report,
                               plat::CrashWindow& window) {
  mTitle.Assign(title);
  mReport.Assign(report);
  // Must precede the window, since a press of Send builds the URL from the host and port set here.
  LoadServerSettings(keyName);
  // The report as lines of tag, colon and text; a report without elements
  // ("(null)") is shown as it is.
  String lines = XmlToText(report);
  // Unescaping waits until XmlToText has split the elements; done earlier, an escaped < in a value
  // would look like a tag.
  const std::string shown = Unescape(lines.Length() > 0 ? lines.Text() : report);
  ShowWindow(shown.c_str(), window);
}

void CrashReporter::LoadServerSettings(const char* keyName) {
  // Defaults go in first, so an empty key name or unreadable host leaves the default server, not
  // one from an earlier call.
  mHost.Assign(kDefaultHost);
  mPort = kDefaultPort;
  if (keyName == nullptr || keyName[0] == '\0') return;
  RegistrySettings settings;
  settings.SetKey(keyName);
  settings.Open();
  char host[256] = {};
  uint32_t size = 0;
  if (settings.ReadRaw(kHostSetting, host, sizeof(host) - 1, size) ==
          RegistrySettings::ReadResult::kOk &&
      host[0] != '\0') {
    // ReadRaw is offered 255 of the 256 bytes, which leaves room for the terminator; a size of 255
    // puts it in the last slot.
    host[size < sizeof(host) ? size : sizeof(host) - 1] = '\0';
    mHost.Assign(host);
  }
  const uint32_t port = settings.GetDword(kPortSetting, kDefaultPort, kDefaultPort);
  // Zero and values beyond 16 bits fall back to the default; a plain cast would turn 70000 into
  // 4464.
  mPort = port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : kDefaultPort;
  settings.Close();
}

String CrashReporter::ReportUrl() const {
  String url;
  url.Assign("http://");
  url.AppendString(mHost);
  if (mPort != kDefaultPort) {
    char port[8];
    std::snprintf(port, sizeof(port), ":%u", static_cast<unsigned>(mPort));
    url.Append(port);
  }
  url.Append(kReportPath);
  url.Append("?");
  // Title and report are joined first and encoded as one piece, quotes and tags included: a title
  // of Game starts the query with %22Game%20%3CERRORREPORT%3E.
  String query;
  query.Assign("\"");
  query.AppendString(mTitle);
  query.Append(" <ERRORREPORT>");
  query.AppendString(mReport);
  query.Append("</ERRORREPORT>\"");
  AppendQueryEncoded(url, query.Text());
  return url;
}

// ---------------------------------------------------------------------------
// The window and its loop

void CrashReporter::ShowWindow(const char* text, plat::CrashWindow& window) {
  const char* title = mTitle.Text();
  String caption, message, closeLabel;
  caption.Format("%s - Unexpected Error", title);
  message.Format(
      "%s has encountered an unexpected error!  Pressing the 'Send Report' button will send "
      "this error report to Oakhollow via the web (an internet connection is required).  This "
      "may help us resolve the problem in future releases.",
      title);
  closeLabel.Format("Close %s", title);
  plat::CrashWindowTexts texts;
  texts.caption = caption.Text();
  texts.message = message.Text();
  texts.report = text;
  texts.sendLabel = "Send Report";
  texts.closeLabel = closeLabel.Text();
  if (!window.Open(texts)) {
    // No display: the report goes where a person can still read it.
    std::fprintf(stderr, "%s\n%s\n", caption.Text(), text);
    return;
  }
  mWindow = &window;
  mClosed = false;
  while (!mClosed) {
    switch (window.Pump(kPumpWaitMs)) {
      case plat::CrashWindowEvent::kSend:
        // A press by the user starts a fresh count; the automatic retries in PollSend go on
        // counting.
        mRetries = 0;
        SendReport();
        break;
      case plat::CrashWindowEvent::kClose:
        mClosed = true;
        break;
      case plat::CrashWindowEvent::kNone:
        break;
    }
    // Comes after the input, so an upload started in this turn is polled at once and a close skips
    // any reply.
    if (!mClosed) PollSend();
  }
  window.Close();
  mWindow = nullptr;
  if (mWebClient) mWebClient->Close();
}

// Starts an upload, for a press or a retry, and leaves the result to PollSend. The button stays
// disabled until an attempt fails, so a press cannot start a second upload over a running one.
void CrashReporter::SendReport() {
  if (mClock == nullptr) return;  // nothing to time the upload with
  if (!mWebClient) {
    mWebClient = std::make_unique<WebClient>(*mClock);
    mWebClient->SetName(kClientName);
  }
  if (mWindow != nullptr) mWindow->EnableSend(false);
  const String url = ReportUrl();
  mWebClient->Get(url.Text(), kSendTimeOutMs, kMaxReplyBytes);
  mSending = true;
  mFinished = false;
  if (mWindow != nullptr) {
    mWindow->SetSending(true);
    mWindow->ShowStatusBox(true);
    mWindow->SetStatusText(kContacting);
  }
}

// Handles each finished upload once: mSending stays set after the first send, so mFinished is what
// stops later turns from handling the same reply. A retry reply sends again until mRetries reaches
// kMaxRetries, then counts as an error. After OK the button stays disabled.
void CrashReporter::PollSend() {
  if (!mWebClient || !mSending || mFinished) return;
  mWebClient->Poll();
  if (mWebClient->mState == WebClient::kBusy) return;

  String status = Lines({kContacting, ""});
  bool retrying = false;
  bool sendAgain = false;
  if (mWebClient->mState == WebClient::kDone) {
    const std::string result = ReplyResult(mWebClient->mText.Text());
    if (result == "OK") {
      status.AppendString(Lines({"Error report sent successfully!", "Thank you for your feedback!",
                                 "", "You can click the close button to safely shut down this",
                                 "program now."}));
    } else if (result == "retry" && mRetries < kMaxRetries) {
      ++mRetries;
      status.AppendString(Lines({"Retrying..."}));
      retrying = true;
    } else {
      status.AppendString(Lines({"Error: Could not contact Oakhollow reporting server!", "",
                                 "We're sorry, we could not process your error report.  This",
                                 "may be due to a temporary server outage, or could be because",
                                 "you are not connected to the internet.  You may press",
                                 "Send Report if you wish to try to report this error again,",
                                 "or click the close button to close the program."}));
      sendAgain = true;
    }
  } else {
    status.AppendString(Lines({"Could not send error report:"}));
    status.AppendString(mWebClient->mText);
    status.Append("\r\n");
    status.AppendString(Lines({"", "We're sorry we couldn't connect to deliver this error",
                               "report, but we appreciate the effort!  You can click",
                               "Send Report to try again, or simply click the close",
                               "button to shut down the program."}));
    sendAgain = true;
  }
  // Must come before SetStatusText: SendReport writes the bare contacting line, which the longer
  // status then replaces.
  if (retrying) SendReport();
  if (mWindow != nullptr) {
    if (sendAgain) mWindow->EnableSend(true);
    mWindow->SetStatusText(status.Text());
  }
  // After a retry SendReport has just cleared mFinished; setting it here would leave the new reply
  // unread.
  if (!retrying) mFinished = true;
}
