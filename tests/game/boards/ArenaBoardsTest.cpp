// The twelve arenas on their generated worlds: the bumpers of the Beginner
// and Toob arenas, the Master arena's launch pads, and a fight of four
// computer players on every arena run to its result.

#include "tests/game/boards/ArenaFixture.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Random.h"
#include "game/app/ArenaMenu.h"
#include "game/boards/BeginnerArenaBoard.h"
#include "game/boards/MasterArenaBoard.h"
#include "game/boards/ToobArenaBoard.h"
#include "game/core/Ball.h"
#include "game/core/RumbleRoundBanner.h"

#include <cmath>

namespace testing_game {
namespace {

float GroundSpeed(const Ball& ball) {
  return std::hypot(ball.mBody->mVelocity.x, ball.mBody->mVelocity.z);
}

TEST_F(ArenaTest, BumpersOfTheBeginnerAndToobArenas) {
  ReadyArenas(true);
  struct Case {
    const char* name;
    int32_t arena;
    const char* group;
    float speedIn;
    float expectOut;
    int32_t bumper;  // the one that lights up
  };
  const Case cases[] = {
      {"Beginner: a slow ball leaves at 5", 2, "N:BUMPER4", 0.2f, 5.0f, 4},
      {"Beginner: five times the speed", 2, "N:BUMPER1", 1.5f, 7.5f, 1},
      {"Beginner: at most 10", 2, "N:BUMPER2", 4.0f, 10.0f, 2},
      {"Toob: a slow ball leaves at 3, not 5", 9, "N:BUMPER5", 0.2f, 3.0f, 5},
      {"Toob: three times the speed", 9, "N:BUMPER3", 2.0f, 6.0f, 3},
      {"Toob: at most 10", 9, "n:bumper1", 6.0f, 10.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RumbleBoard* board = StartFight(c.arena, {0, 1, kOff, kOff});
    ASSERT_NE(board, nullptr);
    Ball& ball = *BallOf(0);
    ball.mBody->mVelocity = Vec3(c.speedIn * 0.6f, -1.0f, c.speedIn * 0.8f);
    Touch(*board, ball, c.group);
    EXPECT_NEAR(GroundSpeed(ball), c.expectOut, 1e-4f);
    EXPECT_EQ(ball.mBody->mVelocity.y, 0.0f);
    const BumperLights& lights = c.arena == 2 ? static_cast<BeginnerArenaBoard*>(board)->mBumpers
                                              : static_cast<ToobArenaBoard*>(board)->mBumpers;
    EXPECT_EQ(lights.Glow(c.bumper), 1.0f);
    for (int k = 1; k <= lights.Count(); ++k) {
      EXPECT_GT(lights.mGroups[static_cast<size_t>(k - 1)]->Count(), 0) << "bumper " << k << " has groups";
    }
  }
}

TEST_F(ArenaTest, EveryLaunchPadThrowsFromTheOneLaunchPoint) {
  ReadyArenas(true);
  RumbleBoard* board = StartFight(12, {0, 1, kOff, kOff});
  ASSERT_NE(board, nullptr);
  bool found = false;
  const Vec3 point = board->mWorld->FindSpot("LAUNCHPOINT", &found);
  ASSERT_TRUE(found);
  for (const char* pad : {"E:LAUNCH", "e:launch-west", "E:LAUNCHER2"}) {
    SCOPED_TRACE(pad);
    Ball& ball = *BallOf(0);
    ball.mPosition = Vec3(420, 26, 0);
    ball.mBody->mVelocity = Vec3(3, 0, 0);
    Touch(*board, ball, pad);
    EXPECT_EQ(ball.mPosition.x, point.x);
    EXPECT_EQ(ball.mPosition.y, point.y);
    EXPECT_EQ(ball.mPosition.z, point.z);
    EXPECT_EQ(ball.mBody->mVelocity.x, 0.0f);
    EXPECT_EQ(ball.mBody->mVelocity.y, 25.0f);
    EXPECT_EQ(ball.mTrailTimer, 25);
    EXPECT_EQ(ball.mNoControlTimer, 20);
  }
}

// Four computer players fight on the arena with a short timer; the fight
// is decided (after a tie breaker if need be), every ball freezes, the
// round banner ends it, the winner's tally rises and the arena list
// follows.
class ArenaFight : public ArenaTest, public ::testing::WithParamInterface<int> {};

TEST_P(ArenaFight, FourComputerPlayersFightToAResult) {
  GameApp& app = ReadyArenas(true);
  Random::Global().Seed(static_cast<uint32_t>(GetParam()));
  RumbleBoard* board = StartFight(GetParam(), {kComputer, kComputer, kComputer, kComputer});
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(Platforms(*board).size(), 4u);
  RunUntilRacing(board);
  board->mFightTimer = 1500;
  int32_t last[4] = {};
  int updates = 0;
  while (!board->mGameOver && updates < 20000) {
    Run();
    ++updates;
    for (int i = 0; i < 4; ++i) {
      ASSERT_GE(board->mScores[i], last[i]) << "scores never fall";
      last[i] = board->mScores[i];
    }
  }
  ASSERT_TRUE(board->mGameOver);
  ASSERT_EQ(board->mOverlays.Count(), 1);
  const auto* banner = dynamic_cast<const RumbleRoundBanner*>(static_cast<Overlay*>(board->mOverlays.At(0)));
  ASSERT_NE(banner, nullptr);
  const int32_t winner = banner->mWinner;
  // Every ball freezes, but a platform at rest frees the ball it holds.
  for (int i = 0; i < 4; ++i) {
    if (i != winner) EXPECT_GT(board->mScores[winner], board->mScores[i]);
    bool held = false;
    for (const SpawnPlatform* platform : Platforms(*board)) held = held || platform->mBall == BallOf(i);
    EXPECT_TRUE(BallOf(i)->mFrozen || held);
  }
  for (int i = 0; i < 2000 && app.mSession != nullptr; ++i) {
    Run();
    for (int k = 0; k < 4 && app.mSession != nullptr; ++k) EXPECT_EQ(board->mScores[k], last[k]);
  }
  EXPECT_EQ(app.mSession, nullptr);
  EXPECT_EQ(app.mPartyScore[winner], 4);
  Run();
  EXPECT_EQ(Listed<Board>().size(), 0u);
  EXPECT_EQ(Listed<ArenaMenu>().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryArena, ArenaFight, ::testing::Range(1, 13));

}  // namespace
}  // namespace testing_game
