// The Odd, Toob and Wobbly race worlds hold what their boards and machines
// read: the Odd world's zones with their teleport targets outside them, its
// sideways limits and tagged safe spots, the lifter under its release zone;
// the Toob world's paths (the blockdawgs' closed), its bumpers and branch
// exits; and the machine worlds' contact groups, with the wavy floor laid
// out on the grid its rows move.

#include "MeshFixture.h"

#include "engine/util/BoundingBox.h"
#include "engine/util/Vec3.h"
#include "tools/gen/RaceWorlds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using meshtest::Inside;
using meshtest::PathNamed;
using meshtest::StartsWith;

// Every group of the model by name, with the box of its triangles.
std::map<std::string, BoundingBox> Groups(const gen::WorldModel& world) {
  std::map<std::string, BoundingBox> boxes;
  meshtest::ForEachGroup(world, [&](const gen::WorldGroupModel& group) {
    meshtest::WidenToGroup(boxes[group.name], world, group);
  });
  return boxes;
}

std::vector<Vec3> SpotsNamed(const gen::WorldModel& world, const std::string& prefix) {
  std::vector<Vec3> found;
  for (const gen::SpotModel& spot : world.spots) {
    if (StartsWith(spot.name, prefix)) {
      found.emplace_back(spot.position[0], spot.position[1], spot.position[2]);
    }
  }
  return found;
}

bool InsidePlan(const BoundingBox& box, const Vec3& p) {
  return p.x >= box.mMin.x && p.x <= box.mMax.x && p.z >= box.mMin.z && p.z <= box.mMax.z;
}

gen::RaceWorld Race(int number) { return gen::RaceWorlds().at(static_cast<size_t>(number - 1)); }

TEST(OddToobWobblyWorlds, TheOddZonesSendTheBallOutOfThemselves) {
  const gen::WorldModel world = Race(8).world;
  const auto groups = Groups(world);
  for (const char* name :
       {"E:GRAVITY<TYPE>X</TYPE>", "E:GRAVITY<TYPE>Z</TYPE>", "E:GRAVITY<TYPE>NORMAL</TYPE>",
        "E:LIMITX", "E:LIMITZ", "E:LIMITPIPE1", "E:LIMITPIPE2", "E:SWALLOW", "E:GROWSOUND",
        "E:GROW", "E:DROPLIFT"}) {
    EXPECT_EQ(groups.count(name), 1u) << name;
  }
  // A teleport's target inside its own zone would send the ball again on
  // every update it stays there.
  struct Teleport {
    const char* zone;
    const char* target;
  } teleports[] = {{"N:JUMPFIRST", "JUMPPIPE1"}, {"N:JUMPSECOND", "JUMPPIPE2"},
                   {"E:SHRINK", "SHRINKCENTER"}, {"E:PIPERANDOM", "PIPERANDOM1"},
                   {"E:PIPERANDOM", "PIPERANDOM2"}};
  for (const Teleport& t : teleports) {
    SCOPED_TRACE(t.target);
    ASSERT_EQ(groups.count(t.zone), 1u);
    const std::vector<Vec3> targets = SpotsNamed(world, t.target);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_FALSE(Inside(groups.at(t.zone), targets[0]));
  }
  for (const char* spot : {"LAUNCH01", "LAUNCH02", "LAUNCH03", "CHROMESHADOW"}) {
    EXPECT_EQ(SpotsNamed(world, spot).size(), 1u) << spot;
  }
  // The lifter rests under its release.
  const std::vector<Vec3> lifter = SpotsNamed(world, "LIFTER");
  ASSERT_EQ(lifter.size(), 1u);
  EXPECT_TRUE(InsidePlan(groups.at("E:DROPLIFT"), lifter[0]));
  // Each wall ride has its own safe spots, off the limits behind the wall.
  for (const char* tag : {"X", "Z"}) {
    SCOPED_TRACE(tag);
    const std::vector<Vec3> spots = SpotsNamed(world, std::string("SAFESPOT[") + tag + "]");
    EXPECT_GE(spots.size(), 2u);
    for (const Vec3& p : spots) EXPECT_FALSE(Inside(groups.at(std::string("E:LIMIT") + tag), p));
  }
}

TEST(OddToobWobblyWorlds, TheToobPathsLoopAndItsBranchesHaveExits) {
  const gen::WorldModel world = Race(9).world;
  const auto groups = Groups(world);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(groups.count("N:BUMPER" + std::to_string(k)), 1u) << k;
  for (const char* name : {"SAWPATH", "SMALLSAWPATH"}) {
    const gen::PathModel* path = PathNamed(world, name);
    ASSERT_NE(path, nullptr) << name;
    EXPECT_GE(path->keys.size(), 2u) << name;
  }
  // A blockdawg's parameter wraps at the last key: its path must close.
  for (const char* name : {"DAWGPATH1", "DAWGPATH2", "DAWGPATH3"}) {
    SCOPED_TRACE(name);
    const gen::PathModel* path = PathNamed(world, name);
    ASSERT_NE(path, nullptr);
    ASSERT_GE(path->keys.size(), 3u);
    EXPECT_NEAR(path->keys.front().x, path->keys.back().x, 0.01f);
    EXPECT_NEAR(path->keys.front().z, path->keys.back().z, 0.01f);
  }
  int branches = 0;
  for (const auto& [name, box] : groups) {
    if (!StartsWith(name, "E:BRANCH")) continue;
    SCOPED_TRACE(name);
    ++branches;
    const std::string base = name.substr(2);
    const std::vector<Vec3> exits = SpotsNamed(world, base + "-POS");
    EXPECT_EQ(SpotsNamed(world, base + "-VECTOR").size(), exits.size());
    EXPECT_FALSE(exits.empty());
    for (const Vec3& p : exits) EXPECT_FALSE(Inside(box, p));
  }
  EXPECT_EQ(branches, 2);
  // The small saw is alerted once the ball is on its panel.
  const std::vector<Vec3> panel = SpotsNamed(world, "FALLOUT1");
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_TRUE(InsidePlan(groups.at("E:ALERTSAW2"), panel[0]));
}

TEST(OddToobWobblyWorlds, MachineWorldsHaveTheirContactGroupsAndTheWaveItsGrid) {
  std::map<std::string, gen::WorldModel> machines;
  for (const gen::NamedWorld& named : gen::RaceMachineWorlds()) machines[named.gamePath] = named.world;
  struct Need {
    const char* world;
    const char* group;
  } needs[] = {{"Levels\\Level8-Spinny", "N:SPINNY"},  {"Levels\\Level8-Saw", "N:SAWTEETH"},
               {"Levels\\Level8-Fallout", "PANEL"},     {"Levels\\Level8-Blockdawg1", "DAWG"},
               {"Levels\\Level8-Blockdawg2", "DAWG"},   {"Levels\\Level7-Wavy1", "N:WAVY"}};
  for (const Need& need : needs) {
    ASSERT_EQ(machines.count(need.world), 1u) << need.world;
    EXPECT_EQ(Groups(machines.at(need.world)).count(need.group), 1u) << need.world;
  }
  for (int n = 1; n <= 7; ++n) {
    const std::string name = "Levels\\Level7-Wobbly" + std::to_string(n);
    ASSERT_EQ(machines.count(name), 1u) << name;
    EXPECT_EQ(Groups(machines.at(name)).count("N:SQUAREWOBBLY"), 1u) << name;
  }
  // The wave moves rows 25 apart along -z: every vertex of the floor lies
  // on a row, on the surface (y 0) or the underside (y -25), within x
  // +-2000; the first row at z 0.
  const gen::WorldModel& wavy = machines.at("Levels\\Level7-Wavy1");
  std::set<int> rows;
  for (const gen::VertexModel& v : wavy.pool) {
    const float row = -v.z / 25.0f;
    EXPECT_NEAR(row, std::round(row), 1e-4f);
    EXPECT_TRUE(v.y == 0.0f || v.y == -25.0f) << v.y;
    EXPECT_LE(std::fabs(v.x), 2000.0f);
    rows.insert(static_cast<int>(std::round(row)));
  }
  EXPECT_EQ(*rows.begin(), 0);
  EXPECT_EQ(*rows.rbegin(), 28);
  // The Wobbly world places all seven tiles and the floor, its yaw 0 (the
  // floor keeps the placement's turn for good).
  const gen::WorldModel world = Race(10).world;
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(SpotsNamed(world, "WOBBLY" + std::to_string(n)).size(), 1u) << n;
  }
  bool wavySpot = false;
  for (const gen::SpotModel& spot : world.spots) {
    if (spot.name != "WAVY1") continue;
    wavySpot = true;
    EXPECT_EQ(spot.rotation[1], 0.0f);
  }
  EXPECT_TRUE(wavySpot);
}

}  // namespace
