// The Sky arena on its generated world: what its spots build at each
// difficulty (the floor and edge slots, the two templates' checkerboard,
// numbers outside the grids, the pillars' places), the six floor patterns
// with a scripted source of random draws, the edge groups' own draws, the
// timing of both, and its plain blue.

#include "tests/game/boards/ArenaFixture.h"

#include "engine/mesh/Material.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/Spot.h"
#include "engine/util/OwningList.h"
#include "game/boards/SkyArenaBoard.h"
#include "game/core/PopCylinder.h"

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace testing_game {
namespace {

std::set<int> Rising(PopCylinder* const* cylinders, int count) {
  std::set<int> slots;
  for (int i = 0; i < count; ++i) {
    if (cylinders[i] != nullptr && cylinders[i]->mState == PopCylinder::kRising) slots.insert(i);
  }
  return slots;
}

void SinkAll(SkyArenaBoard& board) {
  for (PopCylinder* c : board.mCylinders) c->mState = PopCylinder::kDown;
  for (PopCylinder* c : board.mEdgeCylinders) c->mState = PopCylinder::kDown;
}

std::set<int> Range(int first, int last) {
  std::set<int> slots;
  for (int i = first; i <= last; ++i) slots.insert(i);
  return slots;
}

// Players 1 and 2 are human, so that no steering draws mix with the
// arena's own.
TEST_F(ArenaTest, SkyArenaCylindersByDifficulty) {
  ReadyArenas(true);
  for (int32_t difficulty : {1, 0}) {
    SCOPED_TRACE(difficulty);
    auto* board = dynamic_cast<SkyArenaBoard*>(StartFight(11, {0, 1, kOff, kOff}, difficulty));
    ASSERT_NE(board, nullptr);
    // The pillars stand under the pads and along the edge strips, and the
    // spawn platforms come from the arena's common placements.
    EXPECT_EQ(board->mPillars.size(), 44u);
    EXPECT_EQ(Platforms(*board).size(), 4u);
    int cylinders = 0;
    for (int i = 0; i < board->mActiveMachines.Count(); ++i) {
      const MeshWorld* machine = static_cast<MeshWorld*>(board->mActiveMachines.At(i));
      cylinders += typeid(*machine) == typeid(PopCylinder) ? 1 : 0;
    }
    if (difficulty == 0) {
      // Nothing to pop; the timers still run.
      EXPECT_EQ(cylinders, 0);
      board->mSteeringDraw = [](int32_t) { return 0; };
      Run();
      EXPECT_EQ(board->mEdgeTimer, SkyArenaBoard::kEdgeEvery);
      RunUntilRacing(board);
      Run();
      EXPECT_EQ(board->mPopTimer, SkyArenaBoard::kPatternEvery - 1);
      board->mSteeringDraw = nullptr;
      continue;
    }
    EXPECT_EQ(cylinders, SkyArenaBoard::kCylinderCount + SkyArenaBoard::kEdgeCount);
    for (int i = 0; i < SkyArenaBoard::kCylinderCount; ++i) {
      ASSERT_NE(board->mCylinders[i], nullptr) << i;
      bool found = false;
      const Vec3 spot = board->mWorld->FindSpot(("POPCYLINDER" + std::to_string(i + 1)).c_str(), &found);
      ASSERT_TRUE(found);
      EXPECT_EQ(board->mCylinders[i]->mPosition.x, spot.x) << i;
      EXPECT_EQ(board->mCylinders[i]->mPosition.z, spot.z) << i;
    }
    for (int j = 0; j < SkyArenaBoard::kEdgeCount; ++j) ASSERT_NE(board->mEdgeCylinders[j], nullptr) << j;
    // The templates: a checkerboard on the floor, in turn along the edge.
    struct Case {
      bool edge;
      int slot;
      int mesh;  // 1 or 2
    } cases[] = {{false, 0, 2}, {false, 7, 2}, {false, 1, 1}, {false, 6, 1}, {false, 35, 2},
                 {false, 30, 1}, {true, 0, 2}, {true, 1, 1}, {true, 6, 2}, {true, 23, 1}};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.edge ? "edge " : "floor ") + std::to_string(c.slot));
      const PopCylinder* cylinder = c.edge ? board->mEdgeCylinders[c.slot] : board->mCylinders[c.slot];
      EXPECT_EQ(cylinder->mShared, board->mCylinderMeshes[c.mesh - 1]->mShared);
    }
    // Numbers outside the grids build nothing.
    Spot spot;
    for (const char* name : {"POPCYLINDER0", "POPCYLINDER37", "popcylinder", "EDGECYLINDER25",
                             "EDGECYLINDER-1"}) {
      SCOPED_TRACE(name);
      MeshWorld* render = nullptr;
      MeshCollision* collision = nullptr;
      board->CreatePlacedObject(name, render, collision, spot);
      EXPECT_EQ(render, nullptr);
      EXPECT_EQ(collision, nullptr);
    }
  }
}

TEST_F(ArenaTest, SkyArenaPatternsPopTheirCylinders) {
  ReadyArenas(true);
  auto* board = dynamic_cast<SkyArenaBoard*>(StartFight(11, {0, 1, kOff, kOff}));
  ASSERT_NE(board, nullptr);
  std::set<int> ring = Range(0, 5);
  for (int i : {30, 31, 32, 33, 34, 35, 6, 12, 18, 24, 11, 17, 23, 29}) ring.insert(i);
  struct Case {
    const char* name;
    std::deque<int32_t> script;
    std::set<int> expected;
  };
  const Case cases[] = {
      {"the centre four", {0}, {14, 15, 20, 21}},
      // The bound is drawn anew before each pop: 9, 9, then 5 three times
      // stops after five pops.
      {"at random", {1, 4, 10, 4, 11, 0, 12, 0, 10, 0, 13, 0}, {10, 11, 12, 13}},
      {"at random, nine at most", {1, 4, 1, 4, 2, 4, 3, 4, 4, 4, 5, 4, 6, 4, 7, 4, 8, 4, 9, 4},
       Range(1, 9)},
      {"all", {2}, Range(0, 35)},
      {"the outer ring", {3}, ring},
      {"a row", {4, 2}, Range(12, 17)},
      {"a column", {5, 3}, {3, 9, 15, 21, 27, 33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SinkAll(*board);
    ScriptedDraws draws;
    draws.script = c.script;
    board->mSteeringDraw = draws.Source();
    board->PopPattern();
    EXPECT_EQ(Rising(board->mCylinders, SkyArenaBoard::kCylinderCount), c.expected);
    EXPECT_TRUE(draws.script.empty());
    EXPECT_TRUE(Rising(board->mEdgeCylinders, SkyArenaBoard::kEdgeCount).empty());
  }
  board->mSteeringDraw = nullptr;
}

// The edge pops on the first update after loading, countdown or not, and
// then every 251; the floor's first pattern on the first update of the
// fight, then every 800.
TEST_F(ArenaTest, SkyArenaEdgeAndFloorTiming) {
  ReadyArenas(true);
  auto* board = dynamic_cast<SkyArenaBoard*>(StartFight(11, {0, 1, kOff, kOff}));
  ASSERT_NE(board, nullptr);
  // Each edge group draws for itself: the first and last pop.
  ScriptedDraws draws;
  draws.script = {0, 1, 1, 0};
  board->mSteeringDraw = draws.Source();
  ASSERT_FALSE(board->mRacing);
  Run();
  EXPECT_TRUE(draws.script.empty());
  std::set<int> popped = Range(0, 5);
  for (int j = 18; j <= 23; ++j) popped.insert(j);
  EXPECT_EQ(Rising(board->mEdgeCylinders, SkyArenaBoard::kEdgeCount), popped);
  EXPECT_TRUE(Rising(board->mCylinders, SkyArenaBoard::kCylinderCount).empty());

  // From here on every draw is logged with its update: the edge groups
  // never pop, the floor pops all.
  int update = 1;
  int firstRacing = 0;
  std::vector<int> edgeDraws, floorDraws;
  board->mSteeringDraw = [&](int32_t n) {
    if (n == 2) edgeDraws.push_back(update);
    if (n == 6) floorDraws.push_back(update);
    return n == 6 ? 2 : 1;
  };
  while (update < 2000) {
    ++update;
    Run();
    if (firstRacing == 0 && board->mRacing) firstRacing = update;
  }
  board->mSteeringDraw = nullptr;
  ASSERT_GT(firstRacing, 1);
  std::vector<int> expectEdge;
  for (int at = 252; at <= 2000; at += 251) {
    for (int g = 0; g < 4; ++g) expectEdge.push_back(at);
  }
  EXPECT_EQ(edgeDraws, expectEdge);
  std::vector<int> expectFloor;
  for (int at = firstRacing; at <= 2000; at += 800) expectFloor.push_back(at);
  EXPECT_EQ(floorDraws, expectFloor);
}

TEST_F(ArenaTest, SkyArenaGivesItsPlainBlueToTheSharedMeshes) {
  ReadyArenas(true);
  RumbleBoard* board = StartFight(11, {0, 1, kOff, kOff});
  ASSERT_NE(board, nullptr);
  const Color& blue = SkyArenaBoard::kPlainColor;
  MaterialList world;
  const Material* plain = PlainWorldMaterial(*board, world);
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(plain->mTexture, nullptr);
  EXPECT_TRUE(SameColor(plain->mDiffuse, blue));
  EXPECT_TRUE(SameColor(plain->mSpecular, Color(0, 0, 0, 1)));
  ExpectPlainPlatform(*board, blue);
}

}  // namespace
}  // namespace testing_game
