#include "platform/files/UserFolders.h"

#include "platform/files/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

// "Oakhollow/Tumblewisp" for "Oakhollow\Tumblewisp": empty, "." and ".."
// components are dropped, so the product never leaves the base folder.
std::string ProductFolder(std::string_view product) {
  std::string out;
  size_t pos = 0;
  while (pos <= product.size()) {
    size_t end = product.find_first_of("\\/", pos);
    if (end == std::string_view::npos) end = product.size();
    const std::string_view component = product.substr(pos, end - pos);
    pos = end + 1;
    if (component.empty() || component == "." || component == "..") continue;
    if (!out.empty()) out += '/';
    out += component;
  }
  return out;
}

bool IsRegularFile(const std::string& hostPath) {
  struct stat info;
  return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Moves a file, across file systems too (copied, then the original removed).
bool MoveFile(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EXDEV) {
    NoteFileError("move", from);
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ReadHostFile(from, bytes) || !WriteHostFileAtomic(to, bytes.data(), bytes.size())) return false;
  if (unlink(from.c_str()) != 0) NoteFileError("remove", from);  // the copy is in place
  return true;
}

}  // namespace

std::string UserBaseFolder(const char* variable, const char* homeFallback) {
  const char* base = variable != nullptr ? getenv(variable) : nullptr;
  if (base != nullptr && base[0] == '/') return base;
  std::string home;
  const char* homeVariable = getenv("HOME");
  if (homeVariable != nullptr && homeVariable[0] == '/') {
    home = homeVariable;
  } else if (const passwd* user = getpwuid(getuid());
             user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') {
    home = user->pw_dir;
  } else {
    return {};
  }
  return home + "/" + homeFallback;
}

std::string UserDataFolder(std::string_view product) {
  const std::string base = UserBaseFolder("XDG_DATA_HOME", ".local/share");
  if (base.empty()) return {};
  const std::string folder = ProductFolder(product);
  return folder.empty() ? base : base + "/" + folder;
}

bool MakeFolders(const std::string& hostFolder) {
  if (hostFolder.empty()) return false;
  for (size_t slash = hostFolder.find('/', 1);; slash = hostFolder.find('/', slash + 1)) {
    const std::string folder = hostFolder.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      NoteFileError("create the folder", folder);
      return false;
    }
    if (slash == std::string::npos) break;
  }
  struct stat info;
  return stat(hostFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string UserDataFile(std::string_view product, std::string_view gamePath) {
  const std::string folder = UserDataFolder(product);
  if (folder.empty() || !MakeFolders(folder)) return std::string(gamePath);
  const size_t slash = gamePath.find_last_of("\\/");
  const std::string_view name = slash == std::string_view::npos ? gamePath : gamePath.substr(slash + 1);
  const std::string target = folder + "/" + std::string(name);
  if (!FileExists(target)) {
    const std::string earlier = ResolvePath(gamePath);
    if (IsRegularFile(earlier)) (void)MoveFile(earlier, target);  // a failure is noted
  }
  return target;
}

}  // namespace plat
