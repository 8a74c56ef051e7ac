// The arena fight's rules on a small round arena: the computer players'
// steering (with a scripted source of random draws), the points for
// fall-outs and shattered balls, the fight timer with its tie breaker and
// game over, and the camera's distance rules.

#include "tests/game/boards/ArenaFixture.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "game/core/Ball.h"
#include "game/core/RumbleRoundBanner.h"

#include <cmath>
#include <deque>
#include <functional>
#include <string>

namespace testing_game {
namespace {

TEST_F(ArenaTest, ComputerSteering) {
  ReadyArenas();
  // Players 1 to 4 are balls 0 to 3 of the board's list.
  struct Case {
    const char* name;
    std::function<void(ArenaTest&)> arrange;  // balls placed at (0, 0, 0) before it
    std::deque<int32_t> script;
    int32_t expectTarget;  // ball index the computer (player 1) then aims at; -1 none
    Vec3 expectPush;       // the push gathered, before the ball's push strength
    int32_t expectDraws;
  };
  const float diagonal = 1.0f / std::sqrt(2.0f) / 8.0f;
  const Case cases[] = {
      {"no control: no draw and no push",
       [](ArenaTest& t) { t.BallOf(0)->mNoControlTimer = 3; }, {}, -1, Vec3(), 0},
      {"without a target it picks one, and a pick of itself fails",
       [](ArenaTest& t) { t.BallOf(1)->mPosition = Vec3(80, 0, 0); }, {3, 0, 1}, 1,
       Vec3(1.0f / 8.0f, 0, 0), 3},
      {"every other ball below 0: twenty picks fail and it heads for the origin",
       [](ArenaTest& t) {
         t.BallOf(0)->mPosition = Vec3(0, 0, 50);
         for (int i = 1; i < 4; ++i) t.BallOf(i)->mPosition = Vec3(10.0f * i, -1, 0);
       },
       {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 1}, -1, Vec3(0, 0, -1.0f / 8.0f), 21},
      {"a kept target needs no pick",
       [](ArenaTest& t) {
         t.BallOf(0)->mAiTarget = t.BallOf(2);
         t.BallOf(2)->mPosition = Vec3(0, 0, 60);
       },
       {5}, 2, Vec3(0, 0, 1.0f / 8.0f), 1},
      {"a draw of 10 picks anew even with a target",
       [](ArenaTest& t) {
         t.BallOf(0)->mAiTarget = t.BallOf(2);
         t.BallOf(3)->mPosition = Vec3(-60, 0, 0);
       },
       {10, 3}, 3, Vec3(-1.0f / 8.0f, 0, 0), 2},
      {"a target above pushes along the ground by the three-dimensional direction",
       [](ArenaTest& t) {
         t.BallOf(0)->mAiTarget = t.BallOf(1);
         t.BallOf(1)->mPosition = Vec3(100, 100, 0);
       },
       {0}, 1, Vec3(diagonal, 0, 0), 1},
      {"a target at the same place gives no push",
       [](ArenaTest& t) { t.BallOf(0)->mAiTarget = t.BallOf(1); }, {0}, 1, Vec3(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RumbleBoard* board = StartFight(1, {kComputer, 0, 1, 2});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->mBalls.Count(), 4);
    for (int i = 0; i < 4; ++i) {
      Ball* ball = BallOf(i);
      ASSERT_EQ(board->mBalls.At(i), ball);
      ball->mPosition = Vec3();
      ball->mPush = Vec3();
      ball->mAiTarget = nullptr;
    }
    c.arrange(*this);
    ScriptedDraws draws;
    draws.script = c.script;
    board->mSteeringDraw = draws.Source();
    Vec3 out(7, 7, 7);
    board->GetControlVector(out, 0);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_EQ(out.z, 0.0f);
    EXPECT_EQ(draws.taken, c.expectDraws);
    EXPECT_TRUE(draws.script.empty());
    Ball* ball = BallOf(0);
    EXPECT_EQ(ball->mAiTarget, c.expectTarget < 0 ? nullptr : BallOf(c.expectTarget));
    const float strength = ball->mPushStrength;
    EXPECT_NEAR(ball->mPush.x, c.expectPush.x * strength, 1e-5f);
    EXPECT_EQ(ball->mPush.y, 0.0f);
    EXPECT_NEAR(ball->mPush.z, c.expectPush.z * strength, 1e-5f);
  }
}

TEST_F(ArenaTest, PointsForFallsAndShatters) {
  ReadyArenas();
  struct Case {
    const char* name;
    std::function<void(ArenaTest&, RumbleBoard&)> act;
    int32_t expect[4];
  };
  const Case cases[] = {
      {"a fall-out gives the others a point, once per fall",
       [](ArenaTest& t, RumbleBoard& b) {
         t.BallOf(0)->mFalling = true;  // long in the air before it reaches the limit
         Touch(b, *t.BallOf(0), "E:LIMIT");
         Touch(b, *t.BallOf(0), "E:LIMIT");
       },
       {0, 1, 1, 0}},
      {"a player waiting after a respawn gets nothing",
       [](ArenaTest& t, RumbleBoard& b) {
         t.BallOf(2)->mAwaitingInput = true;
         Touch(b, *t.BallOf(1), "E:LIMIT");
       },
       {1, 0, 0, 0}},
      {"a shattered ball gives the others a point",
       [](ArenaTest& t, RumbleBoard&) { t.BallOf(2)->Shatter(); }, {1, 1, 0, 0}},
      {"a shattered ball of no player gives everyone in play a point",
       [](ArenaTest& t, RumbleBoard& b) {
         t.BallOf(1)->mInPlay = false;
         ExtraBall(b)->Shatter();
       },
       {1, 0, 1, 0}},
      {"a fall of a ball of no player gives nothing",
       [](ArenaTest&, RumbleBoard& b) { Touch(b, *ExtraBall(b), "E:LIMIT"); },
       {0, 0, 0, 0}},
      {"nothing counts once the fight is decided",
       [](ArenaTest& t, RumbleBoard& b) {
         b.mGameOver = true;
         Touch(b, *t.BallOf(0), "E:LIMIT");
         t.BallOf(1)->Shatter();
       },
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Player 4 takes no part: it never scores.
    RumbleBoard* board = StartFight(1, {0, 1, 2, kOff});
    ASSERT_NE(board, nullptr);
    c.act(*this, *board);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(board->mScores[i], c.expect[i]) << "player " << i + 1;
  }
}

// A computer ball driven off the edge: the others score 1 point for the
// fall, or 2 when the falling ball shatters as well, and the ball comes
// back on a spawn platform.
TEST_F(ArenaTest, AFallOutScoresOnceOrTwice) {
  ReadyArenas();
  RumbleBoard* board = StartFight(1, {0, 1, kComputer, kOff});
  ASSERT_NE(board, nullptr);
  RunUntilRacing(board);
  Ball& ball = *BallOf(2);
  // Aim at nobody: the ball heads for a point past the edge.
  board->mSteeringDraw = [](int32_t) { return 0; };
  ball.mPosition = Vec3(380, 26, 0);
  ball.mBody->mVelocity = Vec3(5, 0, 0);
  int updates = 0;
  while (!ball.mFalling && updates < 300) {
    ball.mPush = Vec3(0.2f, 0, 0);
    Run();
    ++updates;
  }
  ASSERT_TRUE(ball.mFalling);
  while ((ball.mFalling || !ball.mAwaitingInput) && updates < 2000) {
    Run();
    ++updates;
  }
  ASSERT_TRUE(ball.mAwaitingInput) << "the ball came back";
  EXPECT_GE(board->mScores[0], 1);
  EXPECT_LE(board->mScores[0], 2);
  EXPECT_EQ(board->mScores[0], board->mScores[1]);
  EXPECT_EQ(board->mScores[2], 0);
  EXPECT_GT(ball.mPosition.y, gen::Arena::kPlatformHome) << "on a spawn platform";
}

TEST_F(ArenaTest, FightTimerAndTieBreaker) {
  ReadyArenas();
  struct Case {
    const char* name;
    std::array<int32_t, 4> choices;
    int32_t scores[4];
    int32_t expectWinner;  // -1: a tie breaker
  };
  const Case cases[] = {
      {"one best score wins", {0, 1, 2, 3}, {1, 3, 0, 2}, 1},
      {"a shared best score is a tie", {0, 1, 2, 3}, {2, 0, 2, 1}, -1},
      {"everyone at nothing is a tie", {0, 1, kOff, kOff}, {0, 0, 0, 0}, -1},
      {"only taking-part players share a best", {0, 1, kOff, kOff}, {4, 0, 4, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RumbleBoard* board = StartFight(1, c.choices);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mFightTimer, RumbleBoard::kFightTime);
    RunUntilRacing(board);
    for (int i = 0; i < 4; ++i) board->mScores[i] = c.scores[i];
    // One hundredth every second update.
    const int32_t start = board->mFightTimer;
    Run(2);
    EXPECT_EQ(board->mFightTimer, start - 1);
    board->mFightTimer = 2;
    Run(3);
    EXPECT_FALSE(board->mGameOver);
    EXPECT_FALSE(board->mTieBreaker);
    Run(1);
    EXPECT_EQ(board->mFightTimer, 0);
    EXPECT_EQ(board->mTieBreaker, c.expectWinner < 0);
    EXPECT_EQ(board->mGameOver, c.expectWinner >= 0);
    if (c.expectWinner < 0) {
      // The next point that leaves one player alone at the top decides.
      EXPECT_EQ(board->mOverlays.Count(), 0);
      board->mScores[1] = 9;
      Run(2);
      EXPECT_TRUE(board->mGameOver);
      EXPECT_FALSE(board->mTieBreaker);
    }
    ASSERT_EQ(board->mOverlays.Count(), 1);
    auto* banner = dynamic_cast<RumbleRoundBanner*>(static_cast<Overlay*>(board->mOverlays.At(0)));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->mWinner, c.expectWinner < 0 ? 1 : c.expectWinner);
    EXPECT_EQ(banner->mDuration, RumbleBoard::kBannerDuration);
    for (int i = 0; i < board->mBalls.Count(); ++i) {
      EXPECT_TRUE(static_cast<Ball*>(board->mBalls.At(i))->mFrozen);
    }
  }
}

TEST_F(ArenaTest, TieBreakerBlinksEveryTwentyFiveUpdates) {
  ReadyArenas();
  RumbleBoard* board = StartFight(1, {0, 1, kOff, kOff});
  ASSERT_NE(board, nullptr);
  RunUntilRacing(board);
  board->mFightTimer = 1;
  Run(2);
  ASSERT_TRUE(board->mTieBreaker);
  bool on = board->mTieBlinker.IsOn();
  int flips = 0;
  int sinceFlip = 0;
  for (int i = 0; i < 200; ++i) {
    Run();
    ++sinceFlip;
    if (board->mTieBlinker.IsOn() != on) {
      on = !on;
      if (flips++ > 0) EXPECT_EQ(sinceFlip, 25);
      sinceFlip = 0;
    }
  }
  EXPECT_GE(flips, 7);
  EXPECT_FALSE(board->mGameOver);
}

TEST_F(ArenaTest, CameraDistance) {
  ReadyArenas();
  RumbleBoard* board = StartFight(1, {0, 1, kOff, kOff});
  ASSERT_NE(board, nullptr);
  Ball& a = *BallOf(0);
  Ball& b = *BallOf(1);

  // Every ball near the middle: the camera eases in, never nearer than 800.
  a.mPosition = Vec3(-20, 26, 0);
  b.mPosition = Vec3(20, 26, 0);
  board->mCameraDistance = 830.0f;
  board->mWantedDistance = 830.0f;
  for (int i = 0; i < 100; ++i) board->UpdateCamera();
  EXPECT_EQ(board->mCameraDistance, RumbleBoard::kLeastDistance);
  EXPECT_EQ(board->mWantedDistance, RumbleBoard::kLeastDistance);

  // One ball far outside: the wanted distance grows by 50 per update.
  a.mPosition = Vec3(-3000, 26, 3000);
  board->UpdateCamera();
  const float wanted = board->mWantedDistance;
  board->UpdateCamera();
  EXPECT_EQ(board->mWantedDistance, wanted + 50.0f);
  // Two: by 100.
  b.mPosition = Vec3(3000, 26, -3000);
  board->UpdateCamera();
  const float both = board->mWantedDistance;
  board->UpdateCamera();
  EXPECT_EQ(board->mWantedDistance, both + 100.0f);

  // A ball projected from far away (behind the camera) takes a bounded
  // number of one-unit steps per update.
  for (const Vec3& far : {Vec3(1.0e9f, 26, -1.0e9f), Vec3(-1.0e9f, 26, 1.0e9f), Vec3(1.0e9f, 26, 0)}) {
    b.mPosition = far;
    board->UpdateCamera();
    EXPECT_LE(board->mDistanceSteps, 100);
  }

  // Once the fight is decided the camera holds still.
  board->mGameOver = true;
  const Vec3 focus = board->mCameraFocus;
  const float distance = board->mCameraDistance;
  board->UpdateCamera();
  EXPECT_EQ(board->mCameraFocus.x, focus.x);
  EXPECT_EQ(board->mCameraFocus.z, focus.z);
  EXPECT_EQ(board->mCameraDistance, distance);
}

}  // namespace
}  // namespace testing_game
