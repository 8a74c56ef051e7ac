// The spawn platform: it takes an idle ball, sinks with it to its resting
// height, frees it there (a computer player's ball also stops waiting),
// lets it go after its hold and is home again in the same update; a busy
// platform takes no ball, and a ball that rolls off ends the hold.

#include "tests/game/boards/ArenaFixture.h"

#include "game/core/Ball.h"

#include <memory>

namespace testing_game {
namespace {

// Runs the platform's own update `count` times.
void Step(SpawnPlatform& platform, int count = 1) {
  for (int i = 0; i < count; ++i) platform.Update();
}

TEST_F(ArenaTest, PlatformSinksRestsHoldsAndReleases) {
  ReadyArenas();
  struct Case {
    const char* name;
    int32_t player;  // the ball's player, or -1 for a ball of no player
    int32_t hold;    // updates at rest before the release
  };
  const Case cases[] = {{"a player's ball", 0, SpawnPlatform::kPlayerHold},
                        {"a ball of no player", -1, SpawnPlatform::kOtherHold}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RumbleBoard* board = StartFight(1, {0, 1, kOff, kOff});
    ASSERT_NE(board, nullptr);
    SpawnPlatform& platform = *Platforms(*board).at(0);
    Step(platform);
    const float home = platform.mHome.y;
    ASSERT_GT(home, SpawnPlatform::kRestHeight);
    Ball& ball = *BallOf(0);
    ball.mPlayer = c.player;
    ball.mAwaitingInput = true;
    ball.mAlpha = 0.2f;
    platform.TakeBall(&ball);
    EXPECT_TRUE(ball.mFrozen);
    EXPECT_EQ(ball.mAlpha, 1.0f);

    // A second ball on the busy platform is ignored.
    platform.TakeBall(BallOf(1));
    EXPECT_EQ(platform.mBall, &ball);
    EXPECT_FALSE(BallOf(1)->mFrozen);

    Step(platform);
    EXPECT_EQ(platform.mPosition.y, home - SpawnPlatform::kSinkStep);
    EXPECT_EQ(ball.mPosition.y, platform.mPosition.y + SpawnPlatform::kRideHeight);
    int sinking = 1;
    float last = platform.mPosition.y;
    while (ball.mFrozen && sinking < 200) {
      Step(platform);
      ++sinking;
      if (ball.mFrozen) last = platform.mPosition.y;
    }
    // At rest 75 above the floor (y 0): the ball may roll, but still waits
    // for its player's first input.
    EXPECT_LT(platform.mPosition.y, SpawnPlatform::kRestHeight + SpawnPlatform::kSinkStep + 1.0f);
    EXPECT_GE(platform.mPosition.y, SpawnPlatform::kRestHeight - 1.0f);
    EXPECT_EQ(platform.mPosition.y, last);
    EXPECT_TRUE(ball.mAwaitingInput);
    Step(platform, c.hold - 2);
    EXPECT_TRUE(platform.mHolding);
    EXPECT_EQ(platform.mBall, &ball);
    Step(platform);
    EXPECT_FALSE(platform.mHolding);
    EXPECT_FALSE(platform.mRising);
    EXPECT_EQ(platform.mPosition.y, home);
    EXPECT_EQ(platform.mBall, nullptr);
    EXPECT_FALSE(ball.mAwaitingInput);
    EXPECT_FALSE(ball.mFrozen);
    App().EndGame(false);
  }
}

TEST_F(ArenaTest, PlatformFreesAComputerBallAtRestAndLetsGoOfABallThatRollsOff) {
  ReadyArenas();
  RumbleBoard* board = StartFight(1, {0, kComputer, kOff, kOff});
  ASSERT_NE(board, nullptr);
  SpawnPlatform& platform = *Platforms(*board).at(0);
  Step(platform);
  const float home = platform.mHome.y;
  Ball& ball = *BallOf(1);
  ball.mAwaitingInput = true;
  platform.TakeBall(&ball);
  while (ball.mFrozen) Step(platform);
  EXPECT_FALSE(ball.mAwaitingInput);

  // The ball rolls off the resting platform: the hold ends, and the
  // platform rises home by 5 % per update without the ball.
  const float rest = platform.mPosition.y;
  ball.mPosition.y = rest - 30.0f;
  Step(platform);
  EXPECT_FALSE(platform.mHolding);
  EXPECT_EQ(platform.mBall, nullptr);
  EXPECT_FLOAT_EQ(platform.mPosition.y, rest * 1.05f);
  while (platform.mRising) Step(platform);
  EXPECT_EQ(platform.mPosition.y, home);
  EXPECT_EQ(ball.mPosition.y, rest - 30.0f);
  // Home again, it takes the next ball.
  platform.TakeBall(&ball);
  EXPECT_TRUE(platform.mHolding);
}

TEST_F(ArenaTest, PlatformBelowTheRestHeightDoesNotSink) {
  ReadyArenas();
  RumbleBoard* board = StartFight(1, {0, 1, kOff, kOff});
  ASSERT_NE(board, nullptr);
  auto low = std::make_unique<SpawnPlatform>(board, Vec3(0.0f, 60.0f, 0.0f), board->mSpawnPlatformMesh);
  std::unique_ptr<MeshCollision> collision(low->mCollision);
  low->TakeBall(BallOf(0));
  Step(*low);
  EXPECT_EQ(low->mPosition.y, 60.0f);
  EXPECT_FALSE(BallOf(0)->mFrozen);
}

}  // namespace
}  // namespace testing_game
