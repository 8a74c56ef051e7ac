#include "platform/crash/CrashHandler.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

extern char** environ;

namespace plat {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr size_t kAltStackBytes = 256 * 1024;  // room for the writer after a stack overflow
constexpr size_t kRecordBytes = 128 * 1024;    // the longest crash record
constexpr size_t kPathBytes = 1024;
constexpr size_t kProbeChunkBytes = 256;       // SafeCopyText reads this much at a time

// Everything the handler touches is here, made ready in normal context.
alignas(16) char gAltStack[kAltStackBytes];
char gRecord[kRecordBytes];
char gFallback[4096];                   // the record when the writer faulted
char gRecordPath[kPathBytes];
char gProgram[kPathBytes];              // the crash window's program; empty: none
char gProgramName[kPathBytes];          // its argv[0]
char* gArgv[4] = {};                    // program, kCrashReportArgument, path
std::atomic<CrashRecordWriter> gWriter{nullptr};
struct sigaction gPrevious[kSignalCount];
bool gInstalled = false;
bool gWindowSuppressed = false;         // the environment turned the window off
std::atomic<long> gReportingThread{0};  // the thread reporting a fault; 0: none
int gProbe[2] = {-1, -1};               // a pipe SafeRead copies through
size_t gPageBytes = 4096;

bool EnsureProbe() {
  if (gProbe[0] >= 0) return true;
  return pipe2(gProbe, O_CLOEXEC | O_NONBLOCK) == 0;
}

// Async-signal-safe helpers.
size_t TextLength(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t count = write(fd, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    data += count;
    size -= static_cast<size_t>(count);
  }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, TextLength(text)); }

void WriteNumber(int fd, int value) {
  char digits[12];
  size_t count = 0;
  unsigned magnitude = static_cast<unsigned>(value < 0 ? -value : value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0 && count < sizeof(digits));
  if (value < 0) WriteText(fd, "-");
  while (count > 0) WriteAll(fd, &digits[--count], 1);
}

// Writes the record file; a file left by an earlier process of the same
// number is replaced, never followed through a link.
bool WriteRecord(const char* data, size_t size) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(gRecordPath, flags, 0600);
  if (fd < 0 && errno == EEXIST) {
    unlink(gRecordPath);
    fd = open(gRecordPath, flags, 0600);
  }
  if (fd < 0) return false;
  WriteAll(fd, data, size);
  close(fd);
  return true;
}

void StartCrashWindow() {
  if (gProgram[0] == '\0' || gWindowSuppressed) return;
  // A plain fork through the system call: the library's fork runs handlers
  // that are not safe here. The child only resets its signal mask and
  // replaces itself.
  const long child = syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
  if (child == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(gProgram, gArgv, environ);
    _exit(127);
  }
}

[[noreturn]] void FinishCrash(int signalNumber, bool useWriter) {
  size_t length = 0;
  const CrashRecordWriter writer = gWriter.load();
  if (useWriter && writer != nullptr) {
    length = writer(gRecord, kRecordBytes);
    if (length > kRecordBytes) length = kRecordBytes;
  } else {
    length = TextLength(gFallback);
    std::memcpy(gRecord, gFallback, length);
  }
  const bool written = WriteRecord(gRecord, length);
  WriteText(2, "Fatal signal ");
  WriteNumber(2, signalNumber);
  if (written) {
    WriteText(2, ": crash report written to ");
    WriteText(2, gRecordPath);
  } else {
    WriteText(2, ": the crash report could not be written");
  }
  WriteText(2, "\n");
  if (written) StartCrashWindow();
  _exit(128 + signalNumber);
}

void OnFault(int signalNumber, siginfo_t*, void*) {
  const long self = syscall(SYS_gettid);
  long expected = 0;
  if (gReportingThread.compare_exchange_strong(expected, self)) FinishCrash(signalNumber, true);
  // The handlers run with SA_NODEFER, so a fault in the writer comes back
  // here on the same thread: finish with the fallback record.
  if (expected == self) FinishCrash(signalNumber, false);
  // Another thread is reporting and will end the process.
  for (;;) pause();
}

void SetDefaultRecordPath() {
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  struct stat info;
  if (folder == nullptr || stat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) {
    folder = std::getenv("TMPDIR");
    if (folder == nullptr || folder[0] == '\0') folder = "/tmp";
  }
  std::snprintf(gRecordPath, sizeof(gRecordPath), "%s/tumblewisp-crash-%ld.xml", folder,
                static_cast<long>(getpid()));
}

}  // namespace

bool InstallCrashHandlers(CrashRecordWriter writer, const char* fallbackRecord) {
  gWriter.store(writer);
  std::snprintf(gFallback, sizeof(gFallback), "%s", fallbackRecord != nullptr ? fallbackRecord : "");
  if (gInstalled) return true;
  gPageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  if (gPageBytes == 0 || gPageBytes > (1u << 20)) gPageBytes = 4096;
  EnsureProbe();
  if (gRecordPath[0] == '\0') SetDefaultRecordPath();
  gWindowSuppressed = std::getenv(kNoCrashWindowVariable) != nullptr;

  stack_t stack = {};
  stack.ss_sp = gAltStack;
  stack.ss_size = sizeof(gAltStack);
  if (sigaltstack(&stack, nullptr) != 0) return false;

  struct sigaction action = {};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignalCount; ++i) {
    if (sigaction(kSignals[i], &action, &gPrevious[i]) != 0) {
      while (i-- > 0) sigaction(kSignals[i], &gPrevious[i], nullptr);
      return false;
    }
  }
  gInstalled = true;
  return true;
}

void RemoveCrashHandlers() {
  if (!gInstalled) return;
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
  stack_t stack = {};
  stack.ss_flags = SS_DISABLE;
  sigaltstack(&stack, nullptr);
  gInstalled = false;
}

bool CrashHandlersInstalled() { return gInstalled; }

void SetCrashRecordPath(const char* path) {
  if (path == nullptr || path[0] == '\0') {
    SetDefaultRecordPath();
  } else {
    std::snprintf(gRecordPath, sizeof(gRecordPath), "%s", path);
  }
}

const char* CrashRecordPath() {
  if (gRecordPath[0] == '\0') SetDefaultRecordPath();
  return gRecordPath;
}

void SetCrashWindowProgram(const char* program) {
  gProgram[0] = '\0';
  gWindowSuppressed = std::getenv(kNoCrashWindowVariable) != nullptr;
  if (program == nullptr || program[0] == '\0') return;
  std::snprintf(gProgram, sizeof(gProgram), "%s", program);
  // argv[0] names the real file when the program is this process's own
  // executable link.
  const ssize_t count = readlink(program, gProgramName, sizeof(gProgramName) - 1);
  gProgramName[count > 0 ? count : 0] = '\0';
  if (count <= 0) std::snprintf(gProgramName, sizeof(gProgramName), "%s", program);
  if (gRecordPath[0] == '\0') SetDefaultRecordPath();
  gArgv[0] = gProgramName;
  gArgv[1] = const_cast<char*>(kCrashReportArgument);
  gArgv[2] = gRecordPath;
  gArgv[3] = nullptr;
}

bool CrashWindowEnabled() { return gProgram[0] != '\0' && !gWindowSuppressed; }

// ---------------------------------------------------------------------------
// Reading memory that may not be there

bool SafeRead(void* out, const void* from, size_t size) {
  if (from == nullptr || !EnsureProbe()) return false;
  char* to = static_cast<char*>(out);
  const char* source = static_cast<const char*>(from);
  // Whatever an earlier failed copy left in the pipe goes first.
  char drain[256];
  while (read(gProbe[0], drain, sizeof(drain)) > 0) {
  }
  // The kernel copies the bytes into the pipe and answers EFAULT instead of
  // faulting when they are not mapped; one page at a time keeps a partly
  // readable range from being taken for a whole one.
  size_t done = 0;
  while (done < size) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(source + done);
    size_t chunk = gPageBytes - (address % gPageBytes);
    if (chunk > size - done) chunk = size - done;
    // The write goes straight to the system call: a probe may take bytes
    // past the end of the text it copies (within the same page), which a
    // memory-checking build's write wrapper would stop the program for.
    const ssize_t in = syscall(SYS_write, gProbe[1], source + done, chunk);
    if (in <= 0) return false;
    const ssize_t back = read(gProbe[0], to + done, static_cast<size_t>(in));
    if (back != in) return false;
    done += static_cast<size_t>(in);
  }
  return true;
}

long SafeCopyText(char* out, size_t capacity, const char* text) {
  if (capacity == 0) return -1;
  out[0] = '\0';
  if (text == nullptr) return -1;
  size_t length = 0;
  while (length + 1 < capacity) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(text + length);
    size_t chunk = gPageBytes - (address % gPageBytes);
    if (chunk > kProbeChunkBytes) chunk = kProbeChunkBytes;
    if (chunk > capacity - 1 - length) chunk = capacity - 1 - length;
    if (!SafeRead(out + length, text + length, chunk)) {
      out[0] = '\0';
      return -1;
    }
    for (size_t i = 0; i < chunk; ++i) {
      if (out[length + i] == '\0') return static_cast<long>(length + i);
    }
    length += chunk;
  }
  out[length] = '\0';
  return static_cast<long>(length);
}

}  // namespace plat
