#pragma once
// What the crash report says about the machine: the operating system, the
// versions of the libraries the program runs on, and the OpenGL driver.
// Normal-context calls (they read files and allocate); the crash reporter
// asks for them ahead of time and keeps the answers.

#include <string>

namespace plat {

// The kernel (uname) and the distribution (PRETTY_NAME of os-release), e.g.
// "Linux 6.1.0 x86_64 - Debian GNU/Linux 12 (bookworm)".
std::string OsDescription();

// The version of one library the program uses: "SDL2", "libopenmpt" or
// "libvorbisidec"; "(not found)" for any other name.
std::string LibraryVersion(const char* library);

struct GlStrings {
  std::string vendor;
  std::string renderer;
  std::string version;
};
// The strings of the OpenGL context current on this thread; false (and
// `out` untouched) when there is none.
[[nodiscard]] bool CurrentGlStrings(GlStrings* out);

}  // namespace plat
