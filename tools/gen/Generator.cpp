/*
 * Collects generator functions in one list, runs them in a fixed order, and puts their files under
 * a DataTree's root. Registrar objects fill the list during static initialisation, so RunAll must
 * be called after that.
 */
#include "tools/gen/Generator.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gen {
namespace {

struct Entry {
  const char* name;
  int order;
  GenerateFn fn;
};

// A local static is built on first use, so registrars in other source files can add to it whatever
// order they are initialised in.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

std::filesystem::path DataTree::Prepare(std::string_view gamePath) const {
  std::string relative(gamePath);
  std::replace(relative.begin(), relative.end(), '\\', '/');
  std::filesystem::path path = mRoot / relative;
  std::error_code ec;
  // The error is dropped here; a folder that couldn't be made shows up when Write fails to open
  // the file.
  std::filesystem::create_directories(path.parent_path(), ec);
  return path;
}

bool DataTree::Write(std::string_view gamePath, const void* data, size_t size) const {
  std::filesystem::path path = Prepare(gamePath);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  // An empty file is written from no bytes at all (its data may be null).
  bool written = out != nullptr && (size == 0 || std::fwrite(data, 1, size, out) == size);
  // Closing flushes buffered bytes, so its failure counts too. It comes first in the expression so
  // that the file is closed even after a short write.
  if (out != nullptr) written = std::fclose(out) == 0 && written;
  if (!written) {
    std::fprintf(stderr, "datagen: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

bool DataTree::Write(std::string_view gamePath, const std::vector<uint8_t>& bytes) const {
  return Write(gamePath, bytes.data(), bytes.size());
}

bool DataTree::WriteText(std::string_view gamePath, std::string_view text) const {
  return Write(gamePath, text.data(), text.size());
}

Registrar::Registrar(const char* name, int order, GenerateFn fn) {
  Entries().push_back({name, order, fn});
}

bool RunAll(const DataTree& tree) {
  std::vector<Entry> entries = Entries();
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // The name settles equal orders, which keeps the run independent of registration order.
    return a.order != b.order ? a.order < b.order : std::string_view(a.name) < b.name;
  });
  bool ok = true;
  for (const Entry& e : entries) {
    // A failure is noted and the remaining generators still run.
    if (!e.fn(tree)) {
      std::fprintf(stderr, "datagen: generator \"%s\" failed\n", e.name);
      ok = false;
    }
  }
  return ok;
}

}  // namespace gen
