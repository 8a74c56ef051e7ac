#include "platform/files/Files.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
    if (ca != cb) {
      return false;
    }
  }
  return true;
}

std::string Join(const std::string& folder, std::string_view name) {
  if (folder.empty()) {
    return std::string(name);
  }
  std::string out = folder;
  if (out.back() != '/') {
    out += '/';
  }
  out += name;
  return out;
}

// The entry of `folder` whose name equals `name` without regard to case; the
// first in byte order when there are several. Empty when there is none.
std::string FindNoCase(const std::string& folder, std::string_view name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    return {};
  }
  std::string best;
  while (dirent* entry = readdir(dir)) {
    std::string_view entryName(entry->d_name);
    if (EqualsNoCase(entryName, name) && (best.empty() || entryName < best)) {
      best = entryName;
    }
  }
  closedir(dir);
  return best;
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

std::string ResolvePath(std::string_view gamePath) {
  std::string current;
  if (!gamePath.empty() && (gamePath[0] == '/' || gamePath[0] == '\\')) {
    current = "/";
  }
  bool matching = true;  // false once a component matched nothing
  size_t pos = 0;
  while (pos <= gamePath.size()) {
    size_t end = gamePath.find_first_of("/\\", pos);
    if (end == std::string_view::npos) {
      end = gamePath.size();
    }
    std::string_view component = gamePath.substr(pos, end - pos);
    pos = end + 1;
    if (component.empty() || component == ".") {
      continue;
    }
    std::string exact = Join(current, component);
    struct stat info;
    if (!matching || component == ".." || lstat(exact.c_str(), &info) == 0) {
      current = exact;
      continue;
    }
    std::string match = FindNoCase(current, component);
    if (match.empty()) {
      matching = false;
      current = exact;
    } else {
      current = Join(current, match);
    }
  }
  return current.empty() ? std::string(".") : current;
}

bool FileExists(std::string_view gamePath) {
  struct stat info;
  return stat(ResolvePath(gamePath).c_str(), &info) == 0;
}

bool FolderExists(std::string_view gamePath) {
  struct stat info;
  return stat(ResolvePath(gamePath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ReadWholeFile(std::string_view gamePath, std::vector<uint8_t>& out) {
  return ReadHostFile(ResolvePath(gamePath), out);
}

bool WriteFileAtomic(std::string_view gamePath, const void* data, size_t size) {
  return WriteHostFileAtomic(ResolvePath(gamePath), data, size);
}

bool MakeFolder(std::string_view gamePath) {
  std::string host = ResolvePath(gamePath);
  if (mkdir(host.c_str(), 0755) == 0) {
    return true;
  }
  struct stat info;
  return errno == EEXIST && stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RemoveFile(std::string_view gamePath) {
  std::string host = ResolvePath(gamePath);
  struct stat info;
  if (lstat(host.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
    return false;
  }
  return unlink(host.c_str()) == 0;
}

bool ReadHostFile(const std::string& hostPath, std::vector<uint8_t>& out) {
  out.clear();
  int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return false;
  }
  // The size is a hint only: the loop reads to the end whatever it is now.
  out.reserve(static_cast<size_t>(info.st_size));
  uint8_t chunk[16384];
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      close(fd);
      out.clear();
      return false;
    }
    if (got == 0) {
      break;
    }
    out.insert(out.end(), chunk, chunk + got);
  }
  close(fd);
  return true;
}

bool WriteHostFileAtomic(const std::string& hostPath, const void* data, size_t size) {
  AtomicFileWriter writer;
  return writer.BeginHost(hostPath) && writer.Write(data, size) && writer.Commit();
}

// ---------------------------------------------------------------------------

File::~File() { Close(); }

bool File::OpenRead(std::string_view gamePath) {
  Close();
  mFd = open(ResolvePath(gamePath).c_str(), O_RDONLY | O_CLOEXEC);
  if (mFd < 0) {
    return false;
  }
  struct stat info;
  if (fstat(mFd, &info) != 0 || S_ISDIR(info.st_mode)) {
    Close();
    return false;
  }
  return true;
}

size_t File::Read(void* buffer, size_t size) {
  if (mFd < 0 || size == 0) {
    return 0;
  }
  for (;;) {
    ssize_t got = read(mFd, buffer, size);
    if (got >= 0) {
      return static_cast<size_t>(got);
    }
    if (errno != EINTR) {
      return 0;
    }
  }
}

size_t File::ReadFull(void* buffer, size_t size) {
  char* bytes = static_cast<char*>(buffer);
  size_t total = 0;
  while (total < size) {
    size_t got = Read(bytes + total, size - total);
    if (got == 0) {
      break;
    }
    total += got;
  }
  return total;
}

void File::Close() {
  if (mFd >= 0) {
    close(mFd);
    mFd = -1;
  }
}

// ---------------------------------------------------------------------------

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

bool AtomicFileWriter::Begin(std::string_view gamePath) {
  return BeginHost(ResolvePath(gamePath));
}

bool AtomicFileWriter::BeginHost(const std::string& hostPath) {
  Abandon();
  mTargetPath = hostPath;
  mTempPath = hostPath + ".XXXXXX";
  mFd = mkostemp(mTempPath.data(), O_CLOEXEC);
  if (mFd < 0) {
    mTempPath.clear();
    return false;
  }
  // A replaced file keeps its permissions; a new one is readable by all, as
  // a file created with the usual umask would be.
  struct stat info;
  mode_t mode = stat(hostPath.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
  fchmod(mFd, mode);  // best effort: the file is ours to write either way
  mFailed = false;
  return true;
}

bool AtomicFileWriter::Write(const void* data, size_t size) {
  if (mFd < 0 || mFailed) {
    return false;
  }
  if (!WriteAll(mFd, data, size)) {
    mFailed = true;
  }
  return !mFailed;
}

bool AtomicFileWriter::Commit() {
  if (mFd < 0) {
    return false;
  }
  bool ok = !mFailed && fsync(mFd) == 0;
  ok = close(mFd) == 0 && ok;
  mFd = -1;
  if (ok && rename(mTempPath.c_str(), mTargetPath.c_str()) == 0) {
    mTempPath.clear();
    return true;
  }
  Abandon();
  return false;
}

void AtomicFileWriter::Abandon() {
  if (mFd >= 0) {
    close(mFd);
    mFd = -1;
  }
  if (!mTempPath.empty()) {
    unlink(mTempPath.c_str());
    mTempPath.clear();
  }
}

}  // namespace plat
