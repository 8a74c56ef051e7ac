// Feeds arbitrary bytes to the crash report as the bug-report server's
// reply, headers and all: the send's outcome is judged from its RESULT
// ("OK", "retry" or anything else), and the same bytes are shown as a report
// in the crash window, unescaped. A window of its own records what it is
// given; a "retry" never sends again (the retries are used up).
#include "platform/clock/Clock.h"
#include "engine/report/CrashReporter.h"
#include "engine/report/WebClient.h"
#include "platform/crash/CrashWindow.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// Keeps the texts and closes at the first look, as a player would.
class QuietWindow final : public plat::CrashWindow {
 public:
  bool Open(const plat::CrashWindowTexts& texts) override {
    mShown = texts.report;
    return true;
  }
  plat::CrashWindowEvent Pump(uint32_t) override { return plat::CrashWindowEvent::kClose; }
  void SetSending(bool) override {}
  void ShowStatusBox(bool) override {}
  void SetStatusText(const char* text) override { mStatus = text; }
  void EnableSend(bool) override {}
  void Close() override {}

  std::string mShown;   // the report box's text
  std::string mStatus;  // the last status text
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  QuietWindow window;
  static plat::VirtualClock clock;  // nothing here waits
  CrashReporter reporter;
  reporter.mClock = &clock;
  reporter.mWebClient = std::make_unique<WebClient>(clock);
  reporter.mWebClient->mState = WebClient::kDone;
  reporter.mWebClient->mText.Assign(reply.c_str());
  reporter.mSending = true;
  reporter.mRetries = CrashReporter::kMaxRetries;
  reporter.mWindow = &window;
  reporter.PollSend();
  if (!reporter.mFinished || window.mStatus.empty()) __builtin_trap();
  reporter.mWindow = nullptr;

  reporter.ShowReport("Tumblewisp", "", reply.c_str(), window);
  return 0;
}
