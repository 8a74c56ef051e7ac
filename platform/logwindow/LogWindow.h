#pragma once
// The sending end of the debug log's utility window. A utility that wants
// the game's diagnostic lines binds a Unix datagram socket named after its
// window title in $XDG_RUNTIME_DIR (else $TMPDIR, else /tmp); the game looks
// for it once, at start-up, and sends every record as one datagram. Sends
// block while the utility's queue is full, so a line has been taken by the
// utility when Send returns.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

// The socket path of the utility with this window title; empty when the
// path would not fit a socket address. '/' in the title becomes '_'.
std::string LogWindowPath(std::string_view title);

class LogWindow {
 public:
  // Connects to the utility's socket; null when no utility listens there.
  static std::unique_ptr<LogWindow> Find(std::string_view title);

  LogWindow(const LogWindow&) = delete;
  LogWindow& operator=(const LogWindow&) = delete;
  ~LogWindow();

  // Sends `size` bytes (0 is allowed: an empty record) as one datagram.
  // False when the utility has gone away or the send failed.
  bool Send(const void* data, size_t size);

 private:
  explicit LogWindow(int fd) : mFd(fd) {}

  int mFd;  // the connected datagram socket, owned
};

}  // namespace plat
