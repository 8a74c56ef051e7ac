/*
 * Sends messages to a log window over a Unix datagram socket whose path is built from the window's
 * title. Find connects to that path and gives null when nothing can be reached there; the object
 * then owns the descriptor until it is destroyed.
 */
#include "platform/logwindow/LogWindow.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace plat {

namespace {

const char* FolderFromEnvironment(const char* name) {
  const char* value = getenv(name);
  return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

}  // namespace

std::string LogWindowPath(std::string_view title) {
  const char* folder = FolderFromEnvironment("XDG_RUNTIME_DIR");
  if (folder == nullptr) folder = FolderFromEnvironment("TMPDIR");
  if (folder == nullptr) folder = "/tmp";
  std::string path = folder;
  if (path.back() != '/') path += '/';
  for (char c : title) {
    // A slash would point into another folder and a zero byte would cut the path short: with /tmp,
    // the title "a/b" gives "/tmp/a_b".
    path += (c == '/' || c == '\0') ? '_' : c;
  }
  // Uses >= to leave room for the final zero that Find copies along.
  if (path.size() >= sizeof(sockaddr_un{}.sun_path)) {
    return {};
  }
  return path;
}

std::unique_ptr<LogWindow> LogWindow::Find(std::string_view title) {
  std::string path = LogWindowPath(title);
  if (path.empty()) {
    return nullptr;
  }
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return nullptr;
  }
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<LogWindow>(new LogWindow(fd));
}

LogWindow::~LogWindow() { close(mFd); }

bool LogWindow::Send(const void* data, size_t size) {
  for (;;) {
    ssize_t sent = send(mFd, data, size, 0);
    if (sent >= 0) {
      return static_cast<size_t>(sent) == size;
    }
    // A signal interrupted the call before anything was sent, so repeating it cannot duplicate the
    // message.
    if (errno != EINTR) {
      return false;
    }
  }
}

}  // namespace plat
