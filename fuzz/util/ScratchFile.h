#pragma once
// Scratch files for the fuzz targets whose readers only take a path: a
// private folder made on first use and removed when the run ends normally
// (a run that stops at a crash leaves it behind for the reproduction).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzz {

// Where the scratch folder goes: $TMPDIR when set, else the memory file
// system when there is one (every input is written once, so a disk-backed
// folder makes the run wait on the disk), else the system's temporary folder.
inline std::filesystem::path ScratchParent() {
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir != nullptr && tmpdir[0] == '/') return tmpdir;
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) {
    return "/dev/shm";
  }
  return std::filesystem::temp_directory_path(ec);
}

// The host path of the run's scratch folder, absolute, without a trailing
// slash. Aborts when no folder can be made: nothing could be fuzzed.
inline const std::string& ScratchFolder() {
  // Never destroyed: the exit handler that removes the folder runs after
  // the destructors of function-local statics made later than it.
  static const std::string* folder = [] {
    std::string pattern = (ScratchParent() / "tw-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("tw-fuzz: no scratch folder");
      std::abort();
    }
    auto* made = new std::string(pattern);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchFolder(), ec);
    });
    return made;
  }();
  return *folder;
}

// Writes `size` bytes as the whole file `name` (a path below the scratch
// folder, '/'-separated; its folders are made) and returns its host path.
inline std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::filesystem::path path = std::filesystem::path(ScratchFolder()) / name;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size)) {
    std::perror("tw-fuzz: cannot write a scratch file");
    std::abort();
  }
  std::fclose(file);
  return path.string();
}

}  // namespace fuzz
