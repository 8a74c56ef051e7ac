#include "engine/report/DebugLog.h"

#include <cstdio>
#include <cstring>

#include "platform/logwindow/LogWindow.h"

namespace {

DebugLog* gCurrentLog = nullptr;  // the live log DebugLog::Current() returns

// Sends records to the utility's socket.
class LogWindowSink final : public DebugLogSink {
 public:
  explicit LogWindowSink(std::unique_ptr<plat::LogWindow> window) : mWindow(std::move(window)) {}
  void Send(const void* data, uint32_t size) override {
    // A utility that went away loses the line; the game carries on.
    mWindow->Send(data, size);
  }

 private:
  std::unique_ptr<plat::LogWindow> mWindow;  // the connected utility, owned
};

std::unique_ptr<DebugLogSink> FindUtility() {
  std::unique_ptr<plat::LogWindow> window = plat::LogWindow::Find(DebugLog::kUtilityTitle);
  if (!window) {
    return nullptr;
  }
  return std::make_unique<LogWindowSink>(std::move(window));
}

}  // namespace

// ---------------------------------------------------------------------------

DebugLog::DebugLog() : DebugLog(FindUtility()) {}

DebugLog::DebugLog(std::unique_ptr<DebugLogSink> sink)
    : mUtility(std::move(sink)), mFound(mUtility != nullptr), mPrevious(gCurrentLog) {
  gCurrentLog = this;
  if (mUtility) {
    mUtility->Send(nullptr, 0);
  }
  mEnabled = true;
  Print("*** BEGIN SESSION ***");
}

DebugLog::~DebugLog() {
  Print("*** END SESSION NORMALLY ***");
  if (gCurrentLog == this) {
    gCurrentLog = mPrevious;
  }
}

void DebugLog::Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintV(format, args);
  va_end(args);
}

void DebugLog::PrintV(const char* format, va_list args) {
  if (!mEnabled || !mFound) {
    return;
  }
  // vsnprintf cuts a longer line at kMaxLineLength characters and always
  // terminates it, so the record is never more than the block.
  char line[kMaxLineLength + 1];
  int length = vsnprintf(line, sizeof line, format, args);
  if (length < 0) {
    return;
  }
  uint32_t size = static_cast<uint32_t>(strlen(line)) + 1;
  mUtility->Send(line, size);
}

std::unique_ptr<DebugLogSink> DebugLog::ReplaceSink(std::unique_ptr<DebugLogSink> sink) {
  std::unique_ptr<DebugLogSink> previous = std::move(mUtility);
  mUtility = std::move(sink);
  mFound = mUtility != nullptr;
  return previous;
}

DebugLog* DebugLog::Current() { return gCurrentLog; }

// ---------------------------------------------------------------------------

void DebugPrint(const char* format, ...) {
  DebugLog* log = DebugLog::Current();
  if (log == nullptr) {
    return;
  }
  va_list args;
  va_start(args, format);
  log->PrintV(format, args);
  va_end(args);
}
