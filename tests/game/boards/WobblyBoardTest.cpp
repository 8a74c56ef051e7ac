// The Wobbly race: each of the seven tiles is tuned as its number says,
// names outside the table build nothing, and only a ball in play tilts a
// tile or rides the wavy floor.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "game/boards/WobblyRaceBoard.h"
#include "game/core/WavyFloor.h"
#include "game/core/WobblyTile.h"

#include <gtest/gtest.h>

namespace {

using testing_game::BoardTest;
using testing_game::CourseSpot;

// The fixture writes the test course with extra spots as level7 and starts a race on it, and both
// tests then pick the tiles and the floor out of mActiveMachines by their class. One compares the
// fields of each tile with a table, the other sends contacts straight to OnTrigger and counts the
// records they leave. Ready has to run before StartWobbly, because it writes the plain course
// under the same world name and would wipe out the extra spots.
class WobblyTest : public BoardTest {
 protected:
  WobblyRaceBoard* StartWobbly() {
    std::vector<gen::SpotModel> spots;
    // Runs one number past each end of 1 to 7; the x of 100 n later tells which spot a tile came
    // from.
    for (int n = 0; n <= 8; ++n) {
      const std::string name = "WOBBLY" + std::to_string(n);
      spots.push_back(CourseSpot(name.c_str(), 100.0f * static_cast<float>(n), 0, 1000));
    }
    spots.push_back(CourseSpot("WAVY1", 0, 0, -2000));
    spots.push_back(CourseSpot("WAVY", 0, 0, -3000));
    WriteCourseWith("levels\\level7", spots);
    // StartRace sets the race number to 9 and Advance moves on from there; the cast gives null if
    // another kind of board comes up.
    return dynamic_cast<WobblyRaceBoard*>(StartRace(10));
  }
};

TEST_F(WobblyTest, EachTileIsTunedByItsNumber) {
  Ready();
  WobblyRaceBoard* board = StartWobbly();
  ASSERT_NE(board, nullptr);
  struct Row {
    float maxA, maxB, reach;
    // Row 0 is filler so that a tile's number is its index: the tile at x 300 reads rows[3], with
    // tilts 10 and 25, reach 150 and A locked.
    bool lockA, lockB;
  } rows[8] = {{},
               {10, 10, 150, false, false},
               {8, 10, 100, false, true},
               {10, 25, 150, true, false},
               {15, 10, 175, false, true},
               {15, 10, 155, false, true},
               {10, 10, 150, false, false},
               {20, 10, 100, false, true}};
  int tiles = 0;
  int floors = 0;
  for (int i = 0; i < board->mActiveMachines.Count(); ++i) {
    auto* machine = static_cast<MeshWorld*>(board->mActiveMachines.At(i));
    floors += dynamic_cast<WavyFloor*>(machine) != nullptr ? 1 : 0;
    auto* tile = dynamic_cast<WobblyTile*>(machine);
    if (tile == nullptr) continue;
    ++tiles;
    const int number = static_cast<int>(tile->mPosition.x / 100.0f);  // WOBBLYn stands at x 100 n
    SCOPED_TRACE(number);
    // Stops the test before a tile at x 0 or 800 is looked up; 800 would index past the eight
    // rows.
    ASSERT_GE(number, 1);
    ASSERT_LE(number, 7);
    const Row& row = rows[number];
    EXPECT_EQ(tile->mMaxTiltA, row.maxA);
    EXPECT_EQ(tile->mMaxTiltB, row.maxB);
    EXPECT_EQ(tile->mHalfSize, row.reach);
    EXPECT_EQ(tile->mLockA, row.lockA);
    EXPECT_EQ(tile->mLockB, row.lockB);
  }
  // The loop checks just the tiles it finds, so without this count a missing one would go
  // unnoticed.
  EXPECT_EQ(tiles, 7) << "WOBBLY0 and WOBBLY8 build nothing";
  EXPECT_EQ(floors, 1) << "nor does WAVY";
}

TEST_F(WobblyTest, OnlyABallInPlayTiltsATileOrRidesTheFloor) {
  Ready();
  WobblyRaceBoard* board = StartWobbly();
  WobblyTile* tile = nullptr;
  WavyFloor* floor = nullptr;
  for (int i = 0; i < board->mActiveMachines.Count(); ++i) {
    auto* machine = static_cast<MeshWorld*>(board->mActiveMachines.At(i));
    if (tile == nullptr) tile = dynamic_cast<WobblyTile*>(machine);
    if (floor == nullptr) floor = dynamic_cast<WavyFloor*>(machine);
  }
  ASSERT_NE(tile, nullptr);
  ASSERT_NE(floor, nullptr);
  Ball& ball = *PlayerBall();
  // The group and contact live on the stack and last only for the OnTrigger call.
  auto touch = [&](const char* name, MeshCollision* node) {
    MeshGroup group;
    group.SetName(name, false);
    GroupContact contact;
    contact.mGroup = &group;
    contact.mNode = node;
    board->OnTrigger(&ball, contact);
  };
  // The refused contacts come first, so the step from 0 to 1 record below is due to mInPlay alone.
  ball.mInPlay = false;
  touch("N:SQUAREWOBBLY", tile->mCollision);
  touch("N:WAVY", floor->mCollision);
  EXPECT_EQ(tile->mRecords.Count(), 0);
  EXPECT_EQ(floor->mRecords.Count(), 0);
  ball.mInPlay = true;
  touch("N:SQUAREWOBBLY", tile->mCollision);
  // Lower case here, as the group name must match in either case.
  touch("n:wavy", floor->mCollision);
  EXPECT_EQ(tile->mRecords.Count(), 1);
  EXPECT_EQ(floor->mRecords.Count(), 1);
  // The floor's grid was built as the board tunes it.
  EXPECT_EQ(floor->mRows, 28);
  EXPECT_EQ(floor->mAmplitude, 20.0f);
  EXPECT_EQ(floor->mPhaseStep, -3.0f);
}

}  // namespace
