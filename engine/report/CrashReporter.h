#pragma once
// CrashReporter: reports a fault that nothing else handled. One global
// instance (CrashReporter::Global()), built with the program's other global
// objects before the App. Building it hands the App its installer
// (SetAppCreatedHook), so every App constructor calls Install.
//
// A fault runs in two processes:
//  - in the crashed one, the fault handlers (platform/crash) write the crash
//    record: the App's title and settings key, and the system report
//    (SystemReport.h), built in a fixed buffer from state made ready ahead;
//    the crash window is then started as a fresh process of the same
//    program, and the crashed process ends with exit code 128 + signal;
//  - the fresh process (started with "--crash-report <record>") calls
//    RunReportProcess, which shows the crash window. The window shows the
//    report and offers to send it to the bug-report server over HTTP; the
//    server answers with a RESULT element, "OK" or "retry".
//
// The bug-report server is named by two settings of the program's key:
// "Bug Report Host" (a text, "localhost" when missing) and "Bug Report Port"
// (a DWORD, 80 when missing). A "retry" answer is followed at once by a new
// send, at most kMaxRetries times in a row; after that the answer counts as
// a failure and the player may send again.

#include "engine/util/String.h"
#include "platform/crash/CrashHandler.h"

#include <cstdint>
#include <memory>

class App;
class WebClient;

namespace plat {
class Clock;
class CrashWindow;
}  // namespace plat

class CrashReporter {
 public:
  // The crash window's process is this program started with this argument
  // and the record's path.
  static constexpr const char* kReportArgument = plat::kCrashReportArgument;
  static constexpr const char* kHostSetting = "Bug Report Host";
  static constexpr const char* kPortSetting = "Bug Report Port";
  static constexpr const char* kDefaultHost = "localhost";
  static constexpr uint16_t kDefaultPort = 80;
  static constexpr const char* kClientName = "OakhollowBugTracker";
  static constexpr const char* kReportPath = "/cgi-bin/errorreport.cgi";
  static constexpr int32_t kSendTimeOutMs = 5000;
  static constexpr int32_t kMaxReplyBytes = 65535;
  static constexpr int32_t kMaxRetries = 3;

  CrashReporter();
  CrashReporter(const CrashReporter&) = delete;
  CrashReporter& operator=(const CrashReporter&) = delete;
  // Puts back the fault handling that this reporter's Install replaced.
  virtual ~CrashReporter();

  // The one global instance.
  static CrashReporter& Global();

  // Installs the fault handlers (every App constructor calls this); the
  // handlers read the App through CurrentApp(). False when they could not
  // be installed.
  bool Install();
  // After a fault, start `program` (this executable; "/proc/self/exe" is
  // fine) with "--crash-report <record>" as the crash window. Without this
  // call no window is started (tests, tools); the record is still written.
  void EnableCrashWindow(const char* program);

  // The crash-window process: reads the record at `recordPath` (and
  // removes it), then shows the crash window (`window`, or the SDL one when
  // null) until it is closed; `clock` times the upload out. Returns the
  // process's exit code.
  int RunReportProcess(const char* recordPath, plat::Clock& clock,
                       plat::CrashWindow* window = nullptr);
  // The same with the record's texts given and a window of the caller's.
  void ShowReport(const char* title, const char* keyName, const char* report,
                  plat::CrashWindow& window);

  // The crash window and its loop; returns when the window is closed.
  void ShowWindow(const char* text, plat::CrashWindow& window);
  // Starts an upload of the report (the send button).
  void SendReport();
  // One look at the upload under way: when it has ended, the status text
  // (and a new send after "retry"). Called by the window's loop.
  void PollSend();

  // The request URL of the upload: the report address, then the query (a
  // double quote, the title, a blank, the report inside ERRORREPORT, a
  // double quote), percent-encoded as a query.
  String ReportUrl() const;
  // Reads the bug-report server's host and port from the settings key
  // "SOFTWARE\<keyName>".
  void LoadServerSettings(const char* keyName);

  // The crash record of the current App, for the fault handler: "<TITLE>",
  // "<KEY>" and "<REPORT>" elements. Async-signal-safe.
  static size_t WriteCrashRecord(char* buffer, size_t capacity);

  // --- fields ---
  bool mClosed = false;     // the crash window was closed; ends its loop
  bool mSending = false;    // a send is under way or done: the "sending" look
  bool mFinished = false;   // the last send's outcome has been shown
  std::unique_ptr<WebClient> mWebClient;  // the upload's client, made on the first send
  String mReport;           // the system report (XML) that is sent
  String mTitle;            // the App's title, from the record
  String mHost;             // the bug-report server
  uint16_t mPort = kDefaultPort;
  int32_t mRetries = 0;     // "retry" answers followed since the last click
  plat::CrashWindow* mWindow = nullptr;  // the window of ShowWindow; not owned
  plat::Clock* mClock = nullptr;  // times the upload out (RunReportProcess); not owned
  bool mInstalled = false;  // this reporter installed the fault handlers
};
