// The generated arena worlds hold what the arena boards read: loaded
// through the game's own reader, every arena has the four start spots on
// solid floor, spawn platforms high enough to sink with a safe spot on
// each, the limit slab well below every floor, the camera's look-at spot,
// floors at y >= 0 round the origin, the arena's plain colour before its
// board tile among the materials, stands round it, and its own groups; the
// shared platform mesh has its exact contact group and nothing below its
// ray's start.
#include "MeshFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/Spot.h"
#include "tools/gen/ArenaKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

const std::set<std::string> kBoardTiles = {
    "pinkchecker.bmp",   "bluechecker.bmp",        "bluebrick.png",
    "greenchecker.bmp",  "greenbrick.png",         "yelllowchecker.png",
    "greyoutlinechecker.png", "redchecker.bmp",    "redbrick.png",
    "orangechecker.bmp", "orangebrick.png",        "brightgreenchecker.bmp",
    "brightgreenbrick.png", "toobchecker.png",     "toobbrick.png",
    "skychecker.png",    "purplechecker.bmp",      "purplebrick.png",
    "brownbrick.png"};

using meshtest::StartsWith;

// The groups in the order the game collects materials: children first,
// then the node's own groups.
void GroupsInOrder(const gen::WorldNodeModel& node, std::vector<const gen::WorldGroupModel*>& out) {
  for (const gen::WorldNodeModel& child : node.children) GroupsInOrder(child, out);
  for (const gen::WorldGroupModel& group : node.groups) out.push_back(&group);
}

// The corners of every triangle of the solid groups one can roll on.
std::vector<gen::VertexModel> FloorCorners(const gen::WorldModel& world) {
  std::vector<const gen::WorldGroupModel*> groups;
  GroupsInOrder(world.root, groups);
  std::vector<gen::VertexModel> corners;
  for (const gen::WorldGroupModel* group : groups) {
    if (StartsWith(group->name, "E:") || StartsWith(group->name, "T:") ||
        group->name.find("(NOCOLLIDE)") != std::string::npos) {
      continue;
    }
    for (const gen::VertexModel& v : gen::GroupTriangles(world, *group)) {
      if (v.ny > 0.5f) corners.push_back(v);
    }
  }
  return corners;
}

TEST(ArenaWorlds, EveryArenaWorldHoldsTheArenaContract) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("arenas");
  const std::vector<gen::ArenaWorld> arenas = gen::ArenaWorlds();
  ASSERT_EQ(arenas.size(), 12u);
  for (const gen::ArenaWorld& arena : arenas) {
    SCOPED_TRACE(arena.gamePath);
    const std::string name = std::string(arena.gamePath).substr(7);  // after "levels\"
    ASSERT_TRUE(gen::WriteWorldFile(tree, name, arena.world));
    MeshWorld world(rig.graphics.get());
    world.mExitOnLoadFailure = false;
    ASSERT_TRUE(world.Load(meshtest::GamePath("arenas", name).c_str()));
    MeshCollision collision(world);
    auto groundBelow = [&](const Vec3& p) {
      return collision.Cast(p, Vec3(0.0f, -1.0f, 0.0f), 1.0f);
    };

    std::set<std::string> starts;
    std::vector<Vec3> platforms, safeSpots;
    int stands = 0;
    bool lookAt = false;
    const PointerList& spots = world.Level()->mSpots;
    // The Wobbly arena's tilting tiles (300 square, their tops at their
    // spots) are floor a ball may start on.
    std::vector<Vec3> tiles;
    for (int i = 0; i < spots.Count(); ++i) {
      const Spot* spot = static_cast<const Spot*>(spots.At(i));
      if (arena.arena == 10 && StartsWith(spot->mName.Text(), "WOBBLY1")) tiles.push_back(spot->mPosition);
    }
    auto onTile = [&](const Vec3& p) {
      return std::any_of(tiles.begin(), tiles.end(), [&](const Vec3& t) {
        return std::fabs(p.x - t.x) < 140.0f && std::fabs(p.z - t.z) < 140.0f && std::fabs(p.y - t.y) < 1.0f;
      });
    };
    for (int i = 0; i < spots.Count(); ++i) {
      const Spot* spot = static_cast<const Spot*>(spots.At(i));
      const std::string spotName = spot->mName.Text();
      const Vec3& p = spot->mPosition;
      if (StartsWith(spotName, "START")) {
        starts.insert(spotName);
        const Vec3 hit = groundBelow(Vec3(p.x, p.y + 60.0f, p.z));
        EXPECT_TRUE(std::fabs(hit.y - (p.y + 1.0f)) < 2.0f || onTile(p)) << spotName << " stands on the floor";
      }
      if (StartsWith(spotName, "PLATFORM")) platforms.push_back(p);
      if (StartsWith(spotName, "SAFESPOT") || StartsWith(spotName, "SAFEPOS")) safeSpots.push_back(p);
      if (StartsWith(spotName, "STANDS")) ++stands;
      if (spotName == "CAMERALOOKAT") lookAt = true;
    }
    EXPECT_EQ(starts, (std::set<std::string>{"START1-1", "START2-1", "START2-2", "START2-3", "START2-4"}));
    EXPECT_TRUE(lookAt);
    EXPECT_GE(stands, 1);
    // Platforms high enough to sink, over floor, each carrying a safe spot;
    // every safe spot lies on a platform's top.
    EXPECT_GE(platforms.size(), 2u);
    for (const Vec3& p : platforms) {
      EXPECT_GT(p.y, 75.0f);
      const Vec3 floor = groundBelow(Vec3(p.x, p.y - 15.0f, p.z));
      EXPECT_GT(p.y - floor.y, 100.0f) << "the platform at " << p.x << " " << p.z << " sinks";
      EXPECT_LT(p.y - floor.y, 1000.0f) << "over floor";
    }
    for (const Vec3& s : safeSpots) {
      const bool onPlatform = std::any_of(platforms.begin(), platforms.end(), [&](const Vec3& p) {
        return std::hypot(s.x - p.x, s.z - p.z) < 1.0f && s.y > p.y + gen::Arena::kPlatformTop &&
               s.y < p.y + gen::Arena::kPlatformTop + 20.0f;
      });
      EXPECT_TRUE(onPlatform) << "safe spot at " << s.x << " " << s.y << " " << s.z;
    }

    // Floors at y >= 0, spread round the origin, and far above the limit.
    const std::vector<gen::VertexModel> floor = FloorCorners(arena.world);
    ASSERT_FALSE(floor.empty());
    float lowest = 1e9f, sumX = 0.0f, sumZ = 0.0f;
    float floorMin[2] = {1e9f, 1e9f}, floorMax[2] = {-1e9f, -1e9f};
    for (const gen::VertexModel& v : floor) {
      lowest = std::min(lowest, v.y);
      sumX += v.x;
      sumZ += v.z;
      floorMin[0] = std::min(floorMin[0], v.x);
      floorMin[1] = std::min(floorMin[1], v.z);
      floorMax[0] = std::max(floorMax[0], v.x);
      floorMax[1] = std::max(floorMax[1], v.z);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(std::hypot(sumX / floor.size(), sumZ / floor.size()), 150.0f);
    std::set<std::string> groups;
    std::vector<const gen::WorldGroupModel*> ordered;
    GroupsInOrder(arena.world.root, ordered);
    for (const gen::WorldGroupModel* g : ordered) groups.insert(g->name);
    EXPECT_EQ(groups.count("E:LIMIT"), 1u);
    for (const gen::WorldGroupModel* g : ordered) {
      if (g->name != "E:LIMIT") continue;
      // Two ball diameters below every floor, or (a limit behind a wall
      // that sideways gravity pulls onto) a ball diameter beyond every
      // floor: no rolling ball touches it.
      for (const gen::VertexModel& v : gen::GroupTriangles(arena.world, *g)) {
        const bool beyond = v.x < floorMin[0] - 52.0f || v.x > floorMax[0] + 52.0f ||
                            v.z < floorMin[1] - 52.0f || v.z > floorMax[1] + 52.0f;
        EXPECT_TRUE(v.y < lowest - 104.0f || beyond) << v.x << " " << v.y << " " << v.z;
      }
    }

    // The plain colour comes before the first textured material, which is
    // a board tile.
    bool plain = false;
    std::string firstTexture;
    for (const gen::WorldGroupModel* g : ordered) {
      if (g->material.hasTexture == 0) {
        plain = true;
        continue;
      }
      firstTexture = g->material.texture;
      break;
    }
    EXPECT_TRUE(plain);
    EXPECT_EQ(kBoardTiles.count(firstTexture), 1u) << firstTexture;

    // The arenas' own groups and spots.
    if (arena.arena == 2 || arena.arena == 9) {
      const int bumpers = arena.arena == 2 ? 4 : 5;
      for (int k = 1; k <= bumpers; ++k) EXPECT_EQ(groups.count("N:BUMPER" + std::to_string(k)), 1u) << k;
      EXPECT_EQ(groups.count("N:BUMPER" + std::to_string(bumpers + 1)), 0u);
    }
    if (arena.arena == 12) {
      bool found = false;
      const Vec3 launch = world.FindSpot("LAUNCHPOINT", &found);
      EXPECT_TRUE(found);
      EXPECT_GE(groups.count("E:LAUNCH"), 1u);
      // The launch point lies clear of the pads (a ball put there does not
      // touch one again).
      for (const gen::WorldGroupModel* g : ordered) {
        if (!StartsWith(g->name, "E:LAUNCH")) continue;
        for (const gen::VertexModel& v : gen::GroupTriangles(arena.world, *g)) {
          EXPECT_GT(std::hypot(v.x - launch.x, v.z - launch.z), 100.0f);
        }
      }
    }
  }
}

TEST(ArenaWorlds, TheSpawnPlatformMeshSinksOnItsOwnRay) {
  const gen::WorldModel platform = gen::MakeSpawnPlatformWorld();
  std::vector<const gen::WorldGroupModel*> groups;
  GroupsInOrder(platform.root, groups);
  bool contact = false;
  float top = -1e9f;
  for (const gen::WorldGroupModel* g : groups) {
    if (g->name == "N:SINKPLATFORM") contact = true;
    if (g->name.find("(NOCOLLIDE)") != std::string::npos) continue;
    for (const gen::VertexModel& v : gen::GroupTriangles(platform, *g)) {
      EXPECT_GT(v.y, -15.0f) << g->name;
      top = std::max(top, v.y);
    }
  }
  EXPECT_TRUE(contact);
  EXPECT_EQ(top, gen::Arena::kPlatformTop);
}

}  // namespace
