#pragma once
// Test helpers for the mesh readers and worlds: a Graphics on the recording
// device or the real GL device (offscreen), and a fresh data folder below
// the test's working folder, addressed with game paths.

#include "engine/app/App.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "platform/backend/Platform.h"
#include "platform/render/RecordingRenderDevice.h"
#include "engine/util/BoundingBox.h"
#include "platform/window/MessageBox.h"
#include "tools/gen/Generator.h"
#include "tools/gen/RaceWorlds.h"
#include "tools/gen/WorldWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace meshtest {

class Rig {
 public:
  explicit Rig(bool gl = false, int32_t width = 320, int32_t height = 240)
      : platform(gl ? plat::PlatformKind::Headless : plat::PlatformKind::Recording) {
    app.UsePlatform(platform);
    app.mScreenWidth = width;
    app.mScreenHeight = height;
    app.SetVirtualResolution(width, height);
    app.MeshCacheVersion = 2.0f;
    graphics = std::make_unique<Graphics>(&app);
    std::unique_ptr<plat::RenderSystem> s = platform.CreateRenderSystem();
    if (!gl) system = static_cast<plat::RecordingRenderSystem*>(s.get());
    graphics->SetRenderSystem(std::move(s));
    graphics->Initialize(0, width, height, false);
    if (system != nullptr) device = system->mLastDevice;
  }

  plat::Platform platform;  // GL on the offscreen driver, or recording
  App app;
  std::unique_ptr<Graphics> graphics;
  plat::RecordingRenderSystem* system = nullptr;  // owned by graphics
  plat::RecordingRenderDevice* device = nullptr;  // owned by graphics
};

// The running test's own data folder: ctest runs the tests of one
// executable in parallel processes in one working folder, and a folder
// shared between tests is removed and rewritten under another's feet.
// (No dot in it: a file name splits into stem and extension at its first
// dot.)
inline std::string FixtureFolder() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string folder = "mesh-fixture-";
  folder += info ? std::string(info->test_suite_name()) + "-" + info->name() : "none";
  return folder;
}

// A fresh folder "<test's folder>\<name>" below the working folder.
inline gen::DataTree FreshTree(const std::string& name) {
  const std::filesystem::path root = std::filesystem::path(FixtureFolder()) / name;
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  std::filesystem::create_directories(root, ec);
  return gen::DataTree(root);
}

inline std::string GamePath(const std::string& name, const std::string& rest) {
  return FixtureFolder() + "\\" + name + "\\" + rest;
}

inline std::string HostPath(const std::string& name, const std::string& rest) {
  return FixtureFolder() + "/" + name + "/" + rest;
}

inline bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Calls `visit` with every group of the model: a node's children are
// stacked first, then its own groups visited, the last stacked node next.
template <class Visit>
void ForEachGroup(const gen::WorldModel& world, Visit visit) {
  std::vector<const gen::WorldNodeModel*> stack{&world.root};
  while (!stack.empty()) {
    const gen::WorldNodeModel* node = stack.back();
    stack.pop_back();
    for (const gen::WorldNodeModel& child : node->children) stack.push_back(&child);
    for (const gen::WorldGroupModel& group : node->groups) visit(group);
  }
}

// Widens `box` to take in every corner of the group's triangles.
inline void WidenToGroup(BoundingBox& box, const gen::WorldModel& world, const gen::WorldGroupModel& group) {
  for (const gen::VertexModel& v : gen::GroupTriangles(world, group)) {
    box.mMin = Vec3(std::fmin(box.mMin.x, v.x), std::fmin(box.mMin.y, v.y), std::fmin(box.mMin.z, v.z));
    box.mMax = Vec3(std::fmax(box.mMax.x, v.x), std::fmax(box.mMax.y, v.y), std::fmax(box.mMax.z, v.z));
  }
}

// Whether the point lies in the box, its faces included.
inline bool Inside(const BoundingBox& box, const Vec3& p) {
  return p.x >= box.mMin.x && p.x <= box.mMax.x && p.y >= box.mMin.y && p.y <= box.mMax.y &&
         p.z >= box.mMin.z && p.z <= box.mMax.z;
}

// The model's first spot of the name, or null.
inline const gen::SpotModel* SpotNamed(const gen::WorldModel& world, const std::string& name) {
  for (const gen::SpotModel& spot : world.spots) {
    if (spot.name == name) return &spot;
  }
  return nullptr;
}

inline Vec3 At(const gen::SpotModel& spot) {
  return Vec3(spot.position[0], spot.position[1], spot.position[2]);
}

// The model's first path of the name, or null.
inline const gen::PathModel* PathNamed(const gen::WorldModel& world, const std::string& name) {
  for (const gen::PathModel& path : world.paths) {
    if (path.name == name) return &path;
  }
  return nullptr;
}

// The generated machine world of the game path ("levels\level5-bonk"), or null.
inline const gen::NamedWorld* MachineWorld(const char* gamePath) {
  static const std::vector<gen::NamedWorld> worlds = gen::RaceMachineWorlds();
  for (const gen::NamedWorld& world : worlds) {
    if (world.gamePath == gamePath) return &world;
  }
  return nullptr;
}

// A world written into the fresh folder `folder` as `name` ("level9") and
// loaded, with its collision, for casts.
struct LoadedWorld {
  LoadedWorld(const std::string& folder, const std::string& name, const gen::WorldModel& model)
      : world(rig.graphics.get()) {
    gen::DataTree tree = FreshTree(folder);
    EXPECT_TRUE(gen::WriteWorldFile(tree, name, model));
    world.mExitOnLoadFailure = false;
    EXPECT_TRUE(world.Load(GamePath(folder, name).c_str()));
    collision = std::make_unique<MeshCollision>(world);
  }
  // The height of the floor straight below the point (from 300 above) for
  // a sphere of `radius`, or far below when there is none.
  float FloorBelow(const Vec3& p, float radius = 1.0f) const {
    return collision->Cast(Vec3(p.x, p.y + 300.0f, p.z), Vec3(0.0f, -1.0f, 0.0f), radius).y - radius;
  }
  Rig rig;
  MeshWorld world;
  std::unique_ptr<MeshCollision> collision;
};

}  // namespace meshtest
