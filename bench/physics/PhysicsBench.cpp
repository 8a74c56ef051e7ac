// One PhysicsBody::Move of a ball rolling on flat grid worlds of 2,000,
// 20,000 and 200,000 triangles, to show how a step grows with the world. The
// worlds are split into leaves of 200 triangles under one root, like a level
// tree, so the node boxes reject most of the world.

#include "engine/mesh/MeshCollision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "tools/gen/CollisionWriter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr float kCell = 50.0f;     // quad size, world units
constexpr int kLeafCells = 10;     // 10 x 10 quads (200 triangles) per leaf

// A grid of cellsX x cellsZ quads at y = 0, from the origin toward +x, +z.
std::unique_ptr<MeshCollision> GridWorld(int cellsX, int cellsZ) {
  gen::CollisionNodeModel root;
  for (int lz = 0; lz < cellsZ; lz += kLeafCells) {
    for (int lx = 0; lx < cellsX; lx += kLeafCells) {
      gen::CollisionNodeModel leaf;
      gen::CollisionGroupModel group;
      group.name = "FLOOR";
      for (int z = lz; z < std::min(lz + kLeafCells, cellsZ); ++z) {
        for (int x = lx; x < std::min(lx + kLeafCells, cellsX); ++x) {
          gen::CollisionGroupModel quad = gen::MakeFloorGroup(
              "", x * kCell, z * kCell, (x + 1) * kCell, (z + 1) * kCell, 0.0f);
          group.triangles.insert(group.triangles.end(), quad.triangles.begin(),
                                 quad.triangles.end());
        }
      }
      leaf.groups.push_back(std::move(group));
      root.children.push_back(std::move(leaf));
    }
  }
  gen::ComputeBoxes(root);
  const std::vector<uint8_t> bytes = gen::WriteCollision(root);
  auto tree = std::make_unique<MeshCollision>();
  if (!tree->ReadBuffer(bytes.data(), bytes.size())) return nullptr;
  return tree;
}

void BM_RollingMove(benchmark::State& state) {
  const int cellsX = static_cast<int>(state.range(0));
  const int cellsZ = static_cast<int>(state.range(1));
  std::unique_ptr<MeshCollision> world = GridWorld(cellsX, cellsZ);
  if (world == nullptr) {
    state.SkipWithError("the grid world was not read");
    return;
  }
  const Vec3 radii(27.0f, 27.0f, 27.0f);
  const float width = cellsX * kCell;
  const Vec3 start(100.0f, 27.0f * 1.0001f, cellsZ * kCell * 0.5f + 7.0f);
  PhysicsBody body;
  Vec3 position = start;
  for (auto _ : state) {
    // As the ball does every update: a fresh world collider, one step.
    MeshCollider collider;
    collider.mTrees = {world.get()};
    collider.mLandingSteps = 10;
    body.ClearColliders();
    body.AddCollider(&collider);
    position = body.Move(position, Vec3(0.05f, 0.0f, 0.01f), radii, 0.01f);
    body.ClearColliders();
    if (position.x > width - 200.0f || position.y < 0.0f) {
      position = start;
      body.Stop();
    }
    benchmark::DoNotOptimize(position);
  }
  state.counters["triangles"] = static_cast<double>(cellsX) * cellsZ * 2;
}

}  // namespace

// 2,000, 20,000 and 200,000 triangles.
BENCHMARK(BM_RollingMove)->Args({40, 25})->Args({100, 100})->Args({400, 250});

BENCHMARK_MAIN();
