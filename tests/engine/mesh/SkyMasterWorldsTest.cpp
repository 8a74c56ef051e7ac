// The Sky and Master race worlds hold what their boards and machines read:
// the Sky's sixteen cylinders standing flush with the floor when sunk, its
// zones, the one glass marker over the heat zone, the hatch's ball under
// the hatch with a path that leads off the course, the far cloudscape; the
// Master's gate of cylinders where the hammer's first swing lands, the
// hammer's area on its plaza, the launch point outside its strip under the
// jet, the blocks' closed paths, the two pieces over the gap the party
// bridge spans, the bumpers and the bubbles in the tar.

#include "MeshFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/util/BoundingBox.h"
#include "engine/util/Geometry.h"
#include "tools/gen/RaceWorlds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using meshtest::At;
using meshtest::MachineWorld;
using meshtest::PathNamed;
using meshtest::SpotNamed;
using meshtest::StartsWith;

// The boxes of the groups of the model whose names begin with `prefix`.
std::vector<BoundingBox> GroupBoxes(const gen::WorldModel& world, const char* prefix) {
  std::vector<BoundingBox> boxes;
  meshtest::ForEachGroup(world, [&](const gen::WorldGroupModel& group) {
    if (!StartsWith(group.name, prefix)) return;
    BoundingBox box;
    meshtest::WidenToGroup(box, world, group);
    boxes.push_back(box);
  });
  return boxes;
}

Vec3 Centre(const BoundingBox& box) {
  return Vec3((box.mMin.x + box.mMax.x) * 0.5f, (box.mMin.y + box.mMax.y) * 0.5f,
              (box.mMin.z + box.mMax.z) * 0.5f);
}

bool InPlan(const BoundingBox& box, const Vec3& p, float margin = 0.0f) {
  return p.x >= box.mMin.x - margin && p.x <= box.mMax.x + margin && p.z >= box.mMin.z - margin &&
         p.z <= box.mMax.z + margin;
}

std::vector<Vec3> SpotsStarting(const gen::WorldModel& world, const char* prefix) {
  std::vector<Vec3> found;
  for (const gen::SpotModel& spot : world.spots) {
    if (StartsWith(spot.name, prefix)) found.emplace_back(spot.position[0], spot.position[1], spot.position[2]);
  }
  return found;
}


TEST(SkyMasterWorlds, TheSkyFieldGlassAndHatchHaveWhatTheyNeed) {
  const gen::RaceWorld race = gen::RaceWorlds().at(10);
  ASSERT_EQ(race.race, 11);
  const gen::WorldModel& world = race.world;
  const meshtest::LoadedWorld loaded("skymaster", "level9", world);

  // Sixteen cylinders, one per grid slot, each 44 over the floor: sunk 45,
  // its top lies just under the floor.
  for (int n = 1; n <= 16; ++n) {
    const gen::SpotModel* spot = SpotNamed(world, "POPCYLINDER" + std::to_string(n));
    ASSERT_NE(spot, nullptr) << n;
    EXPECT_NEAR(loaded.FloorBelow(At(*spot)), spot->position[1] - 44.0f, 1.0f) << n;
  }
  EXPECT_EQ(SpotsStarting(world, "POPCYLINDER").size(), 16u);
  for (const char* zone : {"E:PEGS", "E:NOPEGS", "E:TRAPPOP", "E:HEATON", "E:HEATOFF"}) {
    EXPECT_EQ(GroupBoxes(world, zone).size(), 1u) << zone;
  }
  // One glass marker, over the course after the heat zone's start.
  const std::vector<BoundingBox> glass = GroupBoxes(world, "MAGNIFYER");
  ASSERT_EQ(glass.size(), 1u);
  const Vec3 glassAt = Centre(glass[0]);
  EXPECT_NEAR(loaded.FloorBelow(glassAt), glassAt.y - 230.0f, 1.0f);
  EXPECT_FALSE(GroupBoxes(world, "PILLAR").empty());

  // The hatch's ball comes out under the hatch; its path starts there,
  // runs in steps about as long as the ball rolls in a few updates, and
  // ends off the course, where the ball falls away.
  const gen::SpotModel* hatch = SpotNamed(world, "TRAPDOOR");
  const gen::SpotModel* ballSpot = SpotNamed(world, "FOLLOWBALLSPOT");
  ASSERT_NE(hatch, nullptr);
  ASSERT_NE(ballSpot, nullptr);
  EXPECT_LT(std::hypot(hatch->position[0] - ballSpot->position[0], hatch->position[2] - ballSpot->position[2]),
            60.0f);
  EXPECT_LT(ballSpot->position[1], hatch->position[1]);
  const gen::PathModel* path = PathNamed(world, "BallPath");
  ASSERT_NE(path, nullptr);
  ASSERT_GE(path->keys.size(), 10u);
  EXPECT_FLOAT_EQ(path->keys.front().x, ballSpot->position[0]);
  for (size_t k = 1; k < path->keys.size(); ++k) {
    EXPECT_LE(std::hypot(path->keys[k].x - path->keys[k - 1].x, path->keys[k].z - path->keys[k - 1].z), 40.0f);
  }
  const gen::VertexModel& end = path->keys.back();
  EXPECT_LT(loaded.FloorBelow(Vec3(end.x, end.y, end.z)), end.y - 500.0f);

  // The cloudscape lies far off below, along the race camera's view.
  const gen::SpotModel* clouds = SpotNamed(world, "CLOUDSCAPE");
  ASSERT_NE(clouds, nullptr);
  const Vec3 start = At(*SpotNamed(world, "START1-1"));
  EXPECT_LT(clouds->position[1], start.y - 2000.0f);

  // The cylinder templates have their tops at their origins; the hatch
  // lies from its hinge along -z.
  for (const char* name : {"levels\\level9-popcylinder1", "levels\\level9-popcylinder2"}) {
    const gen::NamedWorld* cylinder = MachineWorld(name);
    ASSERT_NE(cylinder, nullptr) << name;
    EXPECT_NEAR(cylinder->world.root.box[4], 0.0f, 0.01f) << name;
  }
  const gen::NamedWorld* lid = MachineWorld("levels\\level9-trapdoor");
  ASSERT_NE(lid, nullptr);
  EXPECT_NEAR(lid->world.root.box[5], 0.0f, 0.01f);
  EXPECT_LT(lid->world.root.box[2], -50.0f);
}

TEST(SkyMasterWorlds, TheMasterHammerGateLaunchAndPiecesHaveWhatTheyNeed) {
  const gen::RaceWorld race = gen::RaceWorlds().at(11);
  ASSERT_EQ(race.race, 12);
  const gen::WorldModel& world = race.world;
  const meshtest::LoadedWorld loaded("skymaster", "level10", world);

  // The hammer's first swing comes down 200 from it toward (+x, -z): the
  // gate's cylinders stand within 80 over the ground of that point, 39
  // over the floor.
  const gen::SpotModel* hammer = SpotNamed(world, "BONK");
  ASSERT_NE(hammer, nullptr);
  const float reach = 200.0f / std::sqrt(2.0f);
  const Vec3 impact(hammer->position[0] + reach, hammer->position[1], hammer->position[2] - reach);
  const std::vector<Vec3> cylinders = SpotsStarting(world, "POPCYLINDER");
  ASSERT_EQ(cylinders.size(), 3u);
  for (const Vec3& c : cylinders) {
    EXPECT_LE(FastDistance(static_cast<int32_t>(c.x - impact.x), static_cast<int32_t>(c.z - impact.z), 0, 0), 80);
    EXPECT_NEAR(loaded.FloorBelow(c), c.y - 39.0f, 1.0f);
  }
  // The hammer's area (world points of its own world) lies on this plaza.
  const gen::NamedWorld* bonk = MachineWorld("levels\\level5-bonk");
  ASSERT_NE(bonk, nullptr);
  for (int i = 1; i <= 4; ++i) {
    const gen::SpotModel* corner = SpotNamed(bonk->world, "HAMMERAREA" + std::to_string(i));
    ASSERT_NE(corner, nullptr);
    const Vec3 p(corner->position[0], hammer->position[1], corner->position[2]);
    EXPECT_NEAR(loaded.FloorBelow(p), hammer->position[1], 1.0f) << i;
  }
  EXPECT_NEAR(loaded.FloorBelow(At(*hammer)), hammer->position[1], 1.0f);

  // The launch point lies outside the strip that sends the ball there,
  // with a jet straight above it.
  const gen::SpotModel* launch = SpotNamed(world, "LAUNCHPOINT");
  ASSERT_NE(launch, nullptr);
  ASSERT_NE(SpotNamed(world, "EXPLODEHELPER"), nullptr);
  const std::vector<BoundingBox> strips = GroupBoxes(world, "E:LAUNCH");
  ASSERT_FALSE(strips.empty());
  for (const BoundingBox& strip : strips) EXPECT_FALSE(InPlan(strip, At(*launch), 30.0f));
  bool jet = false;
  for (const BoundingBox& box : GroupBoxes(world, "E:TRAJECTORY")) {
    jet = jet || (InPlan(box, At(*launch)) && box.mMin.y > launch->position[1] + 200.0f);
  }
  EXPECT_TRUE(jet);

  // The blocks trot on closed paths.
  for (const char* name : {"DAWGPATH1", "DAWGPATH2"}) {
    const gen::PathModel* path = PathNamed(world, name);
    ASSERT_NE(path, nullptr) << name;
    EXPECT_FLOAT_EQ(path->keys.front().x, path->keys.back().x) << name;
    EXPECT_FLOAT_EQ(path->keys.front().z, path->keys.back().z) << name;
  }

  // The two pieces side by side over a gap, piece 1 on the +x side; the
  // party bridge spans the same gap just under them.
  const gen::SpotModel* one = SpotNamed(world, "BBRIDGE1");
  const gen::SpotModel* two = SpotNamed(world, "BBRIDGE2");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_GT(one->position[0], two->position[0]);
  EXPECT_LT(loaded.FloorBelow(At(*one)), one->position[1] - 500.0f);
  const gen::NamedWorld* party = MachineWorld("Levels\\Level10-2PBridge");
  ASSERT_NE(party, nullptr);
  const float* deck = party->world.root.box;  // min x y z, max x y z
  for (const gen::SpotModel* piece : {one, two}) {
    EXPECT_GT(piece->position[0], deck[0]);
    EXPECT_LT(piece->position[0], deck[3]);
    EXPECT_GT(piece->position[2], deck[2]);
    EXPECT_LT(piece->position[2], deck[5]);
    EXPECT_NEAR(deck[4], piece->position[1] - 1.0f, 0.01f);
  }

  for (int n = 1; n <= 4; ++n) EXPECT_EQ(GroupBoxes(world, ("N:BUMPER" + std::to_string(n)).c_str()).size(), 1u);
  const std::vector<BoundingBox> tar = GroupBoxes(world, "N:TARPIT");
  ASSERT_EQ(tar.size(), 1u);
  const std::vector<BoundingBox> bubbles = GroupBoxes(world, "TarBubble");
  ASSERT_EQ(bubbles.size(), 3u);
  for (const BoundingBox& bubble : bubbles) EXPECT_TRUE(InPlan(tar[0], Centre(bubble)));
}

}  // namespace
