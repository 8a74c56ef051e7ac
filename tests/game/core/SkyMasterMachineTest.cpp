// The machines of the sky and master races, each on a bare board with its
// own world from the generator: the pop cylinder's cycle and re-pop, the
// hatch that lets out its ball once, the breakaway piece's flight, the
// drop cylinder's single drop, and the burning glass: its hunt, its speed,
// its turn, the burn that bursts a ball and the ball it forgets when the
// board deletes it.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/core/BreakawayBridge.h"
#include "game/core/DropCylinder.h"
#include "game/core/Magnifier.h"
#include "game/core/PathBall.h"
#include "game/core/PopCylinder.h"
#include "game/core/SkyTrapdoor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using testing_game::CourseSpot;
using testing_game::PlaceOf;

class SkyMasterMachineTest : public testing_game::BareBoardTest<> {};

TEST_F(SkyMasterMachineTest, PopCylinderRisesStandsAndSinksAndRestartsFromWhereItIs) {
  Board& board = Bare();
  MeshWorld& source = World("levels\\level9-popcylinder1");
  for (bool arena : {false, true}) {
    SCOPED_TRACE(arena ? "arena" : "race");
    App().mArena = arena;
    auto& cylinder = Own(new PopCylinder(&board, 100, 44, 0, &source));
    ASSERT_TRUE(cylinder.Update());
    // The pose shows the depth the last update left: sunk 45 from the start.
    EXPECT_FLOAT_EQ(PlaceOf(cylinder).y, 44.0f - 45.0f);
    EXPECT_EQ(cylinder.mState, PopCylinder::kDown);
    cylinder.Pop();
    struct Phase {
      int32_t state;
      int updates;
    } phases[] = {{PopCylinder::kRising, 14}, {PopCylinder::kUp, arena ? 200 : 50},
                  {PopCylinder::kSinking, 23}};
    for (const Phase& phase : phases) {
      int updates = 0;
      while (cylinder.mState == phase.state && updates < 1000) {
        cylinder.Update();
        ++updates;
      }
      EXPECT_EQ(updates, phase.updates) << phase.state;
    }
    EXPECT_EQ(cylinder.mState, PopCylinder::kDown);
    EXPECT_FLOAT_EQ(cylinder.mDepth, PopCylinder::kSunkDepth);

    // Popped again while sinking, it rises from the depth it has.
    cylinder.Pop();
    for (int i = 0; i < 14 + (arena ? 200 : 50) + 5; ++i) cylinder.Update();
    ASSERT_EQ(cylinder.mState, PopCylinder::kSinking);
    const float depth = cylinder.mDepth;
    cylinder.Pop();
    cylinder.Update();
    EXPECT_EQ(cylinder.mState, PopCylinder::kRising);
    EXPECT_FLOAT_EQ(cylinder.mDepth, depth * 0.75f);
    EXPECT_FLOAT_EQ(PlaceOf(cylinder).y, 44.0f - depth);
  }
  App().mArena = false;
}

TEST_F(SkyMasterMachineTest, HatchOpensOnceAndLetsOutOnePathBall) {
  Ready();
  gen::WorldModel course = testing_game::MakeCourse();
  course.spots.push_back(CourseSpot("FOLLOWBALLSPOT", 300, -10, 100));
  gen::PathModel path;
  path.name = "BallPath";
  for (float x : {300.0f, 400.0f, 500.0f}) {
    gen::VertexModel key;
    key.x = x;
    key.z = 100.0f;
    path.keys.push_back(key);
  }
  course.paths.push_back(path);
  ASSERT_TRUE(gen::WriteWorldFile(gen::DataTree(mRoot), "levels\\skyhatch", course));
  mBoard = std::make_unique<Board>(&App());
  mBoard->mWorld = std::make_unique<MeshWorld>(App().mGraphics, "levels\\skyhatch");
  mBoard->mCollision = std::make_unique<MeshCollision>(*mBoard->mWorld);
  Board& board = *mBoard;
  MeshWorld& source = World("levels\\level9-trapdoor");
  auto& hatch = Own(new SkyTrapdoor(&board, 300, 1, 100, 90.0f, &source));
  EXPECT_FLOAT_EQ(hatch.mYaw, 270.0f);
  // Shut until opened, however long it waits.
  for (int i = 0; i < 30; ++i) hatch.Update();
  EXPECT_FLOAT_EQ(hatch.mAngle, 0.0f);
  EXPECT_EQ(board.mBalls.Count(), 0);

  hatch.Open();
  int opening = 0;
  while (!hatch.mReleased && opening < 100) {
    hatch.Update();
    ++opening;
  }
  EXPECT_EQ(opening, 12);
  EXPECT_FLOAT_EQ(hatch.mAngle, SkyTrapdoor::kOpenAngle);
  ASSERT_EQ(board.mBalls.Count(), 1);
  auto* ball = dynamic_cast<PathBall*>(static_cast<Ball*>(board.mBalls.At(0)));
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->mPath, board.mWorld->FindPath("BallPath"));
  EXPECT_EQ(ball->mPlayer, -1);
  EXPECT_FLOAT_EQ(ball->mPosition.x, 300.0f);
  EXPECT_FLOAT_EQ(ball->mPosition.y, -10.0f);
  EXPECT_FLOAT_EQ(ball->mBody->mVelocity.x, -3.0f);
  EXPECT_FLOAT_EQ(ball->mBody->mVelocity.y, 10.0f);
  EXPECT_EQ(ball->mNoWorldTimer, SkyTrapdoor::kBallNoWorld);

  int closing = 0;
  while (hatch.mAngle != 0.0f && closing < 500) {
    hatch.Update();
    ++closing;
  }
  EXPECT_EQ(closing, 94);
  // Shut, its pose is its resting one again.
  Matrix rest;
  rest.RotateY(270.0f);
  rest.Translate(300, 1, 100);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(hatch.mMatrix->mData[k], rest.mData[k], 1e-4f) << k;

  // A second opening does nothing: one ball per race.
  hatch.Open();
  for (int i = 0; i < 50; ++i) hatch.Update();
  EXPECT_FLOAT_EQ(hatch.mAngle, 0.0f);
  EXPECT_EQ(board.mBalls.Count(), 1);
}

TEST_F(SkyMasterMachineTest, BreakawayPieceFliesSpinningAndAKnockStartsAFreshFlight) {
  Board& board = Bare();
  MeshWorld& source = World("Levels\\Level10-Bridge1");
  auto& piece = Own(new BreakawayBridge(&board, 0, 100, 0, &source));
  piece.Update();
  EXPECT_FLOAT_EQ(PlaceOf(piece).y, 100.0f);
  // In place until knocked.
  for (int i = 0; i < 10; ++i) piece.Update();
  EXPECT_FLOAT_EQ(piece.mPosition.y, 100.0f);

  piece.KnockAway(Vec3(5, 20, 0), 5.0f);
  float y = 100.0f;
  for (int i = 0; i < 25; ++i) {
    piece.Update();
    y += 20.0f - static_cast<float>(i);  // rising 20, 19, ... then falling
    EXPECT_FLOAT_EQ(piece.mPosition.y, y) << i;
  }
  EXPECT_FLOAT_EQ(piece.mPosition.x, 125.0f);
  EXPECT_FLOAT_EQ(piece.mSpin, 125.0f);
  Matrix pose;
  pose.RotateZ(125.0f);
  pose.Translate(125.0f, y, 0.0f);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(piece.mMatrix->mData[k], pose.mData[k], 1e-3f) << k;
  // It keeps its collision, which falls with it, and stays on the board's.
  EXPECT_GE(board.mEntityCollisions.IndexOf(piece.mCollision), 0);
  EXPECT_EQ(piece.mCollision->mRoot, &piece);

  // Knocked again, it flies from where it is with the new velocity.
  piece.KnockAway(Vec3(-5, 20, 0), -5.0f);
  piece.Update();
  EXPECT_FLOAT_EQ(piece.mPosition.y, y + 20.0f);
  EXPECT_FLOAT_EQ(piece.mPosition.x, 120.0f);
  EXPECT_FLOAT_EQ(piece.mSpin, 120.0f);
}

TEST_F(SkyMasterMachineTest, DropCylinderDropsOnceAndStopsBeingSolid) {
  Board& board = Bare();
  MeshWorld& source = World("levels\\level9-popcylinder1");
  auto& cylinder = Own(new DropCylinder(&board, 50, 39, 0, &source));
  cylinder.Update();
  EXPECT_FLOAT_EQ(PlaceOf(cylinder).y, 39.0f);
  const int collisions = board.mEntityCollisions.Count();
  const int attached = board.mCollision->AttachedCount();

  cylinder.Drop();
  EXPECT_TRUE(cylinder.mDropped);
  EXPECT_EQ(cylinder.mCollision, nullptr);
  EXPECT_EQ(board.mEntityCollisions.Count(), collisions - 1);
  EXPECT_EQ(board.mCollision->AttachedCount(), attached - 1);
  cylinder.Update();
  EXPECT_FLOAT_EQ(PlaceOf(cylinder).y, -1.0f);
  // Later drops do nothing (and free nothing twice).
  cylinder.Drop();
  cylinder.Update();
  EXPECT_FLOAT_EQ(cylinder.mPosition.y, -1.0f);
  EXPECT_EQ(board.mEntityCollisions.Count(), collisions - 1);
}

TEST_F(SkyMasterMachineTest, GlassHuntsOnlyItsFirstTargetAndTurnsWhenItGetsOne) {
  Board& board = Bare();
  Magnifier glass(&board, 0, 200, 0);
  // At the glass's height, so that the whole pull is level.
  Ball& first = AddBall(Vec3(1000, 200, 0), 0);
  Ball& second = AddBall(Vec3(-1000, 200, 0), 0);
  Random::Global().Seed(3);
  Random twin(3);
  const float turn = twin.Next(2) == 1 ? -180.0f : 180.0f;
  glass.AddTarget(&first);
  EXPECT_FLOAT_EQ(glass.mTargetYaw, 90.0f + turn);
  glass.AddTarget(&second);
  glass.AddTarget(&first);
  EXPECT_EQ(glass.mTargets.Count(), 2);  // no second turn, no second entry
  EXPECT_FLOAT_EQ(glass.mTargetYaw, 90.0f + turn);

  // It gains 0.95 a step toward the first, level, up to 6, and turns 0.5
  // degrees a step.
  float speed = 0.0f;
  for (int i = 1; i <= 10; ++i) {
    ASSERT_TRUE(glass.Update());
    speed = std::fmin(speed + Magnifier::kPull, Magnifier::kTopSpeed);
    EXPECT_NEAR(glass.mVelocity.x, speed, 1e-4f) << i;
    EXPECT_FLOAT_EQ(glass.mVelocity.y, 0.0f);
    EXPECT_FLOAT_EQ(glass.mPosition.y, 200.0f);
    EXPECT_FLOAT_EQ(glass.mYaw, 90.0f + std::copysign(0.5f * static_cast<float>(i), turn));
  }
  EXPECT_FLOAT_EQ(glass.mBob, 10.0f);

  // It overshoots a target that stands still and swings back.
  first.mPosition = Vec3(glass.mPosition.x + 10.0f, 200, 0);
  float farthest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    glass.Update();
    farthest = std::fmax(farthest, glass.mPosition.x - first.mPosition.x);
  }
  EXPECT_GT(farthest, 5.0f);
  EXPECT_EQ(second.mHeat, 0.0f);  // the one waiting its turn is never burnt

  // Without targets it glides to rest, losing 5 percent a step.
  glass.RemoveTarget(&first);
  glass.RemoveTarget(&second);
  const Vec3 v = glass.mVelocity;
  glass.Update();
  EXPECT_NEAR(glass.mVelocity.x, v.x * Magnifier::kCoast, 1e-4f);
  for (int i = 0; i < 400; ++i) glass.Update();
  EXPECT_LT(Vec3Length(glass.mVelocity), 1e-3f);
}

TEST_F(SkyMasterMachineTest, GlassBurnsItsTargetUntilItBurstsAndForgetsADeletedBall) {
  Board& board = Bare();
  Magnifier glass(&board, 0, 200, 0);
  Ball& held = AddBall(Vec3(0, 26, 0), 0);
  Ball& other = AddBall(Vec3(500, 26, 0), 0);
  other.mBurning = true;
  glass.AddTarget(&held);
  // Held under the focus, with the ball's own cooling of 2 percent a step,
  // it bursts on the 105th.
  int updates = 0;
  while (!held.mBroken && updates < 300) {
    held.mPosition = glass.mPosition;
    held.mPosition.y = 26.0f;
    glass.Update();
    ++updates;
    if (!held.mBroken) {
      EXPECT_TRUE(held.mBurning);
      EXPECT_FALSE(other.mBurning);
      held.mHeat *= 0.98f;
    }
  }
  EXPECT_EQ(updates, 105);
  EXPECT_EQ(held.mHeat, 0.0f);
  EXPECT_FALSE(glass.IsTarget(&held));
  // A smoke puff each step under the focus, and the burst's 24 specks of
  // dust (with the shatter's own pieces and rings).
  EXPECT_GE(board.mEffects.Count(), 105 + Magnifier::kBurstDust);

  // Out of the focus nothing burns.
  Ball& far = AddBall(Vec3(2000, 26, 0), 0);
  glass.mPosition = Vec3(0, 200, 0);
  glass.mVelocity = Vec3();
  glass.AddTarget(&far);
  glass.Update();
  EXPECT_FALSE(far.mBurning);
  EXPECT_EQ(far.mHeat, 0.0f);

  // The board deletes a target (a ball of no player that broke elsewhere):
  // the glass lets go of it and goes on with the next.
  Ball& lost = AddBall(Vec3(100, 26, 0));
  glass.RemoveTarget(&far);
  glass.AddTarget(&lost);
  glass.AddTarget(&far);
  board.DeleteBall(&lost);
  EXPECT_EQ(glass.mTargets.Count(), 1);
  EXPECT_EQ(glass.mTargets.At(0), &far);
  glass.Update();
  EXPECT_GT(glass.mVelocity.x, 0.0f);
}

}  // namespace
