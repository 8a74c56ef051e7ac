// The generated race worlds hold what the race boards read: loaded through
// the game's own reader, every world has its start spots on solid floor,
// safe spots along the way, the goal, the limit slabs out of reach of a
// rolling ball and a camera locus short enough for the race's time at a
// steady roll; race 2 has its eight bumpers; and the base trigger groups
// and spots appear somewhere among the twelve.
#include "MeshFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/Path.h"
#include "engine/mesh/Spot.h"
#include "tools/gen/RaceDataGen.h"
#include "tools/gen/RaceWorlds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// The steady speed of a player ball pushed straight on: the push (0.12 x
// the ball's push strength 1.05 per update) brings it to its speed limit of
// 5 units per update within about 40 updates, and the body's damping (1 -
// friction 0.555 x step 0.01) takes a little off every update after the
// limit is applied. 88 updates a second.
constexpr float kSteadySpeed = 5.0f * (1.0f - 0.555f * 0.01f) * 88.0f;  // units per second

// The race's TIME in seconds from the generated racedata.xml.
float RaceTime(const std::string& key) {
  const std::string xml = gen::RaceDataXml();
  const size_t race = xml.find("<" + key + ">");
  const size_t time = xml.find("<TIME>", race);
  if (race == std::string::npos || time == std::string::npos) return 0.0f;
  return static_cast<float>(std::atof(xml.c_str() + time + 6));
}

void GroupNames(MeshWorld& node, std::set<std::string>& names) {
  for (int i = 0; i < node.ChildCount(); ++i) GroupNames(*node.Child(i), names);
  if (node.mData == nullptr) return;
  for (int g = 0; g < node.mData->GroupCount(); ++g) names.insert(node.mData->Group(g)->mName.Text());
}

using meshtest::StartsWith;

// Floor points of the model: points spread over every upward face of a
// solid group.
std::vector<gen::VertexModel> FloorPoints(const gen::WorldModel& world) {
  std::vector<gen::VertexModel> points;
  meshtest::ForEachGroup(world, [&](const gen::WorldGroupModel& group) {
    if (StartsWith(group.name, "E:") || group.name.find("(NOCOLLIDE)") != std::string::npos) {
      return;
    }
    // Corners and inner points of each upward triangle.
    const std::vector<gen::VertexModel> corners = gen::GroupTriangles(world, group);
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
      if (corners[i].ny < 0.9f) continue;
      for (int a = 0; a <= 4; ++a) {
        for (int b = 0; a + b <= 4; ++b) {
          const float u = a / 4.0f, v = b / 4.0f, w = 1.0f - u - v;
          gen::VertexModel p;
          p.x = corners[i].x * u + corners[i + 1].x * v + corners[i + 2].x * w;
          p.y = corners[i].y * u + corners[i + 1].y * v + corners[i + 2].y * w;
          p.z = corners[i].z * u + corners[i + 1].z * v + corners[i + 2].z * w;
          points.push_back(p);
        }
      }
    }
  });
  return points;
}

// The upward faces of the limit slabs, three corners each.
std::vector<gen::VertexModel> LimitTops(const gen::WorldModel& world) {
  std::vector<gen::VertexModel> corners;
  meshtest::ForEachGroup(world, [&](const gen::WorldGroupModel& group) {
    if (group.name != "E:LIMIT") return;
    const std::vector<gen::VertexModel> all = gen::GroupTriangles(world, group);
    for (size_t i = 0; i + 2 < all.size(); i += 3) {
      if (all[i].ny < 0.9f) continue;
      corners.insert(corners.end(), all.begin() + static_cast<long>(i),
                     all.begin() + static_cast<long>(i) + 3);
    }
  });
  return corners;
}

bool InsideInPlan(const gen::VertexModel& p, const gen::VertexModel* t) {
  auto side = [&](const gen::VertexModel& a, const gen::VertexModel& b) {
    return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
  };
  const float d0 = side(t[0], t[1]);
  const float d1 = side(t[1], t[2]);
  const float d2 = side(t[2], t[0]);
  return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

TEST(RaceWorlds, EveryRaceWorldHoldsTheBoardContract) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("races");
  std::vector<gen::RaceWorld> races = gen::RaceWorlds();
  ASSERT_EQ(races.size(), 12u);
  for (const gen::RaceWorld& race : races) {
    SCOPED_TRACE(race.gamePath);
    const std::string name = std::string(race.gamePath).substr(7);  // after "levels\"
    ASSERT_TRUE(gen::WriteWorldFile(tree, name, race.world));
    MeshWorld world(rig.graphics.get());
    world.mExitOnLoadFailure = false;
    ASSERT_TRUE(world.Load(meshtest::GamePath("races", name).c_str()));

    std::set<std::string> groups;
    GroupNames(world, groups);
    EXPECT_EQ(groups.count("N:GOAL"), 1u);
    EXPECT_EQ(groups.count("E:LIMIT"), 1u);
    Path* locus = world.FindPath("CAMERALOCUS");
    ASSERT_NE(locus, nullptr);
    EXPECT_GE(locus->KeyCount(), 10);

    // Start, safe and placed spots stand on solid floor: a thin cast from
    // above each one meets the floor at the spot's height. A safe spot for
    // sideways gravity ("[X]", "[Z]") stands on a wall, the floor of that
    // gravity; a machine that is itself the floor (a disc, a panel, a tile,
    // the wavy strip, a lifter, a bridge, a wheel, a door) stands over its
    // own pit, and those that stand beside the track, hang over it or sit
    // below its end (a mace, a catapult, a windmill) stand on no floor, nor
    // do cylinders that stand out of the floor from below, the pieces over
    // a gap, the hatch's ball under its floor and the far cloudscape; a
    // teleport's target is the ball's centre, a little above the floor.
    MeshCollision collision(world);
    int safeSpots = 0;
    std::set<std::string> starts;
    const PointerList& spots = world.Level()->mSpots;
    for (int i = 0; i < spots.Count(); ++i) {
      const Spot* spot = static_cast<const Spot*>(spots.At(i));
      const std::string spotName = spot->mName.Text();
      if (StartsWith(spotName, "SAFESPOT")) ++safeSpots;
      if (StartsWith(spotName, "START")) starts.insert(spotName);
      if (StartsWith(spotName, "FLAG") || StartsWith(spotName, "SMALLFLAG") ||
          StartsWith(spotName, "SIGN")) {
        continue;
      }
      bool onMachine = false;
      // Spots on machines, and machines that hang, float or span a gap.
      for (const char* machine :
           {"SPINNY", "FALLOUT", "WOBBLY", "WAVY", "LIFTER", "BRIDGE", "WATERWHEEL", "SWIRL",
            "CATAPULT", "MACE", "DRAWBRIDGE", "WINDMILL", "TRAPDOOR", "CHOMPER", "TURRET",
            "SPEEDCYLINDER", "VAC-OUT", "VAC-VEC", "FAN", "BELL", "JUDGE", "SAW1-BREAK",
            "SAW2-BREAK", "POPCYLINDER", "BBRIDGE", "FOLLOWBALLSPOT", "CLOUDSCAPE"}) {
        onMachine = onMachine || StartsWith(spotName, machine);
      }
      if (onMachine) continue;
      const Vec3& p = spot->mPosition;
      // Where a teleport puts the ball's centre: a floor lies a little below.
      bool target = false;
      for (const char* teleport : {"JUMPPIPE", "SHRINKCENTER", "PIPERANDOM", "LAUNCHPOINT"}) {
        target = target || StartsWith(spotName, teleport);
      }
      if (target) {
        const Vec3 hit = collision.Cast(Vec3(p.x, p.y + 1.0f, p.z), Vec3(0.0f, -1.0f, 0.0f), 1.0f);
        EXPECT_LE(hit.y, p.y) << spotName << " #" << i;
        EXPECT_GE(hit.y, p.y - 60.0f) << spotName << " #" << i;
        continue;
      }
      if (spotName.find("[X]") != std::string::npos) {
        const Vec3 hit = collision.Cast(Vec3(p.x + 60.0f, p.y, p.z), Vec3(-1.0f, 0.0f, 0.0f), 1.0f);
        EXPECT_NEAR(hit.x, p.x + 1.0f, 2.0f) << spotName << " #" << i;
        continue;
      }
      if (spotName.find("[Z]") != std::string::npos) {
        const Vec3 hit = collision.Cast(Vec3(p.x, p.y, p.z - 60.0f), Vec3(0.0f, 0.0f, 1.0f), 1.0f);
        EXPECT_NEAR(hit.z, p.z - 1.0f, 2.0f) << spotName << " #" << i;
        continue;
      }
      const Vec3 hit = collision.Cast(Vec3(p.x, p.y + 60.0f, p.z), Vec3(0.0f, -1.0f, 0.0f), 1.0f);
      EXPECT_NEAR(hit.y, p.y + 1.0f, 2.0f) << spotName << " #" << i;
    }
    EXPECT_EQ(starts, (std::set<std::string>{"START1-1", "START2-1", "START2-2"}));
    // One safe spot at least every 450 units of the course, roughly.
    float locusLength = 0.0f;
    const std::vector<gen::VertexModel>& keys = race.world.paths.at(0).keys;
    for (size_t k = 1; k < keys.size(); ++k) {
      locusLength += std::hypot(keys[k].x - keys[k - 1].x, keys[k].z - keys[k - 1].z);
    }
    EXPECT_GE(safeSpots, static_cast<int>(locusLength / 600.0f));

    // A steady roll along the locus takes at most half the race's time.
    const float seconds = locusLength / kSteadySpeed;
    EXPECT_LE(seconds, RaceTime(race.raceKey) * 0.5f) << locusLength << " units";

    // No floor lies within two ball diameters above a limit slab: a ball
    // that rolls never touches one.
    const std::vector<gen::VertexModel> tops = LimitTops(race.world);
    int exposed = 0;
    for (const gen::VertexModel& p : FloorPoints(race.world)) {
      for (size_t t = 0; t < tops.size(); t += 3) {
        const float above = p.y - tops[t].y;
        if (above > -1.0f && above < 104.0f && InsideInPlan(p, &tops[t]) && exposed++ == 0) {
          ADD_FAILURE() << "floor at " << p.x << " " << p.y << " " << p.z << ", " << above
                        << " above a limit slab";
        }
      }
    }
    EXPECT_EQ(exposed, 0);
  }
}

TEST(RaceWorlds, BumpersAndBaseTriggersAreSpreadOverTheTwelve) {
  std::set<std::string> groups;
  std::set<std::string> spots;
  std::set<std::string> switchTags;  // "(A" of "E:SAFESWITCH(A)"
  std::set<std::string> spotTags;    // "(A" of "SAFESPOT(A)"
  std::set<int> unlockRaces;
  for (const gen::RaceWorld& race : gen::RaceWorlds()) {
    std::set<std::string> own;
    std::vector<const gen::WorldNodeModel*> stack{&race.world.root};
    while (!stack.empty()) {
      const gen::WorldNodeModel* node = stack.back();
      stack.pop_back();
      for (const gen::WorldNodeModel& child : node->children) stack.push_back(&child);
      for (const gen::WorldGroupModel& group : node->groups) own.insert(group.name);
    }
    if (race.race == 2) {
      for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(own.count("N:BUMPER" + std::to_string(k)), 1u) << k;
      }
    }
    groups.insert(own.begin(), own.end());
    for (const gen::SpotModel& spot : race.world.spots) {
      spots.insert(spot.name);
      if (spot.name == "SECRETUNLOCK") unlockRaces.insert(race.race);
      if (StartsWith(spot.name, "SAFESPOT(")) spotTags.insert(spot.name.substr(8, 2));
    }
    for (const std::string& name : own) {
      if (StartsWith(name, "E:SAFESWITCH(")) switchTags.insert(name.substr(12, 2));
    }
  }
  EXPECT_EQ(unlockRaces, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
  for (const char* spot : {"SECRET", "MOUSETRAP", "FLAG", "SMALLFLAG", "SIGN", "SIGN-TARPIT"}) {
    EXPECT_EQ(spots.count(spot), 1u) << spot;
  }
  auto anyGroup = [&](const char* prefix, const char* inside = "") {
    for (const std::string& name : groups) {
      if (StartsWith(name, prefix) && name.find(inside) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(anyGroup("E:JUMP"));
  EXPECT_TRUE(anyGroup("N:TARPIT"));
  EXPECT_TRUE(anyGroup("N:NOCONTROL"));
  EXPECT_TRUE(anyGroup("E:ACTION<ONCE>TRUE</ONCE><SCORE>"));
  EXPECT_TRUE(anyGroup("E:TRAJECTORY<X>", "<Y>"));
  // No launcher throws along the diagonal the UP and DOWN keys push on: a
  // push there has x = -z, the ball counts it as no push, and a ball rolling
  // on unpushed keeps its velocity over the launcher's.
  for (const std::string& name : groups) {
    if (!StartsWith(name, "E:TRAJECTORY")) continue;
    const float x = static_cast<float>(std::atof(name.c_str() + name.find("<X>") + 3));
    const float z = static_cast<float>(std::atof(name.c_str() + name.find("<Z>") + 3));
    EXPECT_GT(std::fabs(x + z), 1.0f) << name;
  }
  EXPECT_TRUE(anyGroup("E:NODIZZY<TIME>"));
  // Every switch's tag has safe spots of its own.
  EXPECT_FALSE(switchTags.empty());
  for (const std::string& tag : switchTags) EXPECT_EQ(spotTags.count(tag), 1u) << tag;
}

}  // namespace
