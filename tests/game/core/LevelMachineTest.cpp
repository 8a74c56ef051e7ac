// The level machines of the tower and tar races, each on a bare board with
// its own world from the generator: the tipper's and the gluebie's cycles,
// the catapult's swing and throw, the trapdoor's leaves, the drawbridge's
// fall and the mace's cycle and strike. Each state machine is checked as a
// table of phases: how many updates it stays in each, and what holds then.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "game/core/Catapult.h"
#include "game/core/Drawbridge.h"
#include "game/core/Gluebie.h"
#include "game/core/Mace.h"
#include "game/core/Tipper.h"
#include "game/core/Trapdoor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using testing_game::PlaceOf;

// Updates until `done` holds; the number of updates taken (at most `limit`).
template <class Machine, class Done>
int UpdatesUntil(Machine& machine, Done done, int limit = 1000) {
  int count = 0;
  while (!done() && count < limit) {
    machine.Update();
    ++count;
  }
  return count;
}

class MachineTest : public testing_game::BareBoardTest<> {};

TEST_F(MachineTest, TipperTiltsUpAtRandomHoldsAndLiesFlatAgain) {
  Board& board = Bare();
  MeshWorld& source = World("Levels\\Level3-Tipper");
  MeshCollision collisionSource(source);
  Tipper tipper(&board, &source, &collisionSource);
  tipper.mPosition = Vec3(100, 0, 50);
  tipper.mAngles[1] = 90.0f;
  const int firstWait = tipper.mCounter;
  EXPECT_GE(firstWait, 50);
  EXPECT_LE(firstWait, 149);
  // Flat it is neither solid nor on the level's collision.
  EXPECT_EQ(UpdatesUntil(tipper, [&] { return tipper.mState == Tipper::kTilting; }), firstWait);
  EXPECT_TRUE(tipper.IsSolid());
  EXPECT_EQ(board.mCollision->AttachedCount(), 1);
  EXPECT_GE(tipper.mTarget, 45.0f);
  EXPECT_LE(tipper.mTarget, 69.0f);
  float last = 0.0f;
  while (tipper.mState == Tipper::kTilting) {
    tipper.Update();
    if (tipper.mState == Tipper::kTilting) EXPECT_GE(tipper.mTilt, (last + 1.0f) * 1.05f - 1e-4f);
    last = tipper.mTilt;
  }
  EXPECT_EQ(tipper.mTilt, tipper.mTarget);  // clamped exactly
  // The pose: the panel (reaching along +x from its hinge) turned to the
  // yaw, its far end raised by the tilt.
  EXPECT_NEAR(PlaceOf(tipper).x, 100.0f, 1e-3f);
  EXPECT_NEAR(PlaceOf(tipper).z, 50.0f, 1e-3f);
  Vec3 tip(120.0f, 0.0f, 0.0f);
  Vec3Transform(tip, *tipper.mMatrix);
  EXPECT_NEAR(tip.y, 120.0f * std::sin(tipper.mTilt * 3.1415927f / 180.0f), 1e-2f);
  EXPECT_NEAR(tip.x, 100.0f, 1e-2f);  // turned by 360 - 90: the panel reaches along +z
  EXPECT_GT(tip.z, 50.0f);
  // It holds 100 updates, still solid, then settles.
  EXPECT_EQ(UpdatesUntil(tipper, [&] { return tipper.mState == Tipper::kSettling; }), 100);
  EXPECT_TRUE(tipper.IsSolid());
  UpdatesUntil(tipper, [&] { return tipper.mState == Tipper::kWaiting; });
  EXPECT_EQ(tipper.mTilt, 0.0f);
  EXPECT_FALSE(tipper.IsSolid());
  EXPECT_EQ(board.mCollision->AttachedCount(), 0);
  // Later waits are 55 updates.
  EXPECT_EQ(UpdatesUntil(tipper, [&] { return tipper.mState == Tipper::kTilting; }), 55);
  // Deleted while up, it leaves the level's collision.
  {
    Tipper up(&board, &source, &collisionSource);
    up.mCounter = 1;
    up.Update();
    EXPECT_EQ(board.mCollision->AttachedCount(), 2);
  }
  EXPECT_EQ(board.mCollision->AttachedCount(), 1);
}

TEST_F(MachineTest, GluebiePulsesBubblesAtTheTopAndHoldsWhileStuck) {
  Board& board = Bare();
  MeshWorld& source = World("Levels\\Level3-Gluebie");
  Gluebie glue(&board, &source);
  glue.mPosition = Vec3(10, 20, 30);
  EXPECT_GE(glue.mSize, 0.75f);
  EXPECT_LE(glue.mSize, 0.99f);
  int bubbles = 0;
  int tops = 0;
  float lowest = 1.0f;
  for (int i = 0; i < 2000; ++i) {
    const int effects = board.mEffects.Count();
    glue.Update();
    EXPECT_GE(glue.mHeightScale, 0.5f);
    EXPECT_LE(glue.mHeightScale, 1.0f);
    lowest = std::fmin(lowest, glue.mHeightScale);
    if (glue.mHeightScale == 1.0f) ++tops;
    bubbles += board.mEffects.Count() - effects;
  }
  EXPECT_GT(tops, 0);
  EXPECT_EQ(bubbles, tops);  // one bubble at each top, none between
  EXPECT_EQ(lowest, 0.5f);
  // The glue zone's centre stays 55 over the spot.
  EXPECT_NEAR(glue.mCentre.x, 10.0f, 1e-3f);
  EXPECT_NEAR(glue.mCentre.y, 75.0f, 1e-3f);
  EXPECT_NEAR(glue.mCentre.z, 30.0f, 1e-3f);
  // Stuck, the pulse and the turn stand still and no bubble comes.
  glue.mStuck = true;
  const float height = glue.mHeightScale;
  const float angle = glue.mAngle;
  const int effects = board.mEffects.Count();
  for (int i = 0; i < 500; ++i) glue.Update();
  EXPECT_EQ(glue.mHeightScale, height);
  EXPECT_EQ(glue.mAngle, angle);
  EXPECT_EQ(board.mEffects.Count(), effects);
}

TEST_F(MachineTest, CatapultWaitsSwingsThrowsAndComesBack) {
  Board& board = Bare();
  MeshWorld& source = World("Levels\\Level4-Catapult");
  Catapult catapult(&board, &source);
  std::unique_ptr<MeshCollision> collision(catapult.mCollision);
  EXPECT_EQ(collision->mRoot, &catapult);
  catapult.mPosition = Vec3(0, 100, 0);
  Ball& ball = AddBall(Vec3(0, 126, 200));
  ball.mNoControlTimer = 1000;
  catapult.Load(&ball);
  struct Phase {
    const char* name;
    int updates;
    float arm;  // after them
  } phases[] = {
      {"waits in the cup", 50, 0.0f},
      {"first swing", 1, -0.375f},
      {"11 more swings, still short of -45", 11, -0.375f * std::pow(1.5f, 11.0f)},
  };
  for (const Phase& p : phases) {
    for (int i = 0; i < p.updates; ++i) catapult.Update();
    EXPECT_NEAR(catapult.mArm, p.arm, 1e-3f) << p.name;
    EXPECT_EQ(catapult.mBall, &ball) << p.name;
  }
  // The ball turned with the arm, at its distance from the pivot.
  EXPECT_NEAR(Vec3Distance(ball.mPosition, catapult.mPosition), std::hypot(26.0f, 200.0f), 1e-2f);
  catapult.Update();  // the 13th swing: the throw
  EXPECT_EQ(catapult.mArm, -45.0f);
  EXPECT_EQ(catapult.mBall, nullptr);
  EXPECT_FALSE(catapult.mLoaded);
  const Vec3& v = ball.mBody->mVelocity;
  EXPECT_NEAR(Vec3Length(v), 17.0f, 1e-3f);
  EXPECT_NEAR(v.y, -v.z, 1e-3f);
  EXPECT_GT(v.y, 0.0f);
  EXPECT_EQ(ball.mNoControlTimer, 0);
  EXPECT_EQ(ball.mNoWorldTimer, 10);
  // The arm waits up, then comes back one degree per update.
  for (int i = 0; i < 48; ++i) catapult.Update();
  EXPECT_EQ(catapult.mArm, -45.0f);
  catapult.Update();
  EXPECT_EQ(catapult.mArm, -44.0f);
  for (int i = 0; i < 44; ++i) catapult.Update();
  EXPECT_EQ(catapult.mArm, 0.0f);
  EXPECT_FALSE(catapult.mReturning);

  // Strong and faster throws.
  struct Throw {
    const char* name;
    bool strong;
    float speed;
    float expectLength;
    float upPerAlong;  // y / -z
  } throws[] = {{"strong", true, 17.0f, 25.0f, 2.0f}, {"arena", false, 20.0f, 20.0f, 1.0f}};
  for (const Throw& t : throws) {
    Catapult other(&board, &source);
    std::unique_ptr<MeshCollision> otherCollision(other.mCollision);
    other.mStrongThrow = t.strong;
    other.mThrowSpeed = t.speed;
    other.Load(&ball);
    for (int i = 0; i < 63; ++i) other.Update();
    EXPECT_NEAR(Vec3Length(ball.mBody->mVelocity), t.expectLength, 1e-3f) << t.name;
    EXPECT_NEAR(ball.mBody->mVelocity.y / -ball.mBody->mVelocity.z, t.upPerAlong, 1e-3f) << t.name;
  }
}

TEST_F(MachineTest, CatapultReloadsFromWhereItsArmIsAndLetsGoOfBalls) {
  Board& board = Bare();
  MeshWorld& source = World("Levels\\Level4-Catapult");
  Catapult catapult(&board, &source);
  std::unique_ptr<MeshCollision> collision(catapult.mCollision);
  Ball& first = AddBall(Vec3(0, 26, 200));
  Ball& second = AddBall(Vec3(0, 26, 220));
  // A second ball in the cup takes the first one's place: the first gets
  // its control back instead of waiting out the cup's no-control time.
  first.mNoControlTimer = 1000;
  catapult.Load(&first);
  second.mNoControlTimer = 1000;
  catapult.Load(&second);
  EXPECT_EQ(catapult.mBall, &second);
  EXPECT_EQ(first.mNoControlTimer, 0);
  for (int i = 0; i < 63; ++i) catapult.Update();
  EXPECT_FALSE(catapult.mLoaded);
  // Loaded again at once, the arm is still up when the wait is over: it
  // throws on its first swing update, from where it is.
  catapult.Load(&first);
  for (int i = 0; i < 50; ++i) catapult.Update();
  EXPECT_LT(catapult.mArm, -40.0f);
  EXPECT_TRUE(catapult.mLoaded);
  catapult.Update();
  EXPECT_FALSE(catapult.mLoaded);
  EXPECT_NEAR(Vec3Length(first.mBody->mVelocity), 17.0f, 1e-3f);
  // A ball the board deletes from the cup is let go; the arm swings empty
  // and comes back.
  while (catapult.mArm != 0.0f) catapult.Update();
  catapult.Load(&second);
  board.mBalls.Remove(&second);
  board.DeleteBall(&second);
  EXPECT_EQ(catapult.mBall, nullptr);
  EXPECT_LT(UpdatesUntil(catapult, [&] { return catapult.mReturning; }), 100);
  EXPECT_LT(UpdatesUntil(catapult, [&] { return catapult.mArm == 0.0f; }), 100);
}

TEST_F(MachineTest, TrapdoorOpensWhileTouchedAndClosesBehind) {
  GameApp& app = Ready();
  app.mTrapdoor1World = LoadDeclaredWorld("Levels\\Level4-Trapdoor1");
  app.mTrapdoor2World = LoadDeclaredWorld("Levels\\Level4-Trapdoor2");
  app.mTrapdoor1Collision = new MeshCollision(*app.mTrapdoor1World);
  app.mTrapdoor2Collision = new MeshCollision(*app.mTrapdoor2World);
  mBoard = std::make_unique<Board>(&app);
  Trapdoor door(mBoard.get(), Vec3(500, 50, 300));
  std::unique_ptr<MeshCollision> leaf1(door.mLeaf1Collision);
  std::unique_ptr<MeshWorld> leaf2(door.mLeaf2);
  std::unique_ptr<MeshCollision> leaf2Collision(door.mLeaf2Collision);
  door.Update();
  EXPECT_EQ(door.mAngle, 0.0f);
  EXPECT_NEAR(PlaceOf(door).z, 300.0f - 47.5f, 1e-3f);
  EXPECT_NEAR(PlaceOf(*leaf2).z, 300.0f + 47.5f, 1e-3f);
  // Every contact renews the hold: 0.3125 after the first, 80 after 26.
  int contacts = 0;
  while (door.mAngle < 80.0f && contacts < 100) {
    door.Touch();
    door.Update();
    if (++contacts == 1) EXPECT_FLOAT_EQ(door.mAngle, 0.3125f);
  }
  EXPECT_EQ(contacts, 26);
  EXPECT_EQ(door.mHold, 9);
  // Both leaves hang down into the opening.
  Vec3 free1(0, 0, 47.5f), free2(0, 0, -47.5f);
  Vec3Transform(free1, *door.mMatrix);
  Vec3Transform(free2, *leaf2->mMatrix);
  EXPECT_LT(free1.y, 50.0f - 40.0f);
  EXPECT_LT(free2.y, 50.0f - 40.0f);
  // Held open 9 more updates, then closing 1 degree per update.
  for (int i = 0; i < 9; ++i) door.Update();
  EXPECT_EQ(door.mAngle, 80.0f);
  door.Update();
  EXPECT_EQ(door.mAngle, 79.0f);
  EXPECT_EQ(UpdatesUntil(door, [&] { return door.mAngle == 0.0f; }), 79);
  door.Touch();
  EXPECT_EQ(door.mHold, 10);
}

TEST_F(MachineTest, DrawbridgeFallsOnceReleasedAndLandsOnItsTwentyFirstUpdate) {
  Board& board = Bare();
  MeshWorld& source = World("Levels\\Level4-Drawbridge");
  Drawbridge bridge(&board, &source, nullptr);
  std::unique_ptr<MeshCollision> collision(bridge.mCollision);
  bridge.mPosition = Vec3(1000, 100, 0);
  Ball& near = AddBall(Vec3(1100, 126, 0));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(bridge.Update());
  EXPECT_EQ(bridge.mAngle, 0.0f);
  // Upright: the deck's far end stands over the hinge.
  Vec3 end(300, 0, 0);
  Vec3Transform(end, *bridge.mMatrix);
  EXPECT_NEAR(end.x, 1000.0f, 1e-2f);
  EXPECT_NEAR(end.y, 400.0f, 1e-2f);
  // The wall chain ends are the anchors moved to the hinge.
  const Vec3 wall = source.FindSpot("Chain1Wall");
  EXPECT_NEAR(bridge.mWallPoints[0].y, wall.y + 100.0f, 1e-3f);
  bridge.Release();
  EXPECT_EQ(bridge.mAngle, 1.0f);
  int updates = 1;
  while (bridge.Update()) ++updates;
  EXPECT_EQ(updates, 21);
  EXPECT_EQ(bridge.mAngle, 90.0f);
  EXPECT_GT(near.mShakeTimer, 0);
  end = Vec3(300, 0, 0);
  Vec3Transform(end, *bridge.mMatrix);
  EXPECT_NEAR(end.x, 1300.0f, 1e-2f);
  EXPECT_NEAR(end.y, 100.0f, 1e-2f);
  // The bridge chain ends follow the deck.
  Vec3 anchor = source.FindSpot("Chain1Bridge");
  Vec3Transform(anchor, *bridge.mMatrix);
  EXPECT_NEAR(bridge.mBridgePoints[0].x, anchor.x, 1e-3f);
  bridge.Release();  // lying flat: nothing
  EXPECT_EQ(bridge.mAngle, 90.0f);
}

TEST_F(MachineTest, MaceFallsLiesRisesWaitsAndBreaksBallsAtItsImpactPoint) {
  Board& board = Bare();
  MeshWorld& source = World("Levels\\Level4-Mace");
  Mace mace(&board, &source);
  std::unique_ptr<MeshCollision> collision(mace.mCollision);
  mace.mPosition = Vec3(0, 0, 500);
  for (int i = 0; i < 20; ++i) mace.Update();
  EXPECT_EQ(mace.mAngle, 0.0f);  // idle until triggered
  EXPECT_FALSE(mace.IsFalling());
  const Vec3 breaker = source.FindSpot("BREAKER");
  EXPECT_NEAR(mace.mImpactPoint.x, breaker.x, 1e-3f);
  EXPECT_NEAR(mace.mImpactPoint.z, 500.0f, 1e-3f);
  Ball& struck = AddBall(Vec3(mace.mImpactPoint.x + 79.0f, mace.mImpactPoint.y, 500));
  Ball& missed = AddBall(Vec3(mace.mImpactPoint.x - 81.0f, mace.mImpactPoint.y, 500));
  mace.Trigger();
  EXPECT_TRUE(mace.IsFalling());
  const int extra = board.mExtraBalls.Count();
  EXPECT_EQ(UpdatesUntil(mace, [&] { return mace.mState == Mace::kLying; }), 53);
  EXPECT_EQ(mace.mAngle, 80.0f);
  EXPECT_FALSE(mace.IsFalling());
  EXPECT_TRUE(struck.mBroken);
  EXPECT_FALSE(missed.mBroken);
  ASSERT_EQ(board.mExtraBalls.Count(), extra + 3);
  for (int i = 0; i < 3; ++i) {
    const Vec3& p = static_cast<Ball*>(board.mExtraBalls.At(extra + i))->mPosition;
    EXPECT_NEAR(p.x, mace.mImpactPoint.x, 1e-3f) << i;
    EXPECT_NEAR(std::fabs(p.z - 500.0f), 80.0f, 1e-3f) << i;
  }
  EXPECT_GT(missed.mShakeTimer, 0);  // the shockwave from the pivot
  struct Phase {
    const char* name;
    int32_t until;  // the state it ends in
    int least, most;
  } phases[] = {
      {"lies", Mace::kRising, 31, 70},
      {"rises", Mace::kWaitingUp, 80, 80},
      {"waits up", Mace::kFalling, 11, 30},
      {"falls again", Mace::kLying, 53, 53},
  };
  for (const Phase& p : phases) {
    const int updates = UpdatesUntil(mace, [&] { return mace.mState == p.until; });
    EXPECT_GE(updates, p.least) << p.name;
    EXPECT_LE(updates, p.most) << p.name;
  }
}

}  // namespace
