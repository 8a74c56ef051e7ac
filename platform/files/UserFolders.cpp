#include "platform/files/UserFolders.h"

#include "platform/files/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {
namespace {

std::mutex gRulesLock;                 // guards the two below
std::string gProduct;                  // the product the kept files belong to
std::vector<UserFileRule> gRules;      // the game paths kept in the user folders

// A game or product path with '/' between its components and no empty or
// "." components: "DATA\\.\\HS.CFG" -> "DATA/HS.CFG".
std::string Normalised(std::string_view path) {
  std::string out;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = path.find_first_of("\\/", pos);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view component = path.substr(pos, end - pos);
    pos = end + 1;
    if (component.empty() || component == ".") continue;
    if (!out.empty()) out += '/';
    out += component;
  }
  return out;
}

// "Oakhollow/Tumblewisp" for "Oakhollow\\Tumblewisp"; ".." components are
// dropped too, so the product never leaves the base folder.
std::string ProductFolder(std::string_view product) {
  std::string out;
  const std::string path = Normalised(product);
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    const std::string component = path.substr(pos, end - pos);
    pos = end + 1;
    if (component.empty() || component == "..") continue;
    if (!out.empty()) out += '/';
    out += component;
  }
  return out;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-blind match of normalised paths: '?' is one character other than
// '/', '*' any run of characters.
bool Matches(std::string_view pattern, std::string_view path) {
  size_t p = 0, s = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (s < path.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = s;
    } else if (p < pattern.size() &&
               ((pattern[p] == '?' && path[s] != '/') || Lower(pattern[p]) == Lower(path[s]))) {
      ++p;
      ++s;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      s = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string WithProduct(const std::string& base, std::string_view product) {
  if (base.empty()) return {};
  const std::string folder = ProductFolder(product);
  return folder.empty() ? base : base + "/" + folder;
}

bool IsRegularFile(const std::string& hostPath) {
  struct stat info;
  return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Copies the file whole to `to` and only then removes `from`.
bool MoveFile(const std::string& from, const std::string& to) {
  std::vector<uint8_t> bytes;
  if (!ReadHostFile(from, bytes) || !WriteHostFileAtomic(to, bytes.data(), bytes.size())) {
    return false;
  }
  if (unlink(from.c_str()) == 0) return true;
  NoteFileError("remove the moved file", from);
  return false;
}

// The kept path of normalised `path` under the rules of `product`.
std::string KeptPath(const std::string& product, const UserFileRule& rule, std::string_view gamePath,
                     const std::string& path) {
  if (rule.folder == UserFolder::kData) {
    const std::string folder = UserDataFolder(product);
    if (folder.empty()) return {};
    const size_t slash = path.rfind('/');
    return ResolveTreePath(folder + "/" + path.substr(slash == std::string::npos ? 0 : slash + 1));
  }
  const std::string folder = UserCacheFolder(product);
  if (folder.empty()) return {};
  std::string tree = ResolveTreePath(gamePath);
  if (tree.empty() || tree[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof(cwd)) == nullptr) return {};
    tree = std::string(cwd) + "/" + tree;
  }
  // Matched without regard to case below the cache folder too, as the file
  // is in the tree: "meshes\ball.cached" finds the "Meshes/Ball.cached" made.
  return ResolveTreePath(folder + tree);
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
  return WithProduct(UserBaseFolder("XDG_DATA_HOME", ".local/share"), product);
}

std::string UserCacheFolder(std::string_view product) {
  return WithProduct(UserBaseFolder("XDG_CACHE_HOME", ".cache"), product);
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
  if (stat(hostFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
  NoteFileError("create the folder", hostFolder, "a file of that name is in the way");
  return false;
}

bool KeepInUserFolders(std::string_view product, std::vector<UserFileRule> rules) {
  for (UserFileRule& rule : rules) rule.pattern = Normalised(rule.pattern);
  // Without a home folder, or where the user's data folder cannot be made,
  // the files stay in the data tree, where an earlier version kept them.
  const std::string dataFolder = UserDataFolder(product);
  const bool made = !dataFolder.empty() && MakeFolders(dataFolder);
  {
    std::lock_guard<std::mutex> lock(gRulesLock);
    gProduct = std::string(product);
    gRules = made ? rules : std::vector<UserFileRule>();
  }
  if (dataFolder.empty()) return true;
  if (!made) return false;

  // Data files of an earlier version, in the tree folder each pattern names.
  bool moved = true;
  for (const UserFileRule& rule : rules) {
    if (rule.folder != UserFolder::kData) continue;
    const size_t slash = rule.pattern.rfind('/');
    const std::string parent = slash == std::string::npos ? std::string() : rule.pattern.substr(0, slash);
    const std::string hostParent = ResolveTreePath(parent);
    DIR* dir = opendir(hostParent.c_str());
    if (dir == nullptr) continue;  // no such folder: nothing left from before
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      const std::string gamePath = parent.empty() ? name : parent + "/" + name;
      const std::string from = hostParent + "/" + name;
      if (!Matches(rule.pattern, gamePath) || !IsRegularFile(from)) continue;
      const std::string to = KeptPath(std::string(product), rule, gamePath, gamePath);
      if (to.empty() || FileExists(to)) continue;  // the user's own copy wins
      if (!MoveFile(from, to)) moved = false;
    }
    closedir(dir);
  }
  return moved;
}

std::string UserFilePath(std::string_view gamePath) {
  if (gamePath.empty() || gamePath[0] == '/' || gamePath[0] == '\\') return {};
  const std::string path = Normalised(gamePath);
  std::string product;
  UserFileRule rule;
  {
    std::lock_guard<std::mutex> lock(gRulesLock);
    const UserFileRule* found = nullptr;
    for (const UserFileRule& candidate : gRules) {
      if (Matches(candidate.pattern, path)) {
        found = &candidate;
        break;
      }
    }
    if (found == nullptr) return {};
    product = gProduct;
    rule = *found;
  }
  return KeptPath(product, rule, gamePath, path);
}

}  // namespace plat
