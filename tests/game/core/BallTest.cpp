// The ball's small rules on a bare board: the push guards and scaling, the
// shockwave and camera smoothing limits, the safe-spot choice of a respawn,
// the draw order of balls far apart, the rolling shell, and the camera
// locus tracker.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/Path.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/PhysicsBody.h"
#include "game/core/PathTracker.h"
#include "game/core/RollingTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using testing_game::BoardTest;

TEST_F(BoardTest, PushHonoursItsGuardsAndScalesInOrder) {
  struct Case {
    const char* name;
    void (*prepare)(Ball&);
    Vec3 push;
    float expectX;         // mPush.x after Push(push, 1)
    bool expectFastTurn;
  } cases[] = {
      {"plain", [](Ball&) {}, {1, 0, 0}, 1.0f, true},
      {"fading in", [](Ball& b) { b.mFadingIn = true; }, {1, 0, 0}, 0.0f, false},
      {"held", [](Ball& b) { b.mHeld = true; }, {1, 0, 0}, 0.0f, false},
      {"no control", [](Ball& b) { b.mNoControlTimer = 1; }, {1, 0, 0}, 0.0f, false},
      {"stunned 81", [](Ball& b) { b.mStunTimer = 81; }, {1, 0, 0}, 0.0f, false},
      {"stunned 80", [](Ball& b) { b.mStunTimer = 80; }, {1, 0, 0}, 0.25f, true},
      {"shard", [](Ball& b) { b.mIsShard = true; }, {1, 0, 0}, 2.5f, true},
      {"shrunk", [](Ball& b) { b.mShrunk = true; }, {1, 0, 0}, 0.75f, true},
      {"stunned shrunk shard",
       [](Ball& b) {
         b.mStunTimer = 1;
         b.mIsShard = true;
         b.mShrunk = true;
       },
       {1, 0, 0}, 0.25f * 2.5f * 0.75f, true},
      {"zero push keeps the heading", [](Ball& b) { b.mHeading = 123.0f; }, {0, 0, 0}, 0.0f, false},
  };
  Board board(&App());
  for (const Case& c : cases) {
    Ball ball(&board);
    c.prepare(ball);
    const float heading = ball.mHeading;
    ball.Push(c.push, 1.0f);
    EXPECT_FLOAT_EQ(ball.mPush.x, c.expectX) << c.name;
    EXPECT_EQ(ball.mFastTurn, c.expectFastTurn) << c.name;
    if (!c.expectFastTurn) EXPECT_EQ(ball.mHeading, heading) << c.name;
  }
  // The heading is seen along the gravity axis: +x is heading 90 under
  // normal gravity; under the X form a push along -y is.
  Ball ball(&board);
  ball.Push(1, 0, 0, 1);
  EXPECT_FLOAT_EQ(ball.mHeading, 270.0f);  // the push direction's opposite, as HeadingDegrees is read
  ball.mGravityAxis = 1;
  ball.Push(0, -1, 0, 1);
  EXPECT_FLOAT_EQ(ball.mHeading, 270.0f);
}

TEST_F(BoardTest, ShockwaveReachAndCameraSmoothing) {
  Board board(&App());
  Ball ball(&board);
  struct Wave {
    float distance;
    int32_t expect;
  } waves[] = {{0.0f, 6}, {499.0f, 0}, {424.0f, 1}, {500.0f, -1}};
  for (const Wave& w : waves) {
    ball.mShakeTimer = -1;
    ball.OnShockwave(w.distance, 0, 0);
    EXPECT_EQ(ball.mShakeTimer, w.expect) << w.distance;
  }
  ball.SmoothCameraPoint(100, 0, 0);  // the first call snaps
  EXPECT_EQ(ball.mSmoothedPoint.x, 100.0f);
  ball.SmoothCameraPoint(200, 0, 0);  // then 5 percent of the way
  EXPECT_FLOAT_EQ(ball.mSmoothedPoint.x, 105.0f);
  ball.SmoothCameraPoint(105.5f, 0, 0);  // within 1 unit: snaps
  EXPECT_EQ(ball.mSmoothedPoint.x, 105.5f);
  ball.SetColor(1, 1, 1, 1);
  EXPECT_FLOAT_EQ(ball.mGlowMaterial.mDiffuse.r, 0.25f);
  EXPECT_FLOAT_EQ(ball.mGlowMaterial.mDiffuse.a, 0.75f);
  EXPECT_TRUE(ball.mGlowMaterial.mTranslucent);
}

// The respawn spot: the nearest to the last floor contact that qualifies,
// with the group, height or side rules dropped pass by pass.
TEST_F(BoardTest, RespawnPicksTheNearestQualifyingSafeSpot) {
  struct SpotPlace {
    const char* name;
    Vec3 at;
  };
  const SpotPlace places[] = {
      {"SAFESPOT-NEAR", {100, 0, 0}},        {"SAFESPOT-LOW", {10, -200, 0}},
      {"SAFESPOT-A (A)", {500, 0, 0}},       {"SAFESPOT-BX (B)[X]", {20, 0, 0}},
      {"SAFEPOS-Z[Z]", {30, 0, 0}},          {"SAFESPOT-X2[X]", {0, 0, 300}},
      {"SAFESPOT-LONG(ABCDEFGHIJKLMNOP)[X]", {700, 0, 0}},
  };
  struct Case {
    const char* name;
    int32_t axis;
    const char* group;
    Vec3 lastFloor;
    Vec3 expect;          // the ball's new position
    const char* groupAfter;
  } cases[] = {
      {"nearest untagged no lower than the floor", 0, "", {0, 0, 0}, {100, 26, 0}, ""},
      {"the low spot once the height rule drops", 0, "", {10, 300, 0}, {100, 26, 0}, ""},
      {"group (A) by its first two characters", 0, "(A)", {0, 0, 0}, {500, 26, 0}, "(A)"},
      {"a group no spot has: nearest untagged", 0, "(Q)", {0, 0, 0}, {100, 26, 0}, ""},
      {"normal gravity compares two characters of a group", 0, "(AXYZ)", {0, 0, 0}, {500, 26, 0},
       "(AXYZ)"},
      {"X form takes only [X] spots, beside the floor", 1, "(B)[X]", {0, 0, 0}, {46, 0, 0},
       "(B)[X]"},
      {"the X form compares a long group whole", 1, "(ABCDEFGHIJKLMNOP)[X]", {0, 0, 0},
       {726, 0, 0}, "(ABCDEFGHIJKLMNOP)[X]"},
      {"X form without its group", 1, "(Q)", {0, 0, 290}, {26, 0, 300}, ""},
      {"Z form takes only [Z] spots", 2, "", {0, 0, 0}, {30, 0, -26}, ""},
  };
  Board board(&App());
  std::vector<std::unique_ptr<Spot>> spots;
  for (const SpotPlace& p : places) {
    auto spot = std::make_unique<Spot>();
    spot->mName.Assign(p.name);
    spot->mPosition = p.at;
    board.mSafeSpots.Add(spot.get());
    spots.push_back(std::move(spot));
  }
  for (const Case& c : cases) {
    Ball ball(&board);
    ball.mRadius = 26.0f;
    ball.mGravityAxis = c.axis;
    ball.mSafeGroup.Assign(c.group);
    ball.mLastFloor = c.lastFloor;
    ball.mBroken = true;
    ball.Respawn();
    EXPECT_EQ(ball.mPosition.x, c.expect.x) << c.name;
    EXPECT_EQ(ball.mPosition.y, c.expect.y) << c.name;
    EXPECT_EQ(ball.mPosition.z, c.expect.z) << c.name;
    EXPECT_STREQ(ball.mSafeGroup.Text(), c.groupAfter) << c.name;
    EXPECT_FALSE(ball.mBroken) << c.name;
    EXPECT_TRUE(ball.mAwaitingInput) << c.name;
    EXPECT_EQ(ball.mGraceTimer, 150) << c.name;
  }
  // No spot at all: the ball comes back one radius above its last floor contact.
  board.mSafeSpots.Clear();
  Ball lost(&board);
  lost.mRadius = 26.0f;
  lost.mLastFloor = Vec3(5, 7, 9);
  lost.Respawn();
  EXPECT_EQ(lost.mPosition.y, 33.0f);
}

// In a game of two players the other player's ball keeps its spot.
TEST_F(BoardTest, RespawnLeavesASpotTakenByTheOtherPlayer) {
  GameApp& app = App();
  app.mParty = true;
  Board board(&app);
  Spot near;
  near.mName.Assign("SAFESPOT1");
  near.mPosition = Vec3(100, 0, 0);
  Spot far;
  far.mName.Assign("SAFESPOT2");
  far.mPosition = Vec3(300, 0, 0);
  board.mSafeSpots.Add(&near);
  board.mSafeSpots.Add(&far);
  Ball other(&board);
  other.mPosition = Vec3(100, 10, 0);
  app.mPlayerSlots[1].mBall = &other;
  Ball ball(&board);
  ball.mPlayer = 0;
  ball.mRadius = 26.0f;
  ball.Respawn();
  EXPECT_EQ(ball.mPosition.x, 300.0f);
  app.mPlayerSlots[1].mBall = nullptr;
}

// Keys either side of a 32-bit boundary: the farther ball is drawn first,
// and balls of equal key in list order.
TEST_F(BoardTest, DrawListPutsTheFarthestFirstOnSixtyFourBitKeys) {
  Board board(&Ready());
  auto* near = new Ball(&board);
  auto* far = new Ball(&board);
  auto* equal = new Ball(&board);
  near->mDrawKey = (int64_t{1} << 32) - 5;
  far->mDrawKey = (int64_t{1} << 32) + 5;
  equal->mDrawKey = near->mDrawKey;
  board.mBalls.Add(near);
  board.mBalls.Add(far);
  board.mExtraBalls.Add(equal);
  board.DrawBalls(App().mGraphics);
  ASSERT_EQ(board.mDrawList.size(), 3u);
  EXPECT_EQ(board.mDrawList[0], far);
  EXPECT_EQ(board.mDrawList[1], near);
  EXPECT_EQ(board.mDrawList[2], equal);
}

TEST(RollingTransform, TurnsAcrossTheMovementTwoDegreesPerUnit) {
  struct Case {
    const char* name;
    int32_t axis;
    Vec3 move;
    Vec3 probe;   // a point of the shell
    Vec3 expect;  // where one rebuild turns it
  } cases[] = {
      // 45 units along +z: 90 degrees about +x, the top rolls forward.
      {"along +z", 0, {0, 0, 45}, {0, 1, 0}, {0, 0, 1}},
      // 45 units along +x: 90 degrees about -z.
      {"along +x", 0, {45, 0, 0}, {0, 1, 0}, {1, 0, 0}},
      {"straight down turns nothing", 0, {0, -45, 0}, {0, 1, 0}, {0, 1, 0}},
      {"X form ignores x", 1, {45, 0, 0}, {0, 1, 0}, {0, 1, 0}},
      {"Z form ignores z", 2, {0, 0, 45}, {1, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    RollingTransform roll;
    roll.mGravityAxis = c.axis;
    roll.SetPosition(c.move.x, c.move.y, c.move.z, true);
    roll.Rebuild();
    // The result also translates to the position; the probe is turned only.
    Vec3 p;
    Vec3RotateByMatrix(p, c.probe, roll);
    EXPECT_NEAR(p.x, c.expect.x, 1e-4f) << c.name;
    EXPECT_NEAR(p.y, c.expect.y, 1e-4f) << c.name;
    EXPECT_NEAR(p.z, c.expect.z, 1e-4f) << c.name;
  }
  // Rebuilding again without a new position turns again by the same move.
  RollingTransform roll;
  roll.SetPosition(0, 0, 45, true);
  roll.Rebuild();
  roll.Rebuild();
  Vec3 p;
  Vec3RotateByMatrix(p, Vec3(0, 1, 0), roll);
  EXPECT_NEAR(p.y, -1.0f, 1e-4f);
}

TEST(PathTracker, FindsAndFollowsTheNearestPointOfThePath) {
  Path path;
  for (int k = 0; k < 11; ++k) path.AddKey(static_cast<float>(k) * 100.0f, 0.0f);
  path.Fit();
  PathTracker tracker;
  tracker.SetPath(&path);
  // The first call searches all the way out to the far end.
  tracker.FindNearest(950.0f, 0.0f, 40.0f);
  EXPECT_NEAR(tracker.GetPoint().x, 950.0f, 0.2f);
  // Later calls take one step of at most 0.1 key.
  const float found = tracker.mParameter;
  tracker.FindNearest(0.0f, 0.0f, 0.0f);
  EXPECT_NEAR(tracker.mParameter, found - 0.1f, 1e-4f);
  // Clamped at the path's ends.
  tracker.Restart();
  tracker.FindNearest(-500.0f, 0.0f, 0.0f);
  EXPECT_EQ(tracker.mParameter, 0.0f);
  // Without a path nothing moves.
  PathTracker none;
  none.FindNearest(10, 0, 10);
  EXPECT_EQ(none.mParameter, 0.0f);
}

}  // namespace
