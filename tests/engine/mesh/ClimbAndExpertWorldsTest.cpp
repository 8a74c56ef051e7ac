// The Up and Expert race worlds hold what their machines read, placed so
// the machines work on the course: every vacuum tube's intake group has its
// outlet and aim spots, the outlet lies clear of the intake's reach and
// of the pop-out zone that restores the ball; the speed cylinder fires down a
// runway that ends in a brake. The hammer's own world marks an area that
// the Expert plaza covers, with the hammer standing in it; every bridge
// has two sections or more for its saw, and no saw's run meets any floor
// past its own bridge and the turn after it (it would shatter a ball
// there).

#include "MeshFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/Spot.h"
#include "engine/util/BoundingBox.h"
#include "tools/gen/RaceWorlds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using meshtest::At;
using meshtest::Inside;
using meshtest::MachineWorld;
using meshtest::SpotNamed;
using meshtest::StartsWith;

// The boxes of the groups of the model whose names begin with `prefix`.
std::map<std::string, std::vector<BoundingBox>> GroupBoxes(const gen::WorldModel& world,
                                                           const char* prefix) {
  std::map<std::string, std::vector<BoundingBox>> boxes;
  meshtest::ForEachGroup(world, [&](const gen::WorldGroupModel& group) {
    if (!StartsWith(group.name, prefix)) return;
    BoundingBox box;
    meshtest::WidenToGroup(box, world, group);
    boxes[group.name].push_back(box);
  });
  return boxes;
}

// The loaded collision of a race world, for casts.
meshtest::LoadedWorld Loaded(const gen::RaceWorld& race) {
  return meshtest::LoadedWorld("climb", std::string(race.gamePath).substr(7), race.world);
}

TEST(ClimbAndExpertWorlds, UpTubesAndTheCylinderHaveWhatTheyNeed) {
  const gen::RaceWorld race = gen::RaceWorlds().at(5);
  ASSERT_EQ(race.race, 6);
  const gen::WorldModel& world = race.world;
  const auto intakes = GroupBoxes(world, "VAC-IN");
  const auto popOuts = GroupBoxes(world, "E:VACPOPOUT");
  ASSERT_FALSE(intakes.empty());
  for (const auto& [name, boxes] : intakes) {
    SCOPED_TRACE(name);
    const std::string rest = name.substr(6);
    const gen::SpotModel* outlet = SpotNamed(world, "VAC-OUT" + rest);
    const gen::SpotModel* aim = SpotNamed(world, "VAC-VEC" + rest);
    ASSERT_NE(outlet, nullptr);
    ASSERT_NE(aim, nullptr);
    const BoundingBox& box = boxes.front();
    const Vec3 intake((box.mMin.x + box.mMax.x) * 0.5f, (box.mMin.y + box.mMax.y) * 0.5f,
                      (box.mMin.z + box.mMax.z) * 0.5f);
    const Vec3 out = At(*outlet);
    // Out of the intake's reach (30 across, 50 in height), so the ball
    // blown out is not sucked in again, and above the floor by more than
    // the ball's size then (radius 20).
    EXPECT_TRUE(std::hypot(out.x - intake.x, out.z - intake.z) > 30.0f ||
                std::fabs(out.y - intake.y) > 50.0f);
    const meshtest::LoadedWorld loaded = Loaded(race);
    EXPECT_GT(out.y - loaded.FloorBelow(out), 20.0f);
    // The way out crosses a pop-out zone within 200, from outside it.
    Vec3 d(aim->position[0] - out.x, aim->position[1] - out.y, aim->position[2] - out.z);
    Vec3Normalize(d);
    bool restored = false;
    for (const auto& [zone, zoneBoxes] : popOuts) {
      for (const BoundingBox& pop : zoneBoxes) {
        EXPECT_FALSE(Inside(pop, out)) << "the outlet lies in " << zone;
        for (float s = 0.0f; s < 200.0f; s += 5.0f) {
          restored = restored || Inside(pop, Vec3(out.x + d.x * s, out.y + d.y * s, out.z + d.z * s));
        }
      }
    }
    EXPECT_TRUE(restored);
  }
  // The cylinder at spot yaw 0 fires along +z: a railed runway of 1500 at
  // least lies ahead of it, ending in a braking strip.
  const gen::SpotModel* drum = SpotNamed(world, "SPEEDCYLINDER");
  ASSERT_NE(drum, nullptr);
  EXPECT_EQ(drum->rotation[1], 0.0f);
  const meshtest::LoadedWorld loaded = Loaded(race);
  const Vec3 centre = At(*drum);
  const float floor = loaded.FloorBelow(centre);
  for (float s = 0.0f; s < 1500.0f; s += 50.0f) {
    EXPECT_NEAR(loaded.FloorBelow(Vec3(centre.x, centre.y, centre.z + s)), floor, 1.0f) << s;
  }
  bool brakes = false;
  for (const auto& [name, boxes] : GroupBoxes(world, "E:TRAJECTORY")) {
    for (const BoundingBox& box : boxes) {
      brakes = brakes || (centre.x >= box.mMin.x && centre.x <= box.mMax.x && box.mMin.z > centre.z &&
                          box.mMin.z < centre.z + 3000.0f);
    }
  }
  EXPECT_TRUE(brakes);
}

TEST(ClimbAndExpertWorlds, TheHammerAreaIsThePlazaAndTheSawsRunClear) {
  const gen::RaceWorld race = gen::RaceWorlds().at(6);
  ASSERT_EQ(race.race, 7);
  const gen::WorldModel& world = race.world;
  const meshtest::LoadedWorld loaded = Loaded(race);

  // The hammer's area (world points in its own world) lies on the plaza at
  // the hammer's height, and the hammer stands in it.
  const gen::NamedWorld* bonk = MachineWorld("levels\\level5-bonk");
  ASSERT_NE(bonk, nullptr);
  const gen::SpotModel* hammer = SpotNamed(world, "BONK");
  ASSERT_NE(hammer, nullptr);
  ASSERT_NE(SpotNamed(bonk->world, "IMPACT"), nullptr);
  float lowX = 1e9f, highX = -1e9f, lowZ = 1e9f, highZ = -1e9f;
  for (int i = 1; i <= 4; ++i) {
    const gen::SpotModel* corner = SpotNamed(bonk->world, "HAMMERAREA" + std::to_string(i));
    ASSERT_NE(corner, nullptr) << i;
    const Vec3 p = At(*corner);
    lowX = std::fmin(lowX, p.x);
    highX = std::fmax(highX, p.x);
    lowZ = std::fmin(lowZ, p.z);
    highZ = std::fmax(highZ, p.z);
    EXPECT_NEAR(loaded.FloorBelow(Vec3(p.x, hammer->position[1], p.z)), hammer->position[1], 1.0f) << i;
  }
  EXPECT_GT(hammer->position[0], lowX);
  EXPECT_LT(hammer->position[0], highX);
  EXPECT_GT(hammer->position[2], lowZ);
  EXPECT_LT(hammer->position[2], highZ);
  const gen::SpotModel* safe = SpotNamed(bonk->world, "HAMMERSAFESMACK");
  ASSERT_NE(safe, nullptr);
  EXPECT_NEAR(loaded.FloorBelow(Vec3(safe->position[0], hammer->position[1], safe->position[2])),
              hammer->position[1], 1.0f);

  // Bridges: two sections or more each, no section on both.
  int sections[3] = {};
  for (const gen::SpotModel& spot : world.spots) {
    if (!StartsWith(spot.name, "BRIDGE")) continue;
    const bool one = spot.name.find('1') != std::string::npos;
    const bool two = spot.name.find('2') != std::string::npos;
    EXPECT_NE(one, two) << spot.name;
    sections[one ? 1 : 2] += 1;
  }
  EXPECT_GE(sections[1], 2);
  EXPECT_GE(sections[2], 2);

  // Each saw runs 5000 from its home (saw 1 toward -z, saw 2 toward +x).
  // Past its bridge and the turn away from it (1200 from home) no floor
  // lies within reach of its blade (a ball's radius plus 100), so it
  // breaks no ball on another part of the course.
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    const gen::SpotModel* saw = SpotNamed(world, "SAWBLADE" + std::to_string(n));
    ASSERT_NE(saw, nullptr);
    ASSERT_NE(SpotNamed(world, "SAW" + std::to_string(n) + "-BREAK"), nullptr);
    const Vec3 home = At(*saw);
    for (float s = 1200.0f; s <= 5000.0f; s += 25.0f) {
      const float x = n == 2 ? home.x + s : home.x;
      const float z = n == 1 ? home.z - s : home.z;
      EXPECT_LT(loaded.FloorBelow(Vec3(x, home.y + 126.0f, z), 30.0f), home.y - 126.0f) << s;
    }
  }

  // The judges, the bell and every trigger of the race's machines.
  for (const char* spot : {"JUDGE1", "BELL", "FAN1", "FANSLOW1", "FANSUPER1"}) {
    EXPECT_NE(SpotNamed(world, spot), nullptr) << spot;
  }
  for (const char* trigger : {"E:CALLHAMMER", "E:HAMMERCHASE", "E:ALERTSAW1", "E:ALERTSAW2",
                              "E:ACTIVATESAW1", "E:ACTIVATESAW2", "E:ALERTJUDGES", "E:SCORE",
                              "E:BELL"}) {
    EXPECT_FALSE(GroupBoxes(world, trigger).empty()) << trigger;
  }
}

}  // namespace
