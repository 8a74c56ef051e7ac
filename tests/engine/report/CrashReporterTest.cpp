/*
 * Follows a crash report from the App's state to the server's answer. The system report turns an
 * App into tagged text, the reporter wraps that text into a percent-encoded GET address, and a
 * scripted window clicks Send while a loopback server plays canned replies. Two tests go through a
 * record on disk: one writes it from a live App and hands it to the report process, the other lets
 * a child process fault and reads what it left. The reporter from CrashReporter::Global() and the
 * crash handlers belong to the whole process, while the other reporters here are local to a test.
 */
#include "engine/app/App.h"
#include "engine/graphics/Graphics.h"
#include "engine/report/CrashReporter.h"
#include "engine/report/ReportText.h"
#include "engine/report/SystemInfo.h"
#include "engine/report/SystemReport.h"
#include "engine/report/WebClient.h"
#include "engine/util/RegistrySettings.h"
#include "platform/clock/Clock.h"
#include "platform/crash/CrashHandler.h"
#include "platform/crash/CrashWindow.h"
#include "tests/platform/net/LoopbackServer.h"
#include "platform/backend/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <sys/mman.h>

namespace {

// An address that was mapped once and is not any more.
const char* UnmappedText() {
  const long page = sysconf(_SC_PAGESIZE);
  void* memory = mmap(nullptr, static_cast<size_t>(page), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  static_cast<char*>(memory)[0] = 'x';
  munmap(memory, static_cast<size_t>(page));
  // The pointer serves only as an address that faults when read. A later mapping may take the same
  // page, so call this close to the use.
  return static_cast<const char*>(memory);
}

// A file that cannot be opened gives an empty string, so a missing record shows up as a failed
// comparison in the caller.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A crash window that clicks Send once, records what it is told, and closes
// itself once the upload's outcome is shown (or after a bounded number of
// passes).
class ScriptedCrashWindow : public plat::CrashWindow {
 public:
  // The texts are copied into strings, so the tests can compare them after the window has closed.
  bool Open(const plat::CrashWindowTexts& texts) override {
    caption = texts.caption;
    message = texts.message;
    report = texts.report;
    closeLabel = texts.closeLabel;
    return true;
  }
  // Pass 1 clicks Send; later passes do nothing until the reporter has finished, then close. The 1
  // ms sleep lets the loopback server's thread run, and the timeout argument is ignored. If the
  // upload never ends, pass 5001 closes the window, so a hang becomes a failed check.
  plat::CrashWindowEvent Pump(uint32_t) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++passes;
    if (passes == 1) return plat::CrashWindowEvent::kSend;
    if (passes > kMaxPasses || (reporter != nullptr && reporter->mFinished)) {
      return plat::CrashWindowEvent::kClose;
    }
    return plat::CrashWindowEvent::kNone;
  }
  // The flags keep only the last value they were given, while the status texts are collected in
  // order, so a test can check the whole sequence.
  void SetSending(bool sending) override { this->sending = sending; }
  void ShowStatusBox(bool shown) override { statusShown = shown; }
  void SetStatusText(const char* text) override { statusTexts.push_back(text); }
  void EnableSend(bool enabled) override { sendEnabled = enabled; }
  void Close() override { closed = true; }

  static constexpr int kMaxPasses = 5000;
  // Not owned. While it is null, only the pass limit closes the window.
  CrashReporter* reporter = nullptr;
  std::string caption, message, report, closeLabel;
  std::vector<std::string> statusTexts;
  int passes = 0;
  // Each flag starts at the opposite of what a successful send must leave, so a call that never
  // came is noticed.
  bool sending = false, statusShown = false, sendEnabled = true, closed = false;
};

// The status texts are compared byte for byte, CR LF included. Each one is the full content of the
// box, which is why the contact line is repeated at the top.
const char* const kSuccess =
    "Contacting Oakhollow ...\r\n\r\nError report sent successfully!\r\n"
    "Thank you for your feedback!\r\n\r\n"
    "You can click the close button to safely shut down this\r\nprogram now.\r\n";
const char* const kNoContact =
    "Contacting Oakhollow ...\r\n\r\nError: Could not contact Oakhollow reporting server!\r\n\r\n"
    "We're sorry, we could not process your error report.  This\r\n"
    "may be due to a temporary server outage, or could be because\r\n"
    "you are not connected to the internet.  You may press\r\n"
    "Send Report if you wish to try to report this error again,\r\n"
    "or click the close button to close the program.\r\n";
const char* const kRetrying = "Contacting Oakhollow ...\r\n\r\nRetrying...\r\n";

// Deep enough to run off the end of any thread's stack.
int Recurse(int depth) {
  // The volatile buffer makes every call use at least 1 KiB, so a stack of 8 MiB ends within 8192
  // calls. Adding frame[0] after the inner call returns keeps the recursion from being turned into
  // a loop.
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth > (1 << 30)) return frame[0];  // never reached: the stack ends long before
  return Recurse(depth + 1) + frame[0];
}

// A write to a page that may not be written: a real memory fault, which
// the sanitizers, unlike a null write, do not catch first.
void WriteToGuardPage() {
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // A failed mapping ends in SIGABRT, exit code 134, where the test expects 139 for SIGSEGV, so a
  // broken setup cannot pass as the fault.
  if (page == MAP_FAILED) std::abort();
  *static_cast<volatile int*>(page) = 1;
}

// There is no Content-Length header, so the body ends where the server closes the connection.
std::string Reply(const char* body) { return std::string("HTTP/1.0 200 OK\r\n\r\n") + body; }

}  // namespace

TEST(SystemReport, ElementsInOrderFromTheAppState) {
  plat::Platform platform(plat::PlatformKind::Headless, 50000);
  plat::VirtualClock& clock = *platform.Virtual();
  App app;
  app.UsePlatform(platform);
  // The runtime is counted from this tick, so it must be taken before the clock is advanced.
  app.mStartTick = clock.Ticks();
  // The 999 ms must be cut off, not rounded: 3725 s is 01:02:05, and rounding up would give
  // 01:02:06.
  clock.Advance(3725 * 1000 + 999);  // 1 h 2 min 5 s and a bit
  app.mTitle = "Ball <&> Co";
  app.mVersion.Assign("V2.0.R");
  app.mFullscreen = false;
  app.mScreenWidth = 800;
  app.mScreenHeight = 600;
  app.mCurrentObject = "TitleScreen";
  app.mCurrentOperation = "Update";
  app.mInitStep = "App::Initialize(Ok)";
  Graphics graphics(nullptr);
  graphics.mColorMode = false;  // 32-bit
  // The two formats differ on purpose: a windowed App must report the desktop's format, and the
  // full-screen one would show up as D3DFMT_R5G6B5.
  graphics.mDesktopMode.format = plat::kFmtX8R8G8B8;
  graphics.mFullScreenFormat = plat::kFmtR5G6B5;
  app.mGraphics = &graphics;

  const std::string report = SystemReport(&app).Text();
  // graphics is declared after app and so is destroyed first; clearing the pointer keeps the App
  // from holding a dead object.
  app.mGraphics = nullptr;
  const std::string expectHead =
      "<PRODUCT>Ball &lt;&amp;&gt; Co</PRODUCT><VERSION>V2.0.R</VERSION>"
      "<RUNTIME>01:02:05</RUNTIME><FULLSCREEN>false</FULLSCREEN>"
      "<DXDISPLAY>D3DFMT_X8R8G8B8</DXDISPLAY><RESOLUTION>800 x 600 : 32</RESOLUTION>"
      "<SAFEMODE>false</SAFEMODE><OS>";
  // Only the head and the tail are compared exactly, because the elements between them describe
  // the machine the test runs on.
  EXPECT_EQ(report.substr(0, expectHead.size()), expectHead);
  const std::string expectTail =
      "<CURRENTOBJECT>TitleScreen</CURRENTOBJECT><CURRENTOPERATION>Update</CURRENTOPERATION>"
      "<EXTENDED_INFO>App::Initialize(Ok)</EXTENDED_INFO>";
  ASSERT_GE(report.size(), expectTail.size());
  EXPECT_EQ(report.substr(report.size() - expectTail.size()), expectTail);
  // Each search starts where the last tag was found, so the tags must appear in this order. Once
  // one is missing, the position is npos and the tags after it fail too.
  size_t position = 0;
  for (const char* tag : {"<OS>", "<DDRAW>", "<D3D8>", "<D3D9>", "<DSOUND>SDL ", "<DPLAY>libopenmpt "}) {
    const size_t found = report.find(tag, position);
    EXPECT_NE(found, std::string::npos) << tag;
    position = found;
  }
}

TEST(SystemReport, SurvivesMissingAndStaleState) {
  EXPECT_STREQ(SystemReport(nullptr).Text(), "(null)");

  plat::Platform platform(plat::PlatformKind::Headless);
  plat::VirtualClock& clock = *platform.Virtual();
  App app;
  app.UsePlatform(platform);
  app.mTitle = nullptr;
  // The report has to find out that this text cannot be read and write a placeholder; following
  // the pointer directly would end the test with a fault.
  app.mCurrentObject = UnmappedText();  // a gadget's name after the gadget went
  app.mFullscreen = true;
  const std::string report = SystemReport(&app).Text();
  EXPECT_NE(report.find("<PRODUCT>(none)</PRODUCT>"), std::string::npos) << report;
  EXPECT_NE(report.find("<CURRENTOBJECT>(unreadable)</CURRENTOBJECT>"), std::string::npos);
  // No Graphics is attached, so format and colour depth read "(none)", while the size still comes
  // from the App itself.
  EXPECT_NE(report.find("<DXDISPLAY>(none)</DXDISPLAY><RESOLUTION>640 x 480 : (none)</RESOLUTION>"),
            std::string::npos);

  // A full buffer cuts the text; it never runs past the end.
  char small[16];
  ReportText text(small, sizeof(small));
  text.Tag("PRODUCT", "a long product name");
  // 16 bytes hold 15 characters and the terminator: "<PRODUCT>" takes 9, leaving 6 for "a long".
  // The closing tag is lost, so cut text is not well-formed.
  EXPECT_EQ(text.Length(), sizeof(small) - 1);
  EXPECT_STREQ(small, "<PRODUCT>a long");
}

TEST(CrashReporter, UrlCarriesTheReportPercentEncoded) {
  CrashReporter reporter;
  reporter.mTitle.Assign("Tumblewisp");
  reporter.mReport.Assign("<A>1 &amp; 2</A>");
  reporter.mHost.Assign("127.0.0.1");
  reporter.mPort = 8080;
  // The report was already escaped as markup, and the address encodes it again: "&amp;" becomes
  // "%26amp%3B". Title and report together stand between two encoded quotes, "%22".
  EXPECT_STREQ(reporter.ReportUrl().Text(),
               "http://127.0.0.1:8080/cgi-bin/errorreport.cgi?"
               "%22Tumblewisp%20%3CERRORREPORT%3E%3CA%3E1%20%26amp%3B%202%3C%2FA%3E"
               "%3C%2FERRORREPORT%3E%22");
  // Port 80 is the default for http, so the address must leave it out.
  reporter.mPort = 80;
  reporter.mHost.Assign("bugs.example");
  EXPECT_EQ(std::string(reporter.ReportUrl().Text()).rfind("http://bugs.example/cgi-bin/", 0), 0u);
}

TEST(CrashReporter, SendOutcomesShownInTheStatusBox) {
  struct Case {
    const char* name;
    std::vector<std::string> replies;  // one per connection; none: nothing listens
    std::vector<std::string> expectStatus;
    bool expectSendEnabled;
  };
  // Installed before the loop so that the last check can tell whether the local reporters,
  // destroyed on every pass, left the global handlers in place.
  ASSERT_TRUE(CrashReporter::Global().Install());
  const std::string retry = Reply("<RESULT>retry</RESULT>");
  // Each retry that is followed up adds a contact line and the retrying text. One retry gives 1 +
  // 2 + 1 = 4 texts; with endless retries the fourth answer is treated as no contact, giving 1 + 3
  // * 2 + 1 = 8 texts over four connections. Send stays enabled after a failure so the user can
  // try again, and is disabled after a success.
  const Case cases[] = {
      {"accepted", {Reply("<RESULT>OK</RESULT>")}, {"Contacting Oakhollow ...", kSuccess}, false},
      {"retry, then accepted",
       {retry, Reply("<RESULT>OK</RESULT>")},
       {"Contacting Oakhollow ...", "Contacting Oakhollow ...", kRetrying, kSuccess},
       false},
      {"no RESULT", {Reply("<html>busy</html>")}, {"Contacting Oakhollow ...", kNoContact}, true},
      {"retry forever ends",
       {retry, retry, retry, retry},
       {"Contacting Oakhollow ...", "Contacting Oakhollow ...", kRetrying,
        "Contacting Oakhollow ...", kRetrying, "Contacting Oakhollow ...", kRetrying, kNoContact},
       true},
      {"refused", {},
       {"Contacting Oakhollow ...",
        "Contacting Oakhollow ...\r\n\r\nCould not send error report:\r\nCould not connect to "
        "server\r\n\r\nWe're sorry we couldn't connect to deliver this error\r\n"
        "report, but we appreciate the effort!  You can click\r\n"
        "Send Report to try again, or simply click the close\r\n"
        "button to shut down the program.\r\n"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<testnet::Script> scripts;
    // One script per connection, each sending its reply as a single chunk.
    for (const std::string& reply : c.replies) scripts.push_back({{reply}});
    testnet::LoopbackServer server(scripts);
    CrashReporter reporter;
    ScriptedCrashWindow window;
    window.reporter = &reporter;
    reporter.mHost.Assign("127.0.0.1");
    // With no replies scripted, the reporter is pointed at a port where nothing listens, so the
    // connection is refused.
    reporter.mPort = c.replies.empty() ? testnet::LoopbackServer::ClosedPort() : server.Port();
    reporter.mTitle.Assign("Tumblewisp");
    reporter.mReport.Assign("<PRODUCT>Tumblewisp</PRODUCT>");
    // The server answers from its own thread in real time, so the reporter needs the system clock
    // here.
    reporter.mClock = &plat::SystemClock::Instance();
    // The whole exchange runs inside this call, from the click on Send to the closing of the
    // window, so the results can be checked right after it.
    reporter.ShowWindow("PRODUCT: Tumblewisp\r\n", window);

    EXPECT_EQ(window.statusTexts, c.expectStatus);
    EXPECT_EQ(window.sendEnabled, c.expectSendEnabled);
    EXPECT_TRUE(window.sending && window.statusShown && window.closed);
    // Equal counts show that every scripted reply was fetched and that no further connection
    // followed the last one.
    EXPECT_EQ(server.Requests().size(), c.replies.size());
    for (const std::string& request : server.Requests()) {
      EXPECT_EQ(request.rfind("GET http://127.0.0.1:", 0), 0u) << request;
      EXPECT_NE(request.find("/cgi-bin/errorreport.cgi?%22Tumblewisp%20%3CERRORREPORT%3E"),
                std::string::npos);
      EXPECT_NE(request.find(" HTTP/1.0\r\nUser-Agent:OakhollowBugTracker\r\n\r\n"),
                std::string::npos);
    }
  }
  EXPECT_TRUE(plat::CrashHandlersInstalled()) << "a reporter's end leaves the global handlers";
}

TEST(CrashReporter, RecordToWindowToServerNamedInTheSettings) {
  testnet::LoopbackServer server({{{Reply("<RESULT>OK</RESULT>")}}});
  char keyName[128];
  // The process id in the key, and in the record's path below, keeps test runs at the same time
  // from sharing state.
  std::snprintf(keyName, sizeof(keyName), "Oakhollow\\CrashTest%ld", static_cast<long>(getpid()));
  {
    // The settings must be written and closed before the report process looks up its server.
    RegistrySettings settings;
    settings.SetKey(keyName);
    settings.Open();
    ASSERT_TRUE(settings.WriteTable(CrashReporter::kHostSetting, "127.0.0.1", 10));
    ASSERT_TRUE(settings.WriteDword(CrashReporter::kPortSetting, server.Port()));
    settings.Close();
  }
  // The record as the fault handler writes it, from a live App.
  plat::Platform platform(plat::PlatformKind::Headless);
  plat::VirtualClock& clock = *platform.Virtual();
  App app;
  app.UsePlatform(platform);
  app.mTitle = "Tumblewisp";
  // The record carries this key, and through it the report process finds the loopback server's
  // host and port.
  std::snprintf(app.mKeyName, sizeof(app.mKeyName), "%s", keyName);
  app.mCurrentObject = "Ball <1>";
  std::vector<char> record(65536);
  // No App is passed in: the writer finds the live one itself, so app must exist by now.
  const size_t length = CrashReporter::WriteCrashRecord(record.data(), record.size());
  const std::string path = ::testing::TempDir() + "record-" + std::to_string(getpid()) + ".xml";
  {
    std::ofstream file(path, std::ios::binary);
    file.write(record.data(), static_cast<std::streamsize>(length));
  }

  CrashReporter reporter;
  ScriptedCrashWindow window;
  window.reporter = &reporter;
  EXPECT_EQ(reporter.RunReportProcess(path.c_str(), plat::SystemClock::Instance(), &window), 0);
  EXPECT_NE(access(path.c_str(), F_OK), 0) << "the record is removed once read";
  EXPECT_EQ(window.caption, "Tumblewisp - Unexpected Error");
  EXPECT_EQ(window.closeLabel, "Close Tumblewisp");
  EXPECT_EQ(window.message.rfind("Tumblewisp has encountered an unexpected error!  Pressing", 0), 0u);
  // The window shows the tags as "NAME: value" lines with the markup escapes undone, so "Ball <1>"
  // reads as typed. The request keeps the escapes, and "<1>" travels as "%26lt%3B1%26gt%3B".
  EXPECT_EQ(window.report.rfind("PRODUCT: Tumblewisp\r\nVERSION: \r\nRUNTIME: 00:00:00\r\n", 0), 0u)
      << window.report;
  EXPECT_NE(window.report.find("CURRENTOBJECT: Ball <1>\r\n"), std::string::npos);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(server.Requests()[0].find("%3CCURRENTOBJECT%3EBall%20%26lt%3B1%26gt%3B%3C%2FCURRENTOBJECT%3E"),
            std::string::npos);
  EXPECT_EQ(window.statusTexts.back(), kSuccess);

  // A key without the two settings names the default server.
  reporter.LoadServerSettings("Oakhollow\\NoSuchProgram");
  // The reporter still held the loopback address from the run above, so this also shows that
  // missing settings replace old values with the defaults.
  EXPECT_STREQ(reporter.mHost.Text(), CrashReporter::kDefaultHost);
  EXPECT_EQ(reporter.mPort, CrashReporter::kDefaultPort);
}

// A process that faults leaves a record with the App's crash texts and ends
// with exit code 128 + the signal; no window is started.
TEST(CrashReporterDeathTest, FaultingChildLeavesItsRecord) {
  // In this style the child starts the test program afresh instead of continuing from a fork, so
  // it does not inherit the state of threads from earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    int signalNumber;
    void (*fault)();
  };
  // The overflow case needs a handler that runs on a stack of its own, since the faulting one has
  // no room left.
  const Case cases[] = {
      {"bad write", SIGSEGV, WriteToGuardPage},
      {"abort", SIGABRT, [] { std::abort(); }},
      {"stack overflow", SIGSEGV, [] { Recurse(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The child runs this test again in a fresh process: the path must not
    // depend on the process.
    const std::string path = ::testing::TempDir() + "tumblewisp-fault-record.xml";
    // A record left by an earlier case or run would otherwise pass for this child's.
    std::remove(path.c_str());
    // The block runs in the child, which must set the record path and fill the App before it
    // faults. On Linux the expected codes are 139 for SIGSEGV and 134 for SIGABRT, and "Fatal
    // signal" must appear on the child's error output.
    EXPECT_EXIT(
        {
          plat::SetCrashRecordPath(path.c_str());
          CrashReporter::Global();  // built before the App, as the program does
          static App app;
          app.mTitle = "Tumblewisp";
          app.mInitStep = "App::Initialize(7)";
          app.mCurrentObject = "PauseMenu";
          app.mCurrentOperation = "Draw";
          c.fault();
        },
        ::testing::ExitedWithCode(128 + c.signalNumber), "Fatal signal");
    const std::string record = ReadFile(path);
    // KEY is empty because the child never sets a key name.
    EXPECT_EQ(record.rfind("<TITLE>Tumblewisp</TITLE><KEY></KEY><REPORT><PRODUCT>Tumblewisp</PRODUCT>", 0), 0u)
        << record;
    EXPECT_NE(record.find("<CURRENTOBJECT>PauseMenu</CURRENTOBJECT><CURRENTOPERATION>Draw</CURRENTOPERATION>"
                          "<EXTENDED_INFO>App::Initialize(7)</EXTENDED_INFO></REPORT>"),
              std::string::npos)
        << record;
    std::remove(path.c_str());
  }
}
