#pragma once
// The game's view of the file system. Game paths are written the Windows way
// ("DATA\HS.CFG", "textures\Ball.png"): backslashes or slashes separate the
// components, and a component matches a host entry without regard to ASCII
// case, so "DATA" and "Data" name one folder. Relative paths are taken from
// the working folder. Every operation here resolves its path first, so
// callers never build host paths themselves.
//
// Writes of the game's own files go to a temporary file in the same folder
// that is renamed over the target only once every byte is written, so a crash
// or a full disk never leaves a half-written file behind.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The last file operation of the platform that failed: the operation, the
// file's host path and the system's reason ("cannot open /x/DATA/HS.CFG:
// Permission denied"); empty before the first failure. Each failure replaces
// it (per thread). Callers that report a failure log this text.
const std::string& LastFileError();
// Records a failure of `what` ("open", "write") on `hostPath` with the
// reason errno gives now (for the stand-ins that do their own file calls).
void NoteFileError(const char* what, const std::string& hostPath);
// The same with a reason of the caller's ("not a regular file").
void NoteFileError(const char* what, const std::string& hostPath, const char* reason);

// The host path for a game path. Each component that exists is matched
// exactly first, then without regard to case (the first match in byte
// order when several differ only in case). From the first component that
// matches nothing on, the rest is appended as given: that is the path a new
// file or folder is created at. "." components and repeated separators are
// dropped; an empty path gives ".". A game path the game keeps in the user's
// folders (KeepInUserFolders) resolves there instead.
std::string ResolvePath(std::string_view gamePath);
// The same in the data tree only, whatever the user's folders keep.
std::string ResolveTreePath(std::string_view gamePath);

// True when the path names an existing file or folder.
bool FileExists(std::string_view gamePath);
// True when the path names an existing folder.
bool FolderExists(std::string_view gamePath);

// Reads a whole regular file into `out` (replacing its contents). False when
// the file is missing, not a regular file or cannot be read; `out` is then
// empty.
[[nodiscard]] bool ReadWholeFile(std::string_view gamePath, std::vector<uint8_t>& out);

// Writes `size` bytes as the whole new contents of the file, through a
// temporary file and a rename. On failure the previous file is untouched.
[[nodiscard]] bool WriteFileAtomic(std::string_view gamePath, const void* data, size_t size);

// The file's last modification time in nanoseconds since 1970. False when
// there is no such file.
[[nodiscard]] bool ModifiedTime(std::string_view gamePath, int64_t* nanoseconds);

// Creates one folder (its parent must exist). True when it was created or
// already exists as a folder.
[[nodiscard]] bool MakeFolder(std::string_view gamePath);

// Removes a file. False when there is no such file or it cannot be removed.
[[nodiscard]] bool RemoveFile(std::string_view gamePath);

// The same reads and writes on a host path taken as it is (no case matching,
// no backslash conversion): for files outside the game's tree, such as the
// settings under the user's config folder.
[[nodiscard]] bool ReadHostFile(const std::string& hostPath, std::vector<uint8_t>& out);
[[nodiscard]] bool WriteHostFileAtomic(const std::string& hostPath, const void* data, size_t size);

// A file opened for sequential reading: the low-level open/read/close the
// readers of the game's binary files are written against. Not copyable;
// closes itself when destroyed.
class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // Opens an existing file read-only. False when it cannot be opened.
  [[nodiscard]] bool OpenRead(std::string_view gamePath);
  // Reads up to `size` bytes; returns the count read, 0 at the end of the
  // file, on an error or when the file is not open.
  size_t Read(void* buffer, size_t size);
  // Reads exactly `size` bytes unless the end comes first; returns the count.
  size_t ReadFull(void* buffer, size_t size);
  void Close();
  bool IsOpen() const { return mFd >= 0; }

 private:
  int mFd = -1;  // the open descriptor, -1 when closed (0 is a valid descriptor)
};

// Builds a file's new contents in a temporary file next to it and puts it in
// place on Commit. Destroying the writer without a successful Commit removes
// the temporary file and leaves the target as it was.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  // Starts a new contents for the file; its folder must exist.
  [[nodiscard]] bool Begin(std::string_view gamePath);
  // The same for a host path taken as it is.
  [[nodiscard]] bool BeginHost(const std::string& hostPath);
  // Appends bytes. A failed write is remembered and makes Commit fail.
  [[nodiscard]] bool Write(const void* data, size_t size);
  // Flushes the bytes to disk and renames the temporary file over the target.
  [[nodiscard]] bool Commit();
  // Drops the temporary file; the target is left as it was.
  void Abandon();

 private:
  int mFd = -1;              // the temporary file, -1 when none
  bool mFailed = false;      // a write failed since Begin
  std::string mTargetPath;   // host path of the file being replaced
  std::string mTempPath;     // host path of the temporary file
};

}  // namespace plat
