#pragma once
// The program's last line of defence against faults: handlers for SIGSEGV,
// SIGBUS, SIGFPE, SIGILL and SIGABRT, run on an alternate stack so that a
// stack overflow can still be reported. On a fault the handler
//   1. asks the installed writer for the crash record (a text it builds in
//      a fixed buffer from state that was made ready beforehand),
//   2. writes the record to the record path (created afresh, owner-only),
//   3. starts the crash window, when one is enabled, as a fresh process:
//      the crash-window program with kCrashReportArgument and the path,
//   4. ends the crashed process with exit code 128 + the signal number.
// All of it is async-signal-safe: no allocation, no locks, no stdio.
//
// A second fault inside the handler's own work (the writer read something
// it should not have) ends the same way with the fallback record; a fault
// on another thread while one is being reported waits for the end.

#include <cstddef>
#include <cstdint>

namespace plat {

// The argument the crash window's process is started with, then the path.
constexpr const char* kCrashReportArgument = "--crash-report";
// Set in the environment, keeps the crash window from being started.
constexpr const char* kNoCrashWindowVariable = "TUMBLEWISP_NO_CRASH_WINDOW";

// Builds the crash record in `buffer` (at most `capacity` bytes, no NUL
// needed) and returns its length. Runs inside the signal handler: it must
// be async-signal-safe and read pointers only through SafeRead and
// SafeCopyText.
using CrashRecordWriter = size_t (*)(char* buffer, size_t capacity);

// Installs the handlers (once; later calls only replace the writer and the
// fallback record) and keeps the actions they replace. False when the
// alternate stack or a handler cannot be set.
[[nodiscard]] bool InstallCrashHandlers(CrashRecordWriter writer, const char* fallbackRecord);
// Puts the previous actions back.
void RemoveCrashHandlers();
bool CrashHandlersInstalled();

// Where the record is written: by default "tumblewisp-crash-<pid>.xml" in
// $XDG_RUNTIME_DIR when that folder exists, else in $TMPDIR or /tmp.
void SetCrashRecordPath(const char* path);
const char* CrashRecordPath();

// Starts `program` (normally this executable) as the crash window after a
// fault; nullptr turns the window off, which is the default. The window
// stays off while kNoCrashWindowVariable is set.
void SetCrashWindowProgram(const char* program);
bool CrashWindowEnabled();

// Copies `size` bytes from `from`, which may point anywhere: false, and
// nothing faults, when any of them cannot be read.
[[nodiscard]] bool SafeRead(void* out, const void* from, size_t size);
// Copies the text at `text` (at most capacity - 1 bytes, then a NUL) and
// returns its length; -1 when the pointer is null or cannot be read.
long SafeCopyText(char* out, size_t capacity, const char* text);

}  // namespace plat
