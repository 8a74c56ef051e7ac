// The ball's update on the course floor: the gravity ramp up to its cap, a
// held ball that stays put, a frozen ball that only counts its timers, a
// much smaller ball crushed with its points; and the controller input that
// becomes a push, the same on a high floor as on a low one.

#include "tests/game/core/BoardFixture.h"

#include "engine/physics/PhysicsBody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_game::BoardTest;

float LevelOf(const Ball& ball) {
  return ball.mBody->mGravity / ((4.25f / ball.mRadius) * 3.28f * 12.0f);
}

TEST_F(BoardTest, GravityRampHeldAndFrozenBallsOnTheFloor) {
  Ready();
  Board* board = StartRace(1, 1, true);  // practice: racing at once
  Ball* ball = PlayerBall();
  Run(40);
  // Resting on the flat the level grows by half each update up to the cap.
  EXPECT_FLOAT_EQ(LevelOf(*ball), 5.0f);
  EXPECT_FALSE(ball->mFalling);
  EXPECT_EQ(ball->mFallCount, 0);

  // Held: it stays exactly where it is whatever pushes it.
  ball->mHeld = true;
  const Vec3 at = ball->mPosition;
  ball->mBody->mVelocity = Vec3(4, 0, 0);
  Run(10);
  EXPECT_EQ(ball->mPosition.x, at.x);
  EXPECT_EQ(ball->mPosition.z, at.z);
  ball->mHeld = false;

  // Frozen (its player ran out of time; the board then steps it no more):
  // the timers of its first steps run, nothing else.
  ball->mFrozen = true;
  ball->mStunTimer = 10;
  ball->mShakeTimer = 10;
  ball->mTextTimer = 2;
  ball->mText.Assign("+5");
  ball->mBody->mVelocity = Vec3(4, 0, 0);
  const Vec3 frozenAt = ball->mPosition;
  for (int i = 0; i < 3; ++i) ball->Update();
  EXPECT_EQ(ball->mStunTimer, 7);
  EXPECT_EQ(ball->mShakeTimer, 7);
  EXPECT_TRUE(ball->mText.IsNull());
  EXPECT_EQ(ball->mPosition.x, frozenAt.x);
  ball->mFrozen = false;
  (void)board;
}

TEST_F(BoardTest, AMuchSmallerBallIsCrushedAndScores) {
  struct Case {
    const char* name;
    float radius;   // of the other ball (no player)
    bool crushed;
  } cases[] = {
      {"radius 13 against 26", 13.0f, true},
      {"radius 26 against 26", 26.0f, false},
  };
  GameApp& app = Ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.EndGame(false);
    Run();
    Board* board = StartRace(1, 1, true);
    Player().mScore = 0.0f;
    auto* other = new Ball(board);
    other->mRadius = c.radius;
    other->mPosition = Vec3(120, c.radius, 0);
    other->mSpeedLimit = 5.0f;
    board->mBalls.Add(other);
    Ball* ball = PlayerBall();
    bool hit = false;
    for (int i = 0; i < 200 && !hit && board->mBalls.IndexOf(other) >= 0; ++i) {
      ball->Push(0.12f, 0, 0, 1.05f);
      Run();
      hit = Vec3Distance(ball->mPosition, other->mPosition) < ball->mRadius + c.radius + 1.0f ||
            board->mBalls.IndexOf(other) < 0;
    }
    Run(2);
    const bool gone = board->mBalls.IndexOf(other) < 0;
    EXPECT_EQ(gone, c.crushed);
    // 500 points at NORMAL on top of a few for the distance rolled.
    if (c.crushed) {
      EXPECT_GE(Player().mScore, 500.0f);
      EXPECT_LT(Player().mScore, 520.0f);
    } else {
      EXPECT_LT(Player().mScore, 100.0f);
    }
    if (c.crushed) EXPECT_GT(board->mExtraBalls.Count(), 0);
  }
}

// The longest direction wins after every controller but the mouse is
// scaled by 10, and becomes a push of 0.12 (the mouse's 0.1 + 0.16 x its
// sensitivity) toward where the direction points on the screen.
TEST_F(BoardTest, ControllerDirectionsBecomeAPushOnThePlayersBall) {
  GameApp& app = Ready();
  Board* board = StartRace(1, 1, true);
  app.mMouseSensitivity = 0.5f;
  Ball* ball = PlayerBall();
  Run(5);
  struct Case {
    const char* name;
    int32_t key;          // held keyboard key, 0 for none
    int32_t mouseX;       // cursor offset from the centre
    float strength;       // expected push length
  } cases[] = {
      {"keyboard alone", testing_game::kKeyUp, 0, 0.12f},
      {"a small mouse move loses to a held key", testing_game::kKeyUp, 3, 0.12f},
      {"a large mouse move wins", testing_game::kKeyUp, 40, 0.1f + 0.16f * 0.5f},
      {"nothing held", 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.key != 0) mInput.SetKey(c.key, true);
    Run();  // the key state is read in the update
    mInput.MoveCursor(app.mScreenWidth / 2 + c.mouseX, app.mScreenHeight / 2);
    Vec3 v;
    board->GetControlVector(v, 0);
    EXPECT_NEAR(Vec3Length(v), c.strength, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);  // along the ball's horizontal plane
    if (c.key != 0) mInput.SetKey(c.key, false);
    Run();
  }
  // Up on the keyboard pushes away from the camera: along the yaw's
  // ground direction, (sin 135, cos 135) backwards.
  mInput.SetKey(testing_game::kKeyUp, true);
  Run();
  Vec3 v;
  board->GetControlVector(v, 0);
  mInput.SetKey(testing_game::kKeyUp, false);
  EXPECT_NEAR(v.x, -0.12f * std::sin(135.0f * 3.1415927f / 180.0f), 1e-3f);
  EXPECT_NEAR(v.z, -0.12f * std::cos(135.0f * 3.1415927f / 180.0f), 1e-3f);
  (void)ball;
}

// The push is picked on the rolling plane through the ball, wherever the
// ball is: a key pushes the same way on a floor high above the origin as
// on one at the origin, for the ground and for the X and Z forms (their
// floors rise along +x and -z, against their gravity).
TEST_F(BoardTest, AKeyPushesTheSameWayOnAHighFloor) {
  Ready();
  Board* board = StartRace(1, 1, true);
  Ball* ball = PlayerBall();
  Run(5);
  mInput.SetKey(testing_game::kKeyUp, true);
  Run();  // the key state is read in the update
  struct Case {
    const char* name;
    int32_t axis;
    Vec3 high;  // the ball on a floor 1500 up its axis
  } cases[] = {
      {"ground", 0, Vec3(0, 1500, 0)},
      {"X form", 1, Vec3(1500, 0, 0)},
      {"Z form", 2, Vec3(0, 0, -1500)},
  };
  auto pushAt = [&](const Vec3& at) {
    ball->mPosition = at;
    ball->mCameraPoint = at;
    ball->mPush = Vec3();
    board->ControlPlayer(&Player());
    return ball->mPush;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ball->mGravityAxis = c.axis;  // the board reads only the axis here
    const Vec3 low = pushAt(Vec3());
    const Vec3 high = pushAt(c.high);
    ASSERT_GT(Vec3Length(low), 0.1f);
    EXPECT_NEAR(high.x, low.x, 1e-3f);
    EXPECT_NEAR(high.y, low.y, 1e-3f);
    EXPECT_NEAR(high.z, low.z, 1e-3f);
  }
  ball->mGravityAxis = 0;
  mInput.SetKey(testing_game::kKeyUp, false);
}

}  // namespace
