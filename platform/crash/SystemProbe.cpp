/*
 * Gathers text about the machine for a report: the system and distribution, the versions of some
 * libraries, and the strings of the graphics driver. The functions keep no state and can be called
 * in any order. What cannot be found out becomes a placeholder text or is left off, except that
 * the driver strings answer with false.
 */
#include "platform/crash/SystemProbe.h"

#include <cstdio>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <libopenmpt/libopenmpt.h>
#include <sys/utsname.h>

#ifndef TW_VORBISIDEC_VERSION
#define TW_VORBISIDEC_VERSION "(unknown)"
#endif

namespace plat {

namespace {

constexpr const char* kNotFound = "(not found)";

// PRETTY_NAME of an os-release file, without its quotes; empty when absent.
std::string PrettyName(const char* path) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return std::string();
  std::string name;
  char line[512];
  while (std::fgets(line, sizeof(line), file) != nullptr) {
    // 12 is the length of the key with its equals sign; the first line that starts with it is used
    // and the rest is not read.
    if (std::strncmp(line, "PRETTY_NAME=", 12) != 0) continue;
    name = line + 12;
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    // Quotes go only as a matching pair, and the length test keeps a lone quote from being taken
    // for both ends.
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
        name.back() == name.front()) {
      name = name.substr(1, name.size() - 2);
    }
    break;
  }
  std::fclose(file);
  return name;
}

}  // namespace

std::string OsDescription() {
  std::string text;
  utsname names = {};
  if (uname(&names) == 0) {
    text = std::string(names.sysname) + " " + names.release + " " + names.machine;
  } else {
    text = "(unknown system)";
  }
  std::string distribution = PrettyName("/etc/os-release");
  // The second path is the standard fallback place for the same file.
  if (distribution.empty()) distribution = PrettyName("/usr/lib/os-release");
  if (!distribution.empty()) text += " - " + distribution;
  return text;
}

std::string LibraryVersion(const char* library) {
  if (library == nullptr) return kNotFound;
  char text[64];
  if (std::strcmp(library, "SDL2") == 0) {
    SDL_version version;
    // Asks the SDL library that is loaded at run time, which may differ from the headers used for
    // the build.
    SDL_GetVersion(&version);
    std::snprintf(text, sizeof(text), "%d.%d.%d", version.major, version.minor, version.patch);
    return text;
  }
  if (std::strcmp(library, "libopenmpt") == 0) {
    const char* version = openmpt_get_string("library_version");
    std::string result = version != nullptr ? version : kNotFound;
    // The library allocated the string, so it is given back through the library's own function,
    // after the copy above.
    openmpt_free_string(version);
    return result;
  }
  // The integer Vorbis decoder is linked into the program, so the version
  // it was built against is the one that runs.
  if (std::strcmp(library, "libvorbisidec") == 0) return TW_VORBISIDEC_VERSION;
  return kNotFound;
}

// Needs a GL context current on the calling thread; when it returns false, `out` is untouched.
bool CurrentGlStrings(GlStrings* out) {
  if (SDL_GL_GetCurrentContext() == nullptr) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  const auto text = [&](unsigned int name) {
    const unsigned char* value = getString(name);
    // A null answer from the driver becomes an empty string, since a std::string must not be built
    // from null.
    return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
  };
  out->vendor = text(GL_VENDOR);
  out->renderer = text(GL_RENDERER);
  out->version = text(GL_VERSION);
  return true;
}

}  // namespace plat
