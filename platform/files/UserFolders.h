#pragma once
// The user's own folders (the freedesktop base folders): where the settings
// live, and where the game keeps the files it writes itself, so that a
// rebuilt or read-only data tree and a second user each keep theirs apart.
//
// The game names the files it keeps there once (KeepInUserFolders) and goes
// on using its own game paths ("DATA\HS.CFG"): the file layer resolves a
// game path that matches one of them to the user's folder, every other path
// to the data tree as before.
//   data files   $XDG_DATA_HOME/<product>/<file name>, else under ~/.local/share
//   cache files  $XDG_CACHE_HOME/<product>/<data tree's host path>/<game path>,
//                else under ~/.cache: each data tree keeps its own caches
// `product` names the program as its settings key does ("Oakhollow\Tumblewisp",
// backslashes or slashes); it becomes the folders below the base folder.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// `variable` ("XDG_DATA_HOME") when it holds an absolute path, else the home
// folder ($HOME, else the password entry's) with `homeFallback`
// (".local/share") appended; empty when no home folder is known.
std::string UserBaseFolder(const char* variable, const char* homeFallback);
// $XDG_DATA_HOME/<product>, else ~/.local/share/<product>; empty without a
// home folder.
std::string UserDataFolder(std::string_view product);
// $XDG_CACHE_HOME/<product>, else ~/.cache/<product>; empty without a home
// folder.
std::string UserCacheFolder(std::string_view product);

// Creates `hostFolder` and every missing folder above it (new ones only the
// user may enter). True when it exists as a folder afterwards.
[[nodiscard]] bool MakeFolders(const std::string& hostFolder);

// Which of the user's folders a kept file goes to.
enum class UserFolder { kData, kCache };

// Game paths kept in a user folder. `pattern` is a game path matched without
// regard to case or separator, where '?' stands for one character of a name
// and '*' for any run of characters ("DATA\GHOST??.RUN", "*.cached").
struct UserFileRule {
  std::string pattern;
  UserFolder folder = UserFolder::kData;
};

// From now on the game paths matching `rules` resolve to the user's folders
// of `product` (replacing any earlier rules). The user's data folder is made
// when missing (where it cannot be, or no home folder is known, the game's
// files stay in the data tree), and each data file that an earlier version kept in the data
// tree and the user's folder does not have yet is moved there: read, written
// whole into the user's folder, and only then removed from the tree. False
// when a folder could not be made or a file not moved (LastFileError tells
// the last reason); a file that could not be copied stays where it was, one
// copied but not removed is used from the user's folder from then on.
[[nodiscard]] bool KeepInUserFolders(std::string_view product, std::vector<UserFileRule> rules);

// The host path of a game path kept in a user folder; empty when it matches
// no rule (or no home folder is known), so it belongs to the data tree.
std::string UserFilePath(std::string_view gamePath);

}  // namespace plat
