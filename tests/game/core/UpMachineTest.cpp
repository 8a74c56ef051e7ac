// The machines of the Up race on a bare board: the vacuum tube's suction,
// lift and blow-out, the speed cylinder's spin-up and launch, the lifter's
// cycle and carry box, and the time button. Each state machine is checked
// as phases (how many updates it stays in each and what holds then); the
// machines that hold on to balls are also given a ball the board deletes.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "game/core/Lifter.h"
#include "game/core/SpeedCylinder.h"
#include "game/core/TimeButton.h"
#include "game/core/VacuumTube.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Updates until `done` holds; the number of updates taken (at most `limit`).
template <class Step, class Done>
int UpdatesUntil(Step step, Done done, int limit = 2000) {
  int count = 0;
  while (!done() && count < limit) {
    step();
    ++count;
  }
  return count;
}

class UpMachineTest : public testing_game::BareBoardTest<> {
 protected:
  // A ball of no player, of radius 26.
  Ball& AddBall(const Vec3& at) {
    Ball& ball = BareBoardTest::AddBall(at);
    ball.mRadius = 26.0f;
    return ball;
  }
};

TEST_F(UpMachineTest, VacuumTubeSucksLiftsAndBlowsTheBallOut) {
  Board& board = Bare();
  Ball& ball = AddBall(Vec3(112.0f, 26.0f, 5.0f));
  VacuumTube tube;
  tube.Setup(&board, Vec3(100.0f, 0.0f, 0.0f), Vec3(400.0f, 140.0f, 50.0f),
             Vec3(400.0f, 140.0f, 250.0f));
  // Caught at once: no steering, shaking, not yet held.
  tube.Update();
  EXPECT_EQ(tube.mBall, &ball);
  EXPECT_EQ(tube.mState, VacuumTube::kSucking);
  EXPECT_EQ(ball.mNoControlTimer, 1000);
  EXPECT_TRUE(ball.mJitter);
  EXPECT_FALSE(ball.mHeld);
  // Of its 116 updates of suction, the last 44 hold it and lift it 0.25 each.
  EXPECT_EQ(1 + UpdatesUntil([&] { tube.Update(); }, [&] { return ball.mHeld; }), 73);
  EXPECT_EQ(1 + 72 + UpdatesUntil([&] { tube.Update(); }, [&] { return tube.mState != VacuumTube::kSucking; }),
            116);
  EXPECT_FLOAT_EQ(ball.mPosition.y, 26.0f + 44.0f * 0.25f);
  EXPECT_FALSE(ball.mJitter);
  // 15 updates up the tube, over the intake, 6 units each; then out.
  for (int i = 0; i < 14; ++i) tube.Update();
  EXPECT_EQ(tube.mState, VacuumTube::kInTube);
  EXPECT_EQ(ball.mPosition.x, 100.0f);
  EXPECT_EQ(ball.mPosition.z, 0.0f);
  EXPECT_FLOAT_EQ(ball.mPosition.y, 37.0f + 14.0f * 6.0f);
  tube.Update();
  EXPECT_EQ(tube.mState, VacuumTube::kDone);
  EXPECT_EQ(tube.mBall, nullptr);
  EXPECT_EQ(ball.mPosition.x, 400.0f);
  EXPECT_EQ(ball.mPosition.y, 140.0f);
  EXPECT_EQ(ball.mPosition.z, 50.0f);
  EXPECT_FALSE(ball.mHeld);
  EXPECT_EQ(ball.mNoControlTimer, 0);
  EXPECT_EQ(ball.mRadius, 20.0f);
  const Vec3& v = ball.mBody->mVelocity;
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, 10.0f, 1e-5f);
}

TEST_F(UpMachineTest, VacuumTubeTakesOnlyTheFirstNearBallAndLetsGoOfADeletedOne) {
  Board& board = Bare();
  Ball& high = AddBall(Vec3(100.0f, 80.0f, 10.0f));  // near, but 80 above the intake
  Ball& low = AddBall(Vec3(95.0f, 26.0f, -10.0f));
  VacuumTube tube;
  tube.Setup(&board, Vec3(100.0f, 0.0f, 0.0f), Vec3(400.0f, 140.0f, 0.0f),
             Vec3(500.0f, 140.0f, 0.0f));
  // The first near ball of the list is too high: no other is taken.
  tube.Update();
  EXPECT_EQ(tube.mBall, nullptr);
  EXPECT_EQ(low.mNoControlTimer, 0);
  // Gone from near the intake, it leaves the way to the next.
  high.mPosition.x = 200.0f;
  tube.Update();
  EXPECT_EQ(tube.mBall, &low);
  // The board deletes the ball in the tube: the tube is free again and
  // takes the next ball that comes.
  board.DeleteBall(&low);
  EXPECT_EQ(tube.mBall, nullptr);
  EXPECT_EQ(tube.mState, VacuumTube::kDone);
  tube.Update();
  EXPECT_EQ(tube.mBall, nullptr);
  high.mPosition = Vec3(110.0f, 30.0f, 0.0f);
  tube.Update();
  EXPECT_EQ(tube.mBall, &high);
  // A tube whose aim spot is missing (the origin, as its outlet here) has
  // no direction: the ball comes out at rest, not with a velocity of
  // nonsense.
  VacuumTube aimless;
  aimless.Setup(&board, Vec3(-300.0f, 0.0f, 0.0f), Vec3(), Vec3());
  Ball& lone = AddBall(Vec3(-300.0f, 26.0f, 0.0f));
  for (int i = 0; i < 131; ++i) aimless.Update();
  EXPECT_EQ(lone.mPosition.x, 0.0f);
  EXPECT_EQ(lone.mBody->mVelocity.x, 0.0f);
  EXPECT_EQ(lone.mBody->mVelocity.z, 0.0f);
}

TEST_F(UpMachineTest, SpeedCylinderSpinsUpAndFiresAlongZOrMinusXByItsYaw) {
  Board& board = Bare();
  MeshWorld& drum = World("levels\\levelup-speedcylinder");
  struct Case {
    const char* name;
    int32_t yaw;  // trunc(360 - spot yaw)
    Vec3 launch;
  } cases[] = {{"yaw 360 (spot 0)", 360, {0, 0, 65}},
               {"yaw 0", 0, {0, 0, 65}},
               {"yaw 720", 720, {0, 0, 65}},
               {"yaw 270 (spot 90)", 270, {-65, 0, 0}},
               {"yaw 359 (spot 0.5)", 359, {-65, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cylinder = std::make_unique<SpeedCylinder>(&board, Vec3(0, 70, 0), c.yaw, &drum);
    std::unique_ptr<MeshCollision> collision(cylinder->mCollision);  // the board's in a race
    Ball& ball = AddBall(Vec3(0, 26, 0));
    const float pitch = ball.mPitch;
    cylinder->OnContact(&ball);
    cylinder->OnContact(&ball);  // listed once
    EXPECT_EQ(cylinder->mBalls.Count(), 1);
    EXPECT_EQ(ball.mNoControlTimer, 10);
    for (int i = 0; i < 175; ++i) cylinder->Update();
    EXPECT_EQ(cylinder->mBalls.Count(), 1);
    EXPECT_EQ(cylinder->mSpinSpeed, 20.0f);  // 0.25 more per update, held at 20
    EXPECT_TRUE(ball.mSpinning);
    EXPECT_TRUE(ball.mOverSpeed);
    EXPECT_LT(ball.mPitch, pitch);
    // The 176th update fires it, with one update of its own at once.
    const Vec3 before = ball.mPosition;
    cylinder->Update();
    EXPECT_EQ(cylinder->mBalls.Count(), 0);
    EXPECT_EQ(cylinder->mLaunchCounter, 0);
    EXPECT_FALSE(ball.mSpinning);
    EXPECT_EQ(ball.mTrailTimer, 100);
    const Vec3& v = ball.mBody->mVelocity;
    EXPECT_NEAR(v.x, c.launch.x, 1.0f);
    EXPECT_NEAR(v.z, c.launch.z, 1.0f);
    EXPECT_NEAR(ball.mPosition.x - before.x, c.launch.x, 2.0f);
    EXPECT_NEAR(ball.mPosition.z - before.z, c.launch.z, 2.0f);
    // Empty, it winds down by 0.1 per update to 0.25.
    for (int i = 0; i < 10; ++i) cylinder->Update();
    EXPECT_NEAR(cylinder->mSpinSpeed, 19.0f, 1e-4f);
    for (int i = 0; i < 300; ++i) cylinder->Update();
    EXPECT_EQ(cylinder->mSpinSpeed, SpeedCylinder::kIdleSpin);
    board.DeleteBall(&ball);
  }
}

TEST_F(UpMachineTest, SpeedCylinderKeepsABallThatRolledOutButNotOneTheBoardDeletes) {
  Board& board = Bare();
  MeshWorld& drum = World("levels\\levelup-speedcylinder");
  SpeedCylinder cylinder(&board, Vec3(0, 70, 0), 360, &drum);
  std::unique_ptr<MeshCollision> collision(cylinder.mCollision);  // the board's in a race
  Ball& stays = AddBall(Vec3(0, 26, 0));
  Ball& goes = AddBall(Vec3(30, 26, 0));
  cylinder.OnContact(&stays);
  for (int i = 0; i < 20; ++i) cylinder.Update();
  // A second ball joins without restarting the count.
  cylinder.OnContact(&goes);
  EXPECT_EQ(cylinder.mLaunchCounter, 20);
  // One rolls far away, the other is deleted by the board (a shattered
  // ball of no player): the drum keeps the first and forgets the second.
  stays.mPosition = Vec3(900, 26, 900);
  board.DeleteBall(&goes);
  EXPECT_EQ(cylinder.mBalls.Count(), 1);
  for (int i = 0; i < 156; ++i) cylinder.Update();
  EXPECT_EQ(cylinder.mBalls.Count(), 0);
  EXPECT_NEAR(stays.mBody->mVelocity.z, 65.0f, 1.0f);
}

TEST_F(UpMachineTest, LifterTravelComesFromTheSpotName) {
  struct Case {
    const char* name;
    int32_t travel;
  } cases[] = {{"LIFTER", 150}, {"LIFTER0", 150}, {"LIFTER300", 300},
               {"lifter75", 75}, {"LIFTER-20", 150}, {"LIFT", 150}};
  for (const Case& c : cases) EXPECT_EQ(Lifter::TravelOf(c.name), c.travel) << c.name;
}

TEST_F(UpMachineTest, LifterCyclesAndCarriesTheBallsInItsBox) {
  Board& board = Bare();
  MeshWorld& platform = World("levels\\levelup-lifter");
  struct Phase {
    int32_t state;   // the state it waits in
    int updates;     // until the next
  };
  struct Case {
    int32_t travel;
    Phase phases[4];
  } cases[] = {
      {150, {{Lifter::kBelow, 60}, {Lifter::kRising, 50}, {Lifter::kAbove, 50}, {Lifter::kLowering, 25}}},
      {100, {{Lifter::kBelow, 60}, {Lifter::kRising, 34}, {Lifter::kAbove, 50}, {Lifter::kLowering, 17}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.travel);
    Lifter lifter(&board, Vec3(0, 100, 0), &platform, c.travel);
    std::unique_ptr<MeshCollision> collision(lifter.mCollision);  // the board's in a race
    for (const Phase& phase : c.phases) {
      EXPECT_EQ(lifter.mState, phase.state);
      EXPECT_EQ(UpdatesUntil([&] { lifter.Update(); }, [&] { return lifter.mState != phase.state; }),
                phase.updates);
      if (phase.state == Lifter::kRising) EXPECT_EQ(lifter.mPosition.y, 100.0f + c.travel);
    }
    EXPECT_EQ(lifter.mState, Lifter::kBelow);
    EXPECT_EQ(lifter.mPosition.y, 100.0f);
    // The pose follows on the next update.
    lifter.Update();
    EXPECT_EQ(lifter.mMatrix->At(3, 1), 100.0f);
  }

  // The box: strictly within 75 in x and z, within 50 in height (taken
  // after each unit step), above or below; the balls inside go up with
  // every unit, and one the first step leaves 51 below stays.
  struct BallCase {
    const char* name;
    Vec3 offset;
    bool carried;
  } balls[] = {{"on top", {0, 26, 0}, true},          {"at x 74.9", {74.9f, 26, 0}, true},
               {"at x 75", {75, 26, 0}, false},       {"at z -75", {0, 26, -75}, false},
               {"50 above", {0, 50, 0}, true},        {"49 below", {10, -49, 10}, true},
               {"50 below", {10, -50, 10}, false},    {"corner", {74, 26, -74}, true}};
  Lifter lifter(&board, Vec3(0, 100, 0), &platform, 150);
  std::unique_ptr<MeshCollision> collision(lifter.mCollision);
  std::vector<Ball*> placed;
  for (const BallCase& b : balls) {
    placed.push_back(&AddBall(Vec3(b.offset.x, 100.0f + b.offset.y, b.offset.z)));
  }
  UpdatesUntil([&] { lifter.Update(); }, [&] { return lifter.mState == Lifter::kAbove; });
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i]->mPosition.y, 100.0f + balls[i].offset.y + (balls[i].carried ? 150.0f : 0.0f))
        << balls[i].name;
  }
}

TEST_F(UpMachineTest, TimeButtonSinksOnceAndStaysDown) {
  Board& board = Bare();
  MeshWorld& button = World("levels\\levelup-button");
  TimeButton press(&board, Vec3(50, 0, 20), &button);
  std::unique_ptr<MeshCollision> collision(press.mCollision);  // the board's in a race
  press.Update();
  EXPECT_EQ(press.mMatrix->At(3, 1), 0.0f);
  press.Press();
  press.Press();
  EXPECT_TRUE(press.mPressed);
  EXPECT_EQ(press.mPosition.y, -20.0f);
  for (int i = 0; i < 3; ++i) press.Update();
  EXPECT_EQ(press.mMatrix->At(3, 1), -20.0f);
  EXPECT_EQ(press.mMatrix->At(3, 0), 50.0f);
  // Its solid shape went down with it.
  Vec3 top(0, 4, 0);
  Vec3Transform(top, *press.mCollision->CollisionMatrix());
  EXPECT_EQ(top.y, -16.0f);
}

}  // namespace
