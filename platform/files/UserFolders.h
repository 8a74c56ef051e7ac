#pragma once
// The user's own folders (the freedesktop base folders): where the settings
// live, and where the game keeps the files it writes itself (high scores,
// the tournament save, the time-trial runs), so that a rebuilt or read-only
// data tree and a second user each keep theirs apart.
//
// `product` names the program as its settings key does ("Oakhollow\Tumblewisp",
// backslashes or slashes); it becomes the folders below the base folder.

#include <string>
#include <string_view>

namespace plat {

// `variable` ("XDG_DATA_HOME") when it holds an absolute path, else the home
// folder ($HOME, else the password entry's) with `homeFallback`
// (".local/share") appended; empty when no home folder is known.
std::string UserBaseFolder(const char* variable, const char* homeFallback);
// $XDG_DATA_HOME/<product>, else ~/.local/share/<product>; empty without a
// home folder.
std::string UserDataFolder(std::string_view product);

// Creates `hostFolder` and every missing folder above it (new ones only the
// user may enter). True when it exists as a folder afterwards.
[[nodiscard]] bool MakeFolders(const std::string& hostFolder);

// Where the game's own written file `gamePath` ("DATA\HS.CFG") lives: its
// file name in the user's data folder, which is made when missing (the game
// path itself when there is no home folder). A file left at `gamePath` by an
// earlier version, which kept it beside the data tree, is moved into the
// user's folder the first time it is asked for while the user's folder has
// none of that name.
std::string UserDataFile(std::string_view product, std::string_view gamePath);

}  // namespace plat
