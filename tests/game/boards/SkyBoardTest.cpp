// The Sky race: what its spots and groups build at each difficulty (the
// cylinders' grid slots and checkerboard, numbers outside the grid, one
// glass at the first group's place, the pillars' places, the hatch), the
// count of balls among the pegs and the patterns' timing, the six patterns
// with a scripted random source, and the heat zones.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/Random.h"
#include "game/boards/SkyRaceBoard.h"
#include "game/core/Magnifier.h"
#include "game/core/PopCylinder.h"
#include "game/core/SkyTrapdoor.h"
#include "tools/gen/MachineKit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

namespace {

using testing_game::BoardTest;
using testing_game::CourseSpot;
using testing_game::Touch;

// A small box group of the test world centred on (x, y, z).
gen::WorldGroupModel Marker(gen::WorldModel& world, const char* name, float x, float y, float z) {
  gen::WorldGroupModel group = gen::MachineGroup(name, gen::MaterialModel::Colour(0, 0, 0, 0));
  gen::AddBlock(world, group, x - 5, y - 5, z - 5, x + 5, y + 5, z + 5);
  return group;
}

class SkyTest : public BoardTest {
 protected:
  // The test course with the sixteen cylinders (and two numbers outside
  // the grid), the hatch, two glass groups and a pillar group.
  SkyRaceBoard* StartSky(int32_t difficulty = 1) {
    gen::WorldModel course = testing_game::MakeCourse();
    for (int n = 0; n <= 17; ++n) {
      const std::string name = "POPCYLINDER" + std::to_string(n);
      course.spots.push_back(CourseSpot(name.c_str(), 100.0f + 40.0f * static_cast<float>(n % 4),
                                        44, -150.0f + 40.0f * static_cast<float>(n / 4)));
    }
    course.spots.push_back(CourseSpot("TRAPDOOR", 500, 1, 150, 30.0f));
    course.root.groups.push_back(Marker(course, "MAGNIFYER (NOCOLLIDE)", 300, 200, 50));
    course.root.groups.push_back(Marker(course, "MAGNIFYER2 (NOCOLLIDE)", 600, 200, 0));
    course.root.groups.push_back(Marker(course, "PILLAR1 (NOCOLLIDE)", 100, -100, 150));
    gen::ComputeWorldBoxes(course);
    EXPECT_TRUE(gen::WriteWorldFile(gen::DataTree(mRoot), "levels\\level9", course));
    return dynamic_cast<SkyRaceBoard*>(StartRace(11, difficulty));
  }
  // The slots whose cylinder has just started to rise.
  static std::set<int> Rising(const SkyRaceBoard& board) {
    std::set<int> slots;
    for (int i = 0; i < SkyRaceBoard::kCylinderCount; ++i) {
      if (board.mCylinders[i] != nullptr && board.mCylinders[i]->mState == PopCylinder::kRising) {
        slots.insert(i);
      }
    }
    return slots;
  }
  static void SinkAll(SkyRaceBoard& board) {
    for (PopCylinder* cylinder : board.mCylinders) cylinder->mState = PopCylinder::kDown;
  }
};

TEST_F(SkyTest, MachinesByDifficulty) {
  Ready();
  for (int32_t difficulty : {1, 0}) {
    SCOPED_TRACE(difficulty);
    App().EndGame(false);
    Run();
    SkyRaceBoard* board = StartSky(difficulty);
    ASSERT_NE(board, nullptr);
    int cylinders = 0;
    for (int i = 0; i < board->mActiveMachines.Count(); ++i) {
      const MeshWorld* machine = static_cast<MeshWorld*>(board->mActiveMachines.At(i));
      cylinders += typeid(*machine) == typeid(PopCylinder) ? 1 : 0;
    }
    ASSERT_NE(board->mTrapdoor, nullptr);
    EXPECT_FLOAT_EQ(board->mTrapdoor->mYaw, 330.0f);
    ASSERT_EQ(board->mPillars.size(), 1u);
    EXPECT_FLOAT_EQ(board->mPillars[0].y, -100.0f);
    if (difficulty == 0) {
      // No cylinders, no glass, and the hatch never opens.
      EXPECT_EQ(cylinders, 0);
      EXPECT_EQ(board->mMagnifier, nullptr);
      Ball& ball = *PlayerBall();
      for (const char* name : {"E:TRAPPOP", "E:HEATON", "E:HEATOFF", "E:PEGS"}) Touch(*board, ball, name);
      board->UpdateRace();
      EXPECT_FALSE(board->mTrapdoor->mOpened);
      EXPECT_EQ(board->mPopTimer, 0);
      continue;
    }
    // Numbers 0 and 17 have no slot; 1 to 16 fill the grid, the two
    // templates alternating like a checkerboard.
    EXPECT_EQ(cylinders, 16);
    for (int slot = 0; slot < SkyRaceBoard::kCylinderCount; ++slot) {
      const PopCylinder* cylinder = board->mCylinders[slot];
      ASSERT_NE(cylinder, nullptr) << slot;
      EXPECT_FLOAT_EQ(cylinder->mPosition.x, 100.0f + 40.0f * static_cast<float>((slot + 1) % 4)) << slot;
      const int row = slot / 4;
      const int template2 = (row % 2 == 0) == (slot % 2 == 0) ? 1 : 0;
      EXPECT_EQ(cylinder->mShared, board->mCylinderMeshes[template2]->mShared) << slot;
    }
    // One glass, at the first group's place.
    ASSERT_NE(board->mMagnifier, nullptr);
    EXPECT_FLOAT_EQ(board->mMagnifier->mPosition.x, 300.0f);
    EXPECT_FLOAT_EQ(board->mMagnifier->mPosition.y, 200.0f);
    EXPECT_FLOAT_EQ(board->mMagnifier->mPosition.z, 50.0f);
    Touch(*board, *PlayerBall(), "E:TRAPPOP");
    EXPECT_TRUE(board->mTrapdoor->mOpened);
  }
}

TEST_F(SkyTest, BallsCountAmongThePegsOnceAndThePatternsFireEvery75Updates) {
  Ready();
  SkyRaceBoard* board = StartSky();
  ASSERT_NE(board, nullptr);
  Ball& ball = *PlayerBall();
  auto other = std::make_unique<Ball>(board);
  Ball& second = *other;
  board->mBalls.Add(other.release());

  // Nobody among the pegs: no pattern.
  for (int i = 0; i < 100; ++i) board->UpdateRace();
  EXPECT_TRUE(Rising(*board).empty());

  // A ball that reaches the far side without passing the entry (a respawn
  // among the pegs) takes nothing off the count.
  Touch(*board, second, "E:NOPEGS");
  EXPECT_EQ(board->mBallsAmongPegs, 0);
  for (int i = 0; i < 3; ++i) Touch(*board, ball, "E:PEGS");
  EXPECT_EQ(board->mBallsAmongPegs, 1);

  // The first pattern on the first update, then one every 75.
  std::vector<int> fired;
  for (int update = 1; update <= 200; ++update) {
    board->UpdateRace();
    if (board->mPopTimer == SkyRaceBoard::kPopEvery) fired.push_back(update);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 76, 151}));

  // Leaving counts once; the cylinders then rest.
  for (int i = 0; i < 3; ++i) Touch(*board, ball, "E:NOPEGS");
  EXPECT_EQ(board->mBallsAmongPegs, 0);
  Touch(*board, ball, "E:PEGS");
  EXPECT_EQ(board->mBallsAmongPegs, 0);
  const int32_t timer = board->mPopTimer;
  for (int i = 0; i < 100; ++i) board->UpdateRace();
  EXPECT_EQ(board->mPopTimer, timer);
}

TEST_F(SkyTest, ThePatternsPopTheirCylinders) {
  Ready();
  SkyRaceBoard* board = StartSky();
  ASSERT_NE(board, nullptr);
  std::set<int> seen;
  for (uint32_t seed = 1; seen.size() < 6 && seed < 500; ++seed) {
    Random twin(seed);
    const int pattern = twin.Next(6);
    if (!seen.insert(pattern).second) continue;
    SCOPED_TRACE(pattern);
    std::set<int> expected;
    switch (pattern) {
      case 0: expected = {5, 6, 9, 10}; break;
      case 1:
        for (int k = 0; k < twin.Next(5) + 3; ++k) expected.insert(twin.Next(16));
        break;
      case 2:
        for (int i = 0; i < 16; ++i) expected.insert(i);
        break;
      case 3:
        for (int i = 0; i < 16; ++i) {
          if (i != 5 && i != 6 && i != 9 && i != 10) expected.insert(i);
        }
        break;
      case 4: {
        const int row = twin.Next(4);
        for (int c = 0; c < 4; ++c) expected.insert(row * 4 + c);
        break;
      }
      default: {
        const int column = twin.Next(4);
        for (int r = 0; r < 4; ++r) expected.insert(r * 4 + column);
        break;
      }
    }
    SinkAll(*board);
    Random::Global().Seed(seed);
    board->PopPattern();
    EXPECT_EQ(Rising(*board), expected);
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(SkyTest, HeatZonesGiveAndTakeTheGlassesTargets) {
  Ready();
  SkyRaceBoard* board = StartSky();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->mMagnifier, nullptr);
  Ball& ball = *PlayerBall();
  Magnifier& glass = *board->mMagnifier;
  for (const char* leave : {"E:HEATOFF", "E:LIMIT"}) {
    SCOPED_TRACE(leave);
    ball.mInPlay = true;
    Touch(*board, ball, "E:HEATON");
    Touch(*board, ball, "E:HEATON");
    EXPECT_EQ(glass.mTargets.Count(), 1);
    Touch(*board, ball, leave);
    EXPECT_FALSE(glass.IsTarget(&ball));
  }
  // The glass is stepped with the race.
  const float bob = glass.mBob;
  board->UpdateRace();
  EXPECT_FLOAT_EQ(glass.mBob, bob + 1.0f);
}

}  // namespace
