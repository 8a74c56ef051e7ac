// The Tower race: its machines by spot and difficulty (the second mace out
// of step, no maces at PIPSQUEAK), the triggers that drive them, the
// chomper's cycle, and a world without a flag spot.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "game/boards/TowerRaceBoard.h"
#include "game/core/Catapult.h"
#include "game/core/Drawbridge.h"
#include "game/core/Mace.h"
#include "game/core/Trapdoor.h"

#include <gtest/gtest.h>

namespace {

using testing_game::BoardTest;
using testing_game::CourseSpot;

class TowerTest : public BoardTest {
 protected:
  TowerRaceBoard* StartTower(int32_t difficulty = 1) {
    GameApp& app = App();
    if (app.mTrapdoor1World == nullptr) {
      app.mTrapdoor1World = LoadDeclaredWorld("Levels\\Level4-Trapdoor1");
      app.mTrapdoor2World = LoadDeclaredWorld("Levels\\Level4-Trapdoor2");
      app.mTrapdoor1Collision = new MeshCollision(*app.mTrapdoor1World);
      app.mTrapdoor2Collision = new MeshCollision(*app.mTrapdoor2World);
    }
    WriteCourseWith("levels\\level4",
                    {CourseSpot("CATAPULT", 300, -40, 0), CourseSpot("MACE", 100, 0, -250),
                     CourseSpot("MACE", 400, 0, -250), CourseSpot("DRAWBRIDGE", 600, 0, 0),
                     CourseSpot("DRAWBRIDGE", 800, 0, 0), CourseSpot("WINDMILL", 0, 300, 400),
                     CourseSpot("TRAPDOOR", 500, 0, 0), CourseSpot("CHOMPER", 200, 50, 300),
                     CourseSpot("TURRET", 0, 0, -400), CourseSpot("START2-1", 0, 0, -50),
                     CourseSpot("START2-2", 0, 0, 50)});
    return dynamic_cast<TowerRaceBoard*>(StartRace(5, difficulty));
  }
  // A contact with the named group of `node` (null: of no machine).
  void Touch(Ball& ball, const char* group, MeshCollision* node) {
    testing_game::Touch(*App().mSession->mBoard, ball, group, node);
  }
};

TEST_F(TowerTest, MachinesBySpotAndDifficultyOnAWorldWithoutAFlag) {
  Ready();
  struct Case {
    const char* name;
    int32_t difficulty;
    int maces;
    float windmillStep;
  } cases[] = {{"normal", 1, 2, 1.0f}, {"pipsqueak", 0, 0, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App().EndGame(false);
    Run();
    TowerRaceBoard* board = StartTower(c.difficulty);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mFlag, nullptr);
    EXPECT_EQ(board->mCatapults.Count(), 1);
    EXPECT_EQ(board->mDrawbridges.Count(), 2);
    EXPECT_EQ(board->mTrapdoors.Count(), 1);
    EXPECT_EQ(board->mMaces.Count(), c.maces);
    EXPECT_EQ(board->mWindmillPosition.y, 300.0f);
    EXPECT_EQ(board->mChomperPosition.y, 30.0f);
    const float before = board->mWindmillAngle;
    board->TurnWindmill();
    EXPECT_EQ(board->mWindmillAngle - before, c.windmillStep);
  }
  App().EndGame(false);
  Run();
  TowerRaceBoard* board = StartTower();
  auto* first = static_cast<Mace*>(board->mMaces.At(0));
  auto* second = static_cast<Mace*>(board->mMaces.At(1));
  EXPECT_EQ(first->mState, Mace::kFalling);
  EXPECT_EQ(first->mAngle, 0.0f);
  EXPECT_EQ(second->mState, Mace::kLying);
  EXPECT_EQ(second->mAngle, 80.0f);
  EXPECT_EQ(second->mCounter, 50);
  // The trapdoor's second leaf and both leaves' collisions are the board's.
  auto* door = static_cast<Trapdoor*>(board->mTrapdoors.At(0));
  EXPECT_GE(board->mOwnedObjects.IndexOf(door->mLeaf2), 0);
  EXPECT_GE(board->mEntityCollisions.IndexOf(door->mLeaf1Collision), 0);
  EXPECT_GE(board->mEntityCollisions.IndexOf(door->mLeaf2Collision), 0);
}

TEST_F(TowerTest, TriggersDriveTheirMachines) {
  Ready();
  TowerRaceBoard* board = StartTower();
  Ball* ball = PlayerBall();
  auto* catapult = static_cast<Catapult*>(board->mCatapults.At(0));
  // The cup takes a ball only while its no-control time is out.
  ball->mNoControlTimer = 5;
  Touch(*ball, "E:CATAPULTBOTTOM", catapult->mCollision);
  EXPECT_FALSE(catapult->mLoaded);
  EXPECT_EQ(ball->mNoControlTimer, 5);
  ball->mNoControlTimer = 0;
  Touch(*ball, "e:catapultbottom", catapult->mCollision);
  EXPECT_TRUE(catapult->mLoaded);
  EXPECT_EQ(catapult->mBall, ball);
  EXPECT_EQ(catapult->mDelay, 50);
  EXPECT_EQ(ball->mNoControlTimer, 1000);

  // Only the first drawbridge falls, once.
  auto* firstBridge = static_cast<Drawbridge*>(board->mDrawbridges.At(0));
  auto* secondBridge = static_cast<Drawbridge*>(board->mDrawbridges.At(1));
  Touch(*ball, "E:OPENSESAME", nullptr);
  EXPECT_EQ(firstBridge->mAngle, 1.0f);
  EXPECT_EQ(secondBridge->mAngle, 0.0f);
  firstBridge->Update();
  Touch(*ball, "E:OPENSESAME", nullptr);
  EXPECT_EQ(firstBridge->mAngle, 1.25f);

  // Either leaf of a trapdoor holds it open.
  auto* door = static_cast<Trapdoor*>(board->mTrapdoors.At(0));
  Touch(*ball, "N:TRAPDOOR", door->mLeaf2Collision);
  EXPECT_EQ(door->mHold, 10);

  // The maces: idle, falling, lying. Only a falling one breaks a ball.
  auto* mace = static_cast<Mace*>(board->mMaces.At(0));
  struct Case {
    const char* name;
    bool triggered;
    int32_t state;
    float angle;
    bool breaks;
  } cases[] = {
      {"idle upright", false, Mace::kFalling, 0.0f, false},
      {"falling", true, Mace::kFalling, 30.0f, true},
      {"lying", true, Mace::kLying, 80.0f, false},
      {"rising", true, Mace::kRising, 40.0f, false},
  };
  for (const Case& c : cases) {
    mace->mTriggered = c.triggered;
    mace->mState = c.state;
    mace->mAngle = c.angle;
    ball->mBroken = false;
    Touch(*ball, "N:MACE", mace->mCollision);
    EXPECT_EQ(ball->mBroken, c.breaks) << c.name;
  }
  ball->mBroken = false;
  mace->mTriggered = false;
  Touch(*ball, "E:MACETRIGGER", nullptr);
  for (int i = 0; i < board->mMaces.Count(); ++i) {
    EXPECT_TRUE(static_cast<Mace*>(board->mMaces.At(i))->mTriggered) << i;
  }
}

TEST_F(TowerTest, ChomperOpensHoldsSnapsAndRestsAtRandom) {
  Ready();
  TowerRaceBoard* board = StartTower();
  auto until = [&](int32_t state) {
    int updates = 0;
    while (board->mChomperState != state && updates < 1000) {
      board->StepChomper();
      ++updates;
    }
    return updates;
  };
  board->mChomperState = TowerRaceBoard::kOpening;
  board->mJawAngle = 0.0f;
  // 0.25 growing by a fifth per update passes 25 on the 26th.
  EXPECT_EQ(until(TowerRaceBoard::kHoldingOpen), 26);
  EXPECT_EQ(board->mJawAngle, 25.0f);
  EXPECT_EQ(board->mChomperLift, 50.0f);
  EXPECT_EQ(until(TowerRaceBoard::kSnapping), 25);
  // Halved from 25 it is below 1 on the 5th update; then it rests or
  // opens again, by a coin.
  int rests = 0, reopens = 0;
  for (int bite = 0; bite < 40; ++bite) {
    board->mChomperState = TowerRaceBoard::kSnapping;
    board->mJawAngle = 25.0f;
    for (int i = 0; i < 5; ++i) board->StepChomper();
    EXPECT_EQ(board->mJawAngle, 0.0f);
    if (board->mChomperState == TowerRaceBoard::kResting) {
      ++rests;
      EXPECT_GE(board->mChomperCounter, 100);
      EXPECT_LT(board->mChomperCounter, 200);
    } else {
      ++reopens;
      EXPECT_EQ(board->mChomperState, TowerRaceBoard::kOpening);
    }
  }
  EXPECT_GT(rests, 0);
  EXPECT_GT(reopens, 0);
  // Resting, the lift sinks 2 per update to 0; a bite opens it at once.
  board->mChomperState = TowerRaceBoard::kResting;
  board->mChomperCounter = 150;
  board->mChomperLift = 50.0f;
  for (int i = 0; i < 30; ++i) board->StepChomper();
  EXPECT_EQ(board->mChomperLift, 0.0f);
  Touch(*PlayerBall(), "E:BITE", nullptr);
  EXPECT_EQ(board->mChomperState, TowerRaceBoard::kOpening);
  EXPECT_EQ(board->mJawAngle, 25.0f);
  board->StepChomper();
  EXPECT_EQ(board->mChomperState, TowerRaceBoard::kHoldingOpen);
}

}  // namespace
