/*
 * Turns game paths into host paths and does the file reads, writes, removals and folder creation
 * on them. Calls taking a game path first ask UserFilePath whether the file is kept in the user's
 * folders, then fall back to a component-by-component walk of the data tree; the Host variants
 * skip both. Whole-file writes run through AtomicFileWriter in the order Begin, Write, Commit, so
 * the target changes only at the final rename. Failures met in reading, writing, removing and
 * creating leave their text in one per-thread string that LastFileError hands out.
 */
#include "platform/files/Files.h"

#include "platform/files/UserFolders.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

thread_local std::string tLastError;  // LastFileError's text

// Folds only A to Z, independent of the locale, so bytes of 0x80 and above, such as UTF-8 letters,
// must be equal as they stand.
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

// An empty folder means the working folder: the name is returned bare, since a slash before it
// would make it absolute. A folder already ending in a slash, such as "/", gets no second one.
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
  // readdir gives entries in no fixed order, so the whole folder is scanned and the smallest name
  // kept; the choice between "Data" and "data" is then "Data" on each run. The name is copied
  // because the next readdir may overwrite the entry.
  while (dirent* entry = readdir(dir)) {
    std::string_view entryName(entry->d_name);
    if (EqualsNoCase(entryName, name) && (best.empty() || entryName < best)) {
      best = entryName;
    }
  }
  closedir(dir);
  return best;
}

// write may accept fewer bytes than asked: if 4 of 10 are taken, the pointer moves on by 4 and the
// loop offers the other 6. A call interrupted by a signal is repeated.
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

const std::string& LastFileError() { return tLastError; }

// Reads errno at once, so call it before any close or unlink that could change the value.
void NoteFileError(const char* what, const std::string& hostPath) {
  NoteFileError(what, hostPath, std::strerror(errno));
}

void NoteFileError(const char* what, const std::string& hostPath, const char* reason) {
  tLastError = std::string("cannot ") + what + " " + hostPath + ": " + reason;
}

// UserFilePath itself builds its result with ResolveTreePath. It must not call back into this
// function, or a kept game path would recurse without end.
std::string ResolvePath(std::string_view gamePath) {
  std::string kept = UserFilePath(gamePath);
  return kept.empty() ? ResolveTreePath(gamePath) : kept;
}

// Example: with "Data/hs.cfg" on disk, "DATA\HS.CFG" first fails the exact lookup of "DATA", finds
// "Data", then turns "Data/HS.CFG" into "Data/hs.cfg". The position ends one past the size, which
// stops the loop even for an empty path.
std::string ResolveTreePath(std::string_view gamePath) {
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
    // After the first miss nothing below can exist, so no more folders are searched. ".." is
    // appended unresolved and left to the system. lstat lets a symbolic link whose target is gone
    // still count as an exact match.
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

// The chain stops at the first failing step, and the writer's destructor then removes the
// temporary file.
bool WriteFileAtomic(std::string_view gamePath, const void* data, size_t size) {
  AtomicFileWriter writer;
  return writer.Begin(gamePath) && writer.Write(data, size) && writer.Commit();
}

// Leaves the output untouched on failure. The seconds are widened to 64 bits before multiplying: 2
// s and 5 ns give 2000000005.
bool ModifiedTime(std::string_view gamePath, int64_t* nanoseconds) {
  struct stat info;
  if (stat(ResolvePath(gamePath).c_str(), &info) != 0) return false;
  *nanoseconds = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return true;
}

// Tries to create first and looks afterwards, so a folder made by another process in between still
// counts as success. EEXIST is also reported for a plain file, hence the second check.
bool MakeFolder(std::string_view gamePath) {
  std::string host = ResolvePath(gamePath);
  if (mkdir(host.c_str(), 0755) == 0) {
    return true;
  }
  if (errno != EEXIST) {
    NoteFileError("create the folder", host);
    return false;
  }
  struct stat info;
  if (stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
  NoteFileError("create the folder", host, "a file of that name is in the way");
  return false;
}

bool RemoveFile(std::string_view gamePath) {
  std::string host = ResolvePath(gamePath);
  struct stat info;
  // lstat looks at the link itself, so a symbolic link to a folder is not taken for a folder and
  // unlink removes just the link.
  if (lstat(host.c_str(), &info) != 0) {
    NoteFileError("remove", host);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    NoteFileError("remove", host, "it is a folder");
    return false;
  }
  if (unlink(host.c_str()) == 0) return true;
  NoteFileError("remove", host);
  return false;
}

bool ReadHostFile(const std::string& hostPath, std::vector<uint8_t>& out) {
  out.clear();
  int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    NoteFileError("open", hostPath);
    return false;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    NoteFileError("read", hostPath, "not a regular file");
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
      // The reason is recorded before close, which may change errno. Bytes already gathered are
      // dropped so that a caller never sees a partial file.
      NoteFileError("read", hostPath);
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

// Any file opened earlier is closed first, so one object can be reused. Opening a folder read-only
// succeeds on Linux, so the type is checked afterwards; unlike ReadHostFile, devices and pipes are
// accepted.
bool File::OpenRead(std::string_view gamePath) {
  Close();
  const std::string host = ResolvePath(gamePath);
  mFd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (mFd < 0) {
    NoteFileError("open", host);
    return false;
  }
  struct stat info;
  if (fstat(mFd, &info) != 0 || S_ISDIR(info.st_mode)) {
    NoteFileError("read", host, "it is a folder");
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
      NoteFileError("read", "an open file");
      return 0;
    }
  }
}

// Read may return less than asked before the end, so it is called until the buffer is full or it
// gives 0. As 0 also stands for an error, a short count alone does not tell the two apart.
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
  // A file kept in the user's folders gets its folder made first (a cache
  // file's folders below the cache folder do not exist before its first write).
  const std::string kept = UserFilePath(gamePath);
  if (kept.empty()) return BeginHost(ResolveTreePath(gamePath));
  const size_t slash = kept.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(kept.substr(0, slash))) {
    // Drops any contents begun earlier, as BeginHost would, so that a later Write or Commit fails
    // instead of finishing the previous file.
    Abandon();
    return false;
  }
  return BeginHost(kept);
}

bool AtomicFileWriter::BeginHost(const std::string& hostPath) {
  Abandon();
  mTargetPath = hostPath;
  // The temporary name sits beside the target because rename cannot cross file systems. mkostemp
  // replaces the six X characters in place, so the string then holds the real name.
  mTempPath = hostPath + ".XXXXXX";
  mFd = mkostemp(mTempPath.data(), O_CLOEXEC);
  if (mFd < 0) {
    NoteFileError("write", hostPath);
    // No file was created, so the name is cleared to keep Abandon from unlinking it.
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

// Once one write fails the later ones are refused, so the contents can't continue with a gap and
// Commit can't publish them.
bool AtomicFileWriter::Write(const void* data, size_t size) {
  if (mFd < 0 || mFailed) {
    return false;
  }
  if (!WriteAll(mFd, data, size)) {
    NoteFileError("write", mTargetPath);
    mFailed = true;
  }
  return !mFailed;
}

bool AtomicFileWriter::Commit() {
  if (mFd < 0) {
    return false;
  }
  if (mFailed) {
    Abandon();
    return false;
  }
  // The bytes must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete data. The sync's errno is saved because close may overwrite it, and the descriptor
  // is set to -1 so Abandon does not close it twice.
  const bool synced = fsync(mFd) == 0;
  const int syncError = errno;
  const bool closed = close(mFd) == 0;
  mFd = -1;
  if (!synced || !closed) {
    if (!synced) errno = syncError;
    NoteFileError("write", mTargetPath);
    Abandon();
    return false;
  }
  if (rename(mTempPath.c_str(), mTargetPath.c_str()) == 0) {
    // The temporary name no longer belongs to this writer; clearing it makes the destructor's
    // Abandon do nothing.
    mTempPath.clear();
    return true;
  }
  NoteFileError("replace", mTargetPath);
  Abandon();
  return false;
}

// Can be called in any state and repeatedly, since each part is reset once released. The failure
// flag stays until the next BeginHost clears it.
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
