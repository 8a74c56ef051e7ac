#pragma once
// Helpers of the seed-corpus writers: each fuzz folder has a small program
// that fills <build>/fuzz/<folder>/corpus/<target> with hand-made inputs and
// with copies of the generated sample data. The corpora are build outputs,
// never committed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fuzz {

// The seed writers' command line: true when it names the corpus folder,
// otherwise false after the usage line on stderr.
inline bool HasCorpusArgument(int argc, char** argv) {
  if (argc >= 2) return true;
  std::fprintf(stderr, "usage: %s <corpus folder> [<sample-data folder>]\n", argv[0]);
  return false;
}

// The whole of a file; empty when it cannot be read.
inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    uint8_t chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
  }
  return bytes;
}

// Writes one seed; false (with a line on stderr) when it cannot.
inline bool WriteSeed(const std::filesystem::path& folder, const std::string& name,
                      const void* data, size_t size) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path path = folder / name;
  FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file != nullptr && (size == 0 || std::fwrite(data, 1, size, file) == size);
  if (file != nullptr && std::fclose(file) != 0) ok = false;
  if (!ok) std::fprintf(stderr, "seeds: cannot write %s\n", path.c_str());
  return ok;
}

inline bool WriteSeed(const std::filesystem::path& folder, const std::string& name,
                      const std::vector<uint8_t>& bytes) {
  return WriteSeed(folder, name, bytes.data(), bytes.size());
}

inline bool WriteSeed(const std::filesystem::path& folder, const std::string& name,
                      std::string_view text) {
  return WriteSeed(folder, name, text.data(), text.size());
}

// Copies every file below `from` whose name ends in `suffix` (any case) and
// that is at most `maxBytes` long into `to`, flattened, under a name made
// of its path below `from`. Returns the number copied; a missing `from`
// copies none.
inline int CopySeeds(const std::filesystem::path& from, std::string_view suffix, uintmax_t maxBytes,
                     const std::filesystem::path& to) {
  auto endsWith = [&](const std::string& name) {
    if (name.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
      char a = name[name.size() - suffix.size() + i];
      char b = suffix[i];
      if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
      if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
      if (a != b) return false;
    }
    return true;
  };
  std::error_code ec;
  std::filesystem::create_directories(to, ec);
  int copied = 0;
  std::error_code walk;  // the walk stops at its first error
  for (std::filesystem::recursive_directory_iterator it(from, walk), end; !walk && it != end;
       it.increment(walk)) {
    if (!it->is_regular_file(ec) || !endsWith(it->path().filename().string())) continue;
    const uintmax_t bytes = it->file_size(ec);
    if (ec || bytes > maxBytes) continue;
    std::string flat = std::filesystem::relative(it->path(), from, ec).string();
    for (char& c : flat) {
      if (c == '/') c = '_';
    }
    std::filesystem::copy_file(it->path(), to / flat,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) ++copied;
    ec.clear();
  }
  return copied;
}

}  // namespace fuzz
