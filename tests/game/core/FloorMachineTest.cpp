// The machines that are the floor a ball stands on, each on a bare board
// with its world from the generator: the ratchet lifter's drop, wait and
// wind-up; the spinny's carry and its arena swing; the wobbly tile's
// weight, easing, locks and carry; the wavy floor's rows, cadence while in
// view, and the seating of balls on it. The carriers also forget a ball
// the board deletes, and the tile runs silent without a sound device.

#include "tests/game/core/BoardFixture.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "game/core/RatchetLifter.h"
#include "game/core/Spinny.h"
#include "game/core/WavyFloor.h"
#include "game/core/WobblyTile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kPi = 3.1415927f;

float PoseY(const MeshWorld& world) { return world.mMatrix->At(3, 1); }

class FloorMachineTest : public testing_game::BareBoardTest<> {
 protected:
  void TearDown() override {
    if (mBoard != nullptr && App().mGraphics != nullptr) App().mGraphics->mCamera = nullptr;
    BareBoardTest::TearDown();
  }
};

// ---------------------------------------------------------------------------
// Ratchet lifter

TEST_F(FloorMachineTest, RatchetLifterDropsWaitsAndWindsBackInSevenClanks) {
  Board& board = Bare();
  App().mLifterWorld = LoadDeclaredWorld("Levels\\Level6-Lifter");
  RatchetLifter& lifter = Own(new RatchetLifter(Vec3(100, 50, 0), &board));
  lifter.Update();
  EXPECT_EQ(PoseY(lifter), 50.0f);
  lifter.Drop();
  struct Phase {
    int32_t state;
    int updates;
    int clanks;  // updates in which the ratchet jerks the lifter up by 3 more
  } phases[] = {{RatchetLifter::kDropping, 20, 0},
                {RatchetLifter::kWaitingDown, 75, 0},
                {RatchetLifter::kWindingUp, 148, 7}};
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.state);
    int updates = 0;
    int clanks = 0;
    while (lifter.mState == phase.state && updates < 1000) {
      const float before = lifter.mDepth;
      lifter.Update();
      ++updates;
      if (before - lifter.mDepth > 3.0f) ++clanks;
      // The pose follows the depth whenever it has a fractional part (only
      // its whole part is kept), so it lags at most by a wind-up step.
      const float depth = lifter.mDepth;
      if (depth != std::floor(depth)) {
        ASSERT_FLOAT_EQ(PoseY(lifter), 50.0f - depth);
      }
      ASSERT_NEAR(PoseY(lifter), 50.0f - depth, 0.5f);
    }
    EXPECT_EQ(updates, phase.updates);
    EXPECT_EQ(clanks, phase.clanks);
  }
  EXPECT_EQ(lifter.mState, RatchetLifter::kResting);
  EXPECT_EQ(lifter.mDepth, 0.0f);
}

TEST_F(FloorMachineTest, RatchetLifterIgnoresTheReleaseUnlessResting) {
  Board& board = Bare();
  App().mLifterWorld = LoadDeclaredWorld("Levels\\Level6-Lifter");
  struct Case {
    const char* name;
    int updatesAfterDrop;
    int32_t state;
  } cases[] = {{"dropping", 5, RatchetLifter::kDropping},
               {"down", 40, RatchetLifter::kWaitingDown},
               {"winding up", 150, RatchetLifter::kWindingUp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RatchetLifter& lifter = Own(new RatchetLifter(Vec3(), &board));
    lifter.Drop();
    for (int i = 0; i < c.updatesAfterDrop; ++i) lifter.Update();
    ASSERT_EQ(lifter.mState, c.state);
    const float depth = lifter.mDepth;
    const float speed = lifter.mDropSpeed;
    const int32_t wait = lifter.mWait;
    lifter.Drop();
    EXPECT_EQ(lifter.mState, c.state);
    EXPECT_EQ(lifter.mDepth, depth);
    EXPECT_EQ(lifter.mDropSpeed, speed);
    EXPECT_EQ(lifter.mWait, wait);
  }
}

// ---------------------------------------------------------------------------
// Spinny

// A contact is reported after the machines' step of its update, so the disc
// carries the ball on the next nine.
TEST_F(FloorMachineTest, SpinnyCarriesABallAfterItsLastContactAtItsHeight) {
  Board& board = Bare();
  Spinny& disc = Own(new Spinny(&board, 100, 20, 0, &World("Levels\\Level8-Spinny")));
  EXPECT_EQ(disc.mSpeed, -0.2f);
  EXPECT_GE(disc.mAngle, 0.0f);
  EXPECT_LT(disc.mAngle, 250.0f);
  Ball& ball = AddBall(Vec3(200, 46, 0));
  ball.mBody->mVelocity = Vec3(0, 0, 3);
  disc.OnContact(&ball);
  const float startAngle = disc.mAngle;
  float lastBearing = 0.0f;
  for (int i = 1; i <= 10; ++i) {
    const Vec3 before = ball.mPosition;
    disc.Update();
    EXPECT_NEAR(disc.mAngle - startAngle, -0.2f * static_cast<float>(i), 1e-4f);
    const float dx = ball.mPosition.x - 100.0f;
    const float dz = ball.mPosition.z;
    const float bearing = std::atan2(dz, dx) * 180.0f / kPi;
    if (i <= 9) {
      // Turned 0.2 degrees more about the centre each update, at the same
      // distance and height, its velocity turned with it.
      EXPECT_NEAR(std::fabs(bearing - lastBearing), 0.2f, 1e-3f) << i;
      EXPECT_NEAR(std::hypot(dx, dz), 100.0f, 1e-3f) << i;
      EXPECT_EQ(ball.mPosition.y, 46.0f) << i;
      const Vec3& v = ball.mBody->mVelocity;
      EXPECT_NEAR(std::atan2(v.z, v.x) * 180.0f / kPi, bearing + 90.0f, 1e-2f) << i;
      EXPECT_NEAR(Vec3Length(v), 3.0f, 1e-4f) << i;
    } else {
      EXPECT_EQ(ball.mPosition.x, before.x) << "the record ran out";
      EXPECT_EQ(ball.mPosition.z, before.z);
    }
    lastBearing = bearing;
  }
  // A ball the board deletes leaves the disc's records first.
  disc.OnContact(&ball);
  board.DeleteBall(&ball);
  EXPECT_EQ(disc.mRecords.Count(), 0);
  disc.Update();
}

TEST_F(FloorMachineTest, SpinnySwingsItsSpeedBothWaysInAnArena) {
  Board& board = Bare();
  App().mArena = true;
  Spinny& disc = Own(new Spinny(&board, 0, 0, 0, &World("Levels\\Level8-Spinny")));
  App().mArena = false;
  EXPECT_EQ(disc.mSpeed, 0.0f);
  float highest = 0.0f;
  int firstTurn = 0;
  for (int i = 0; i < 2100 && disc.mSpeed > -2.0f; ++i) {
    disc.Update();
    highest = std::max(highest, disc.mSpeed);
    if (firstTurn == 0 && disc.mAccelerationSign < 0.0f) firstTurn = i + 1;
  }
  EXPECT_GT(highest, 2.0f);
  EXPECT_LT(highest, 2.01f);
  EXPECT_NEAR(firstTurn, 501, 1);  // 0.004 per update up to just over 2
  EXPECT_LT(disc.mSpeed, -2.0f) << "a full swing takes about 2000 updates";
}

// ---------------------------------------------------------------------------
// Wobbly tile

TEST_F(FloorMachineTest, WobblyTileTipsTowardTheAverageOfItsBalls) {
  Board& board = Bare();
  MeshWorld& mesh = World("Levels\\Level7-Wobbly1");
  struct Case {
    const char* name;
    std::vector<Vec3> balls;  // from the pivot
    float targetA, targetB;
  } cases[] = {
      {"one ball at the edge: half the most", {{0, 20, 150}}, 5.0f, 0.0f},
      {"two balls at the edge: two thirds", {{0, 20, 150}, {0, 20, 150}}, 20.0f / 3.0f, 0.0f},
      {"a crowd far out: no more than the most",
       {{0, 20, 900}, {0, 20, 900}, {0, 20, 900}, {0, 20, 900}, {0, 20, 900}},
       10.0f,
       0.0f},
      {"a ball to +x tips the other way about z", {{150, 20, 0}}, 0.0f, -5.0f},
      {"no ball: level", {}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WobblyTile& tile = Own(new WobblyTile(&board, 500, 0, 500, &mesh));
    // Without a sound device there is no creak voice, and the tile runs all the same.
    EXPECT_EQ(tile.mCreakVoice, nullptr);
    for (const Vec3& at : c.balls) tile.OnContact(&AddBall(Vec3(500 + at.x, at.y, 500 + at.z)));
    tile.Update();
    EXPECT_NEAR(tile.mTargetA, c.targetA, 1e-4f);
    EXPECT_NEAR(tile.mTargetB, c.targetB, 1e-4f);
    EXPECT_NEAR(tile.mTiltA, c.targetA / 25.0f, 1e-4f);
  }
}

TEST_F(FloorMachineTest, WobblyTileCarriesItsBallsEasesBackAndKeepsLockedAxesStill) {
  Board& board = Bare();
  MeshWorld& mesh = World("Levels\\Level7-Wobbly2");
  WobblyTile& tile = Own(new WobblyTile(&board, 0, 0, 0, &mesh));
  Ball& ball = AddBall(Vec3(150, 26, 150));
  tile.OnContact(&ball);
  tile.Update();
  // The tile tips down toward the ball (about x toward its +z, about z
  // toward its +x) and carries it down with its first step.
  const float dA = tile.mTiltA * kPi / 180.0f;
  const float dB = tile.mTiltB * kPi / 180.0f;
  EXPECT_GT(dA, 0.0f);
  EXPECT_LT(dB, 0.0f);
  EXPECT_LT(ball.mPosition.y, 26.0f);
  EXPECT_NEAR(ball.mPosition.z, 26.0f * std::sin(dA) + 150.0f * std::cos(dA), 0.05f);
  // A ball that stopped touching still weighs while its record lasts.
  for (int i = 0; i < 8; ++i) tile.Update();
  EXPECT_GT(tile.mTargetA, 0.0f);
  tile.Update();
  EXPECT_EQ(tile.mTargetA, 0.0f);
  // Empty, it eases back to level.
  for (int i = 0; i < 400; ++i) tile.Update();
  EXPECT_NEAR(tile.mTiltA, 0.0f, 0.01f);
  EXPECT_NEAR(tile.mTiltB, 0.0f, 0.01f);

  // Locked about z (a see-saw): that tilt never moves and carries nothing.
  WobblyTile& seeSaw = Own(new WobblyTile(&board, 1000, 0, 0, &mesh));
  seeSaw.mLockB = true;
  Ball& onEdge = AddBall(Vec3(1150, 26, 0));
  for (int i = 0; i < 50; ++i) {
    seeSaw.OnContact(&onEdge);
    seeSaw.Update();
  }
  EXPECT_LT(seeSaw.mTargetB, 0.0f);
  EXPECT_EQ(seeSaw.mTiltB, 0.0f);
  EXPECT_EQ(seeSaw.mTiltA, 0.0f);
  EXPECT_EQ(onEdge.mPosition.x, 1150.0f);
  EXPECT_EQ(onEdge.mPosition.y, 26.0f);
  // The board deletes a ball on the tile: the tile forgets it first.
  board.DeleteBall(&onEdge);
  EXPECT_EQ(seeSaw.mRecords.Count(), 0);
  seeSaw.Update();
}

// ---------------------------------------------------------------------------
// Wavy floor

class WavyFloorTest : public FloorMachineTest {
 protected:
  WavyFloor& Floor() {
    Board& board = Bare();
    WavyFloor& floor = Own(new WavyFloor(&board, 0, 0, 0, "Levels\\Level7-Wavy1"));
    floor.BuildGrid(28, 20.0f, 2.0f, -3.0f);
    return floor;
  }
  // The camera 800 behind the floor's middle, looking at it or away.
  void Look(bool atFloor) {
    mCamera.SetPosition(0, 400, 500);
    mCamera.SetTarget(0, 0, atFloor ? -350.0f : 2000.0f);
    mCamera.Update();
    App().mGraphics->SetCamera(&mCamera);
  }
  // The height of the floor's collision surface at (x, z), cast from above.
  float SurfaceAt(WavyFloor& floor, float x, float z) {
    return floor.mCollision->Cast(Vec3(x, 200, z), Vec3(0, -1, 0), 1.0f).y;
  }
  Camera mCamera;
};

TEST_F(WavyFloorTest, RowsRollFlatAtTheEndsAndFullInTheMiddle) {
  WavyFloor& floor = Floor();
  for (int32_t row = 0; row < 28; ++row) {
    EXPECT_GT(floor.SurfaceCount(row), 0) << row;
    EXPECT_GT(floor.UndersideCount(row), 0) << row;
  }
  EXPECT_EQ(floor.SurfaceCount(28), 0);
  Look(true);
  floor.mPhase = 90.0f;  // the middle row (t = 0.5) at its crest
  EXPECT_TRUE(floor.Update());
  EXPECT_EQ(floor.mPhase, 87.0f);
  EXPECT_EQ(floor.RowHeight(0), 0.0f);
  // Surface and underside move together; the collision rolls with them.
  EXPECT_NEAR(SurfaceAt(floor, 0, -14 * 25.0f), 20.0f, 1.5f);
  EXPECT_NEAR(SurfaceAt(floor, 0, 0), 0.0f, 1.5f);
  EXPECT_NEAR(floor.mCollision->Cast(Vec3(0, -200, -14 * 25.0f), Vec3(0, 1, 0), 1.0f).y, -5.0f,
              1.5f);
  // The drawn vertices and the shadow's pool at the crest row moved too.
  int raised = 0;
  for (const LitVertex& v : floor.mVertices) raised += std::fabs(v.z + 350.0f) < 1.0f && v.y > 19.0f;
  EXPECT_GT(raised, 0);
}

TEST_F(WavyFloorTest, TheWaveMovesEveryThirdUpdateOnlyWhileInView) {
  WavyFloor& floor = Floor();
  Look(true);
  for (int i = 0; i < 7; ++i) floor.Update();
  EXPECT_EQ(floor.mPhase, -9.0f) << "updates 1, 4 and 7 recompute";
  Look(false);
  const float crest = SurfaceAt(floor, 0, -200);
  for (int i = 0; i < 30; ++i) floor.Update();
  EXPECT_EQ(floor.mPhase, -9.0f);
  EXPECT_EQ(SurfaceAt(floor, 0, -200), crest) << "out of view the floor stands still";
  Look(true);
  floor.Update();
  EXPECT_EQ(floor.mPhase, -12.0f) << "back in view it goes on where it was";
}

TEST_F(WavyFloorTest, BallsAreSetOnTheSurfaceOnlyWithinTheWavesHeight) {
  WavyFloor& floor = Floor();
  Look(true);
  floor.mPhase = 90.0f;
  floor.Update();  // the crest at the middle row
  struct Case {
    const char* name;
    float above;  // the ball's centre over the surface
    float after;  // and after the next recompute
  } cases[] = {{"sunk into a rising wave: set on it", 10.0f, 26.0f},
               {"resting on it: left alone", 26.0f, 26.0f},
               {"in the air: left alone", 100.0f, 100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    floor.mFrameCounter = 2;
    const float z = -14 * 25.0f;
    const float surface = SurfaceAt(floor, 0, z);
    Ball& ball = AddBall(Vec3(0, surface + c.above, z));
    floor.OnContact(&ball);
    floor.mPhaseStep = 0.0f;  // the surface stays where it is
    floor.Update();
    EXPECT_NEAR(ball.mPosition.y - surface, c.after, 1.0f);
    mBoard->DeleteBall(&ball);
    EXPECT_EQ(floor.mRecords.Count(), 0);
  }
}

TEST_F(WavyFloorTest, AGridOfMoreThanFiftyRowsIsCutToFifty) {
  WavyFloor& floor = Floor();
  floor.BuildGrid(60, 20.0f, 2.0f, -3.0f);
  EXPECT_EQ(floor.mRows, WavyFloor::kMaxRows);
  Look(true);
  floor.mFrameCounter = 2;
  EXPECT_TRUE(floor.Update());
}

}  // namespace
