// Writes the seed corpora of the model, text-export, world and vertex-cache
// targets: the sample data's ".mesh", ".ase" and small ".meshworld" files as
// they are, and ".cached" files welded from the models' own vertices (the
// game writes them beside the models as it loads them), with a cube, an
// empty cache and a cut one made by hand.
//   fuzz_mesh_seeds <corpus folder> [<sample-data folder>]
#include "engine/mesh/MeshData.h"
#include "engine/mesh/VertexCache.h"
#include "fuzz/util/Seeds.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr uintmax_t kMaxSeedBytes = 32768;
constexpr float kCacheVersion = 2.0f;  // the vertex-cache target reads this version
constexpr int32_t kCacheCapacity = 4096;

// Welds `vertices` as triangles into a ".cached" file (written when the
// cache is destroyed), the faces split into three groups in order.
void WriteCache(const std::filesystem::path& path, const std::vector<LitVertex>& vertices) {
  VertexCache cache(path.c_str(), true, kCacheVersion, kCacheCapacity);
  const size_t faces = vertices.size() / 3;
  for (size_t face = 0; face < faces; ++face) {
    const int32_t group = static_cast<int32_t>(face * 3 / (faces == 0 ? 1 : faces));
    if (face == 0 || group != cache.mCurrentGroup) {
      cache.mCurrentGroup = group;
      cache.mWeldStart = cache.mVertexCount;
    }
    for (size_t corner = 0; corner < 3; ++corner) cache.AddVertex(vertices[face * 3 + corner]);
  }
}

std::vector<LitVertex> Cube() {
  std::vector<LitVertex> out;
  const float p[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  const int faces[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 4, 5}, {0, 5, 1},
                            {3, 2, 6}, {3, 6, 7}, {0, 3, 7}, {0, 7, 4}, {1, 5, 6}, {1, 6, 2}};
  for (const auto& face : faces) {
    for (int corner : face) {
      out.push_back(LitVertex{p[corner][0], p[corner][1], p[corner][2], 0, 1, 0,
                              p[corner][0] * 0.5f + 0.5f, p[corner][1] * 0.5f + 0.5f});
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (!fuzz::HasCorpusArgument(argc, argv)) return 2;
  const std::filesystem::path corpus = argv[1];
  const std::filesystem::path cached = corpus / "cached";
  std::error_code ec;
  std::filesystem::create_directories(cached, ec);
  bool ok = true;

  WriteCache(cached / "cube.cached", Cube());
  WriteCache(cached / "empty.cached", {});
  std::vector<uint8_t> cube = fuzz::ReadFile(cached / "cube.cached");
  ok &= !cube.empty();
  if (ok) ok &= fuzz::WriteSeed(cached, "cut.cached", cube.data(), cube.size() / 2);

  if (argc > 2) {
    const std::filesystem::path data = argv[2];
    fuzz::CopySeeds(data, ".mesh", kMaxSeedBytes, corpus / "mesh");
    fuzz::CopySeeds(data, ".ase", kMaxSeedBytes, corpus / "ase");
    fuzz::CopySeeds(data, ".meshworld", kMaxSeedBytes, corpus / "meshworld");
    // A cache of each model's strip vertices.
    int models = 0;
    std::error_code walk;
    for (std::filesystem::recursive_directory_iterator it(data, walk), end; !walk && it != end;
         it.increment(walk)) {
      if (it->path().extension() != ".mesh" || models >= 8) continue;
      const std::vector<uint8_t> bytes = fuzz::ReadFile(it->path());
      MeshData model(nullptr);
      if (!model.ReadBytes(bytes.data(), bytes.size(), "seed.mesh")) continue;
      WriteCache(cached / (it->path().stem().string() + ".cached"), model.mSharedVertices);
      ++models;
    }
    ok &= models > 0;
  }
  return ok ? 0 : 1;
}
