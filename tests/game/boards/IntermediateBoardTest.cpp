// The Intermediate race's bridge: its cycle, the balls it carries while it
// climbs, its placement (once, with or without its collision) and its halt
// while the only player's ball is frozen.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/Matrix.h"
#include "game/boards/IntermediateRaceBoard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_game::BoardTest;
using testing_game::CourseSpot;
using testing_game::Touch;

int Occurrences(const PointerList& list, const void* item) {
  int count = 0;
  for (int i = 0; i < list.Count(); ++i) count += list.At(i) == item ? 1 : 0;
  return count;
}

TEST_F(BoardTest, IntermediateBridgeFallsWaitsAndClimbsCarryingItsBalls) {
  Ready();
  WriteCourseWith("levels\\level2", {CourseSpot("BRIDGE", 400, 0, 0)});
  auto* board = dynamic_cast<IntermediateRaceBoard*>(StartRace(3));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->mBridge.mAngle, 45.0f);
  struct Phase {
    const char* name;
    int32_t until;
    int updates;
    float angle;  // once there
  } phases[] = {
      {"up at the start", RisingBridge::kFalling, 50, 45.0f},
      {"falls", RisingBridge::kDown, 15, 0.0f},
      {"down", RisingBridge::kRising, 125, 0.0f},
      {"climbs", RisingBridge::kUp, 90, 45.0f},
      {"up again", RisingBridge::kFalling, 75, 45.0f},
  };
  for (const Phase& p : phases) {
    int updates = 0;
    while (board->mBridge.mState != p.until && updates < 500) {
      board->mBridge.Step();
      ++updates;
    }
    EXPECT_EQ(updates, p.updates) << p.name;
    EXPECT_EQ(board->mBridge.mAngle, p.angle) << p.name;
  }
  // The pose: the deck turned by -angle about z through the hinge.
  EXPECT_NEAR(board->mBridge.mBridge->mMatrix->At(3, 0), 400.0f, 1e-3f);

  // Only a climbing bridge marks a ball, and only marked balls ride.
  Ball* ball = PlayerBall();
  for (int32_t state : {0, 1, 2}) {
    board->mBridge.mState = state;
    ball->mContactFlags[RisingBridge::kOnBridge] = 0;
    Touch(*board, *ball, "n:bridge");
    EXPECT_EQ(ball->mContactFlags[RisingBridge::kOnBridge], 0) << state;
  }
  board->mBridge.mState = RisingBridge::kRising;
  board->mBridge.mAngle = 10.0f;
  Touch(*board, *ball, "N:BRIDGE");
  EXPECT_EQ(ball->mContactFlags[RisingBridge::kOnBridge], 1);
  ball->mPosition = Vec3(200, 26, 30);
  auto other = std::make_unique<Ball>(board);
  other->mPosition = Vec3(250, 26, 0);
  Ball* unmarked = other.get();
  board->mBalls.Add(other.release());
  board->mBridge.Step();
  Vec3 expect(-200, 26, 30);
  Matrix turn;
  turn.RotateZ(-0.5f);
  Vec3RotateByMatrix(expect, turn);
  EXPECT_NEAR(ball->mPosition.x, 400.0f + expect.x, 1e-3f);
  EXPECT_NEAR(ball->mPosition.y, expect.y, 1e-3f);
  EXPECT_GT(ball->mPosition.y, 26.0f);  // lifted with the deck's far end
  EXPECT_EQ(unmarked->mPosition.y, 26.0f);
}

TEST_F(BoardTest, IntermediateBridgeIsPlacedOnceAndStandsStillForAFrozenPlayer) {
  Ready();
  struct Case {
    const char* name;
    std::vector<gen::SpotModel> spots;
    bool solid;
  } cases[] = {
      {"a bridge", {CourseSpot("BRIDGE", 400, 0, 0)}, true},
      {"drawn only", {CourseSpot("BRIDGE (NOCOLLIDE)", 400, 0, 0)}, false},
      {"a second spot places nothing more",
       {CourseSpot("BRIDGE", 400, 0, 0), CourseSpot("BRIDGE2", 900, 0, 0)}, true},
      {"no spot: no bridge", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App().EndGame(false);
    Run();
    WriteCourseWith("levels\\level2", c.spots);
    auto* board = dynamic_cast<IntermediateRaceBoard*>(StartRace(3));
    ASSERT_NE(board, nullptr);
    const bool placed = !c.spots.empty();
    EXPECT_EQ(Occurrences(board->mOwnedObjects, board->mBridge.mBridge), placed ? 1 : 0);
    EXPECT_EQ(board->mBridge.mMesh == nullptr, placed);
    EXPECT_EQ(board->mBridge.mCollision == nullptr, c.solid);
    if (placed) EXPECT_EQ(board->mBridge.mPivot.x, 400.0f);
  }
  // The only player's ball frozen (out of time, or through the finish):
  // the bridge keeps its angle.
  auto* board = dynamic_cast<IntermediateRaceBoard*>(App().mSession->mBoard);
  board->mBridge.mState = RisingBridge::kFalling;
  board->mBridge.mAngle = 30.0f;
  PlayerBall()->mFrozen = true;
  board->Update();
  EXPECT_EQ(board->mBridge.mAngle, 30.0f);
  PlayerBall()->mFrozen = false;
  board->Update();
  EXPECT_EQ(board->mBridge.mAngle, 27.0f);
}

}  // namespace
