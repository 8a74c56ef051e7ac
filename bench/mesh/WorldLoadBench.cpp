// Loading a world of 20,000 triangles, welded anew on every load or taken
// from its ".cached" file (what the cache saves at each level start).
// Figures are for comparison by a person, never a pass or fail.
#include "platform/backend/Platform.h"
#include "engine/app/App.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/MeshWorld.h"
#include "platform/render/RecordingRenderDevice.h"
#include "tools/gen/Generator.h"
#include "tools/gen/WorldWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr int kRows = 100;     // strips of the grid
constexpr int kColumns = 100;  // quads per strip: 200 triangles
constexpr int kLeaves = 10;    // rows per leaf: kRows / kLeaves

// A grid floor of kRows x kColumns quads, one strip per row, ten rows per
// leaf node: 20,000 triangles.
gen::WorldModel GridWorld() {
  gen::WorldModel w;
  for (int leaf = 0; leaf < kLeaves; ++leaf) {
    gen::WorldNodeModel node;
    gen::WorldGroupModel group;
    group.name = "FLOOR";
    for (int row = leaf * (kRows / kLeaves); row < (leaf + 1) * (kRows / kLeaves); ++row) {
      std::vector<gen::VertexModel> strip;
      for (int column = 0; column <= kColumns; ++column) {
        for (int edge = 0; edge < 2; ++edge) {
          gen::VertexModel v;
          v.x = static_cast<float>(column) * 10.0f;
          v.z = static_cast<float>(row + edge) * 10.0f;
          v.y = static_cast<float>((column * 7 + row * 3) % 5);
          v.ny = 1.0f;
          v.u = static_cast<float>(column) / kColumns;
          v.v = static_cast<float>(row + edge) / kRows;
          strip.push_back(v);
        }
      }
      // Per column z, then z + 10: the order of an upward floor strip.
      gen::AddStrip(w, group, strip);
    }
    node.groups.push_back(group);
    w.root.children.push_back(node);
  }
  gen::ComputeWorldBoxes(w);
  return w;
}

class Rig {
 public:
  Rig() {
    app.UsePlatform(platform);
    app.MeshCacheVersion = 2.0f;
    graphics = std::make_unique<Graphics>(&app);
    graphics->SetRenderSystem(platform.CreateRenderSystem());
    graphics->Initialize(0, 320, 240, false);
    gen::DataTree tree(std::filesystem::path("bench-mesh"));
    std::filesystem::create_directories("bench-mesh");
    (void)gen::WriteWorldFile(tree, "Grid", GridWorld());
  }
  plat::Platform platform{plat::PlatformKind::Recording};
  App app;
  std::unique_ptr<Graphics> graphics;
};

Rig& TheRig() {
  static Rig rig;
  return rig;
}

void LoadWorld(benchmark::State& state, bool cached) {
  Rig& rig = TheRig();
  std::filesystem::remove("bench-mesh/Grid.cached");
  rig.graphics->mMeshCache = cached;
  if (cached) MeshWorld warmUp(rig.graphics.get(), "bench-mesh\\Grid");  // writes the cache
  for (auto _ : state) {
    MeshWorld world(rig.graphics.get(), "bench-mesh\\Grid");
    benchmark::DoNotOptimize(world.Level());
  }
  state.counters["triangles"] = kRows * kColumns * 2;
}

void BM_LoadWorldWelded(benchmark::State& state) { LoadWorld(state, false); }
void BM_LoadWorldFromCache(benchmark::State& state) { LoadWorld(state, true); }

BENCHMARK(BM_LoadWorldWelded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWorldFromCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
