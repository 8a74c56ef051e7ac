#pragma once
// The sample-data generator's registry. Each kind of asset has a generator
// function, registered at start-up with TW_GENERATOR, that writes its files
// into a DataTree. `tumblewisp-datagen` runs every registered generator in
// order; tests call single writers to build small fixtures.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gen {

// The root folder of a data tree being written. Paths given to it are the
// game's own: relative, with backslashes ("Meshes\Sphere.mesh").
class DataTree {
 public:
  explicit DataTree(std::filesystem::path root) : mRoot(std::move(root)) {}

  const std::filesystem::path& Root() const { return mRoot; }

  // The host path of a game path, with the folders created.
  std::filesystem::path Prepare(std::string_view gamePath) const;

  // Writes a whole file; false (with a message on stderr) when it fails.
  bool Write(std::string_view gamePath, const void* data, size_t size) const;
  bool Write(std::string_view gamePath, const std::vector<uint8_t>& bytes) const;
  bool WriteText(std::string_view gamePath, std::string_view text) const;

 private:
  std::filesystem::path mRoot;  // host folder the tree is written into
};

using GenerateFn = bool (*)(const DataTree& tree);

// Adds a generator; `order` sorts them (lower first), then the name.
struct Registrar {
  Registrar(const char* name, int order, GenerateFn fn);
};

// Runs every registered generator; false when any of them failed.
bool RunAll(const DataTree& tree);

}  // namespace gen

#define TW_GENERATOR_CAT2(a, b) a##b
#define TW_GENERATOR_CAT(a, b) TW_GENERATOR_CAT2(a, b)
// Registers `fn` under `name`; use once per generator, at namespace scope.
#define TW_GENERATOR(name, order, fn) \
  static ::gen::Registrar TW_GENERATOR_CAT(gRegistrar_, __LINE__)(name, order, fn)
