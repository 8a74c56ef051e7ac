#pragma once
// The one diagnostic channel of the program. It writes no file: each line is
// handed to an external utility window ("Oakhollow Utility") when one was
// running when the log was built, and dropped at once otherwise; a utility
// started later never receives anything. The program builds one DebugLog
// before the App and destroys it after; DebugLog::Current() reaches it.
//
// The utility sees, in order: an empty record, "*** BEGIN SESSION ***", one
// record per line (the text and its terminating zero), and
// "*** END SESSION NORMALLY ***" when the log is destroyed at a normal exit.
//
// Where the records go is a DebugLogSink; tests give the log a sink of their
// own to capture the lines.

#include <cstdarg>
#include <cstdint>
#include <memory>

// Receives the log's records.
class DebugLogSink {
 public:
  DebugLogSink() = default;
  DebugLogSink(const DebugLogSink&) = delete;
  DebugLogSink& operator=(const DebugLogSink&) = delete;
  virtual ~DebugLogSink() = default;

  // One record: `size` bytes of `data`, a text with its terminating zero, or
  // size 0 (data null) for the empty record that opens a session.
  virtual void Send(const void* data, uint32_t size) = 0;
};

class DebugLog {
 public:
  // The title of the utility window the lines go to.
  static constexpr const char* kUtilityTitle = "Oakhollow Utility";
  // The longest line sent; a longer one is cut to this many characters.
  static constexpr uint32_t kMaxLineLength = 2047;

  // Looks for the utility window and starts the session.
  DebugLog();
  // Starts the session on the given sink; null means no utility was found.
  explicit DebugLog(std::unique_ptr<DebugLogSink> sink);
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;
  virtual ~DebugLog();

  // Formats one line printf-style and sends it (nothing without a utility).
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void PrintV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

  // Swaps the sink; returns the previous one (null when there was none).
  // This is a seam for tests and tools: lines go to the new sink from now on
  // even when no utility was found at start (a null sink silences the log).
  std::unique_ptr<DebugLogSink> ReplaceSink(std::unique_ptr<DebugLogSink> sink);

  // The most recently built log that is still alive, or null. Logs are
  // destroyed in the reverse order of their construction.
  static DebugLog* Current();

 private:
  std::unique_ptr<DebugLogSink> mUtility;  // where lines go; null: no utility at start
  bool mFound = false;                     // lines are delivered: a utility was found at start, or a sink was set
  bool mEnabled = false;                   // set once the session has started
  DebugLog* mPrevious = nullptr;           // the log Current() returned before this one
};

// Prints a line on DebugLog::Current(), when there is one.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
