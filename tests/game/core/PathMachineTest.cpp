// The machines that follow level paths, each on a bare board with its
// world from the generator: the big saw's dip cycle while it travels, the
// small saw's double steps to its path's end where it starts its panel and
// falls away (with no panel too), the panel that falls only when started,
// and the blockdawg's trot, its stop for any ball near over the ground, its
// landing with one smash, and the loop it keeps to.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/Path.h"
#include "engine/util/Matrix.h"
#include "game/core/Blockdawg.h"
#include "game/core/FalloutPanel.h"
#include "game/core/PathSaw.h"
#include "game/core/SmallPathSaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

float PoseY(const MeshWorld& world) { return world.mMatrix->At(3, 1); }

// A path through the (x, z) points.
std::unique_ptr<Path> MakePath(const std::vector<std::pair<float, float>>& keys) {
  auto path = std::make_unique<Path>();
  for (const auto& [x, z] : keys) path->AddKey(x, z);
  path->Fit();
  return path;
}

class PathMachineTest : public testing_game::BareBoardTest<> {};

// Updates while the machine stays in `state`; how many it took.
template <class Saw>
int UpdatesIn(Saw& saw, int32_t state) {
  int count = 0;
  while (saw.mState == state && count < 1000) {
    saw.Update();
    ++count;
  }
  return count;
}

// ---------------------------------------------------------------------------
// Saws and the panel

TEST_F(PathMachineTest, BigSawDipsAsItTravelsOnceSetGoing) {
  Board& board = Bare();
  auto path = MakePath({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}});
  PathSaw& saw = Own(new PathSaw(&board, 0, 10, 0, &World("Levels\\Level8-Saw"), path.get()));
  for (int i = 0; i < 20; ++i) saw.Update();
  EXPECT_EQ(saw.mPosition.x, 0.0f) << "still until set going";
  EXPECT_EQ(saw.mState, PathSaw::kRising);
  saw.Activate();
  struct Phase {
    int32_t state;
    int updates;
  // Each dip starts where the last rise ended: 3.75 above the line after
  // the first rise (from the line itself), 0.5 above after the next.
  } phases[] = {{PathSaw::kRising, 1},      {PathSaw::kWaitingHigh, 1}, {PathSaw::kSinking, 38},
                {PathSaw::kWaitingLow, 2},  {PathSaw::kRising, 27},     {PathSaw::kWaitingHigh, 1},
                {PathSaw::kSinking, 37}};
  float lowest = 0.0f;
  float lastX = 0.0f;
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.state);
    int updates = 0;
    while (saw.mState == phase.state && updates < 1000) {
      saw.Update();
      ++updates;
      lowest = std::min(lowest, saw.mHeight);
      if (phase.state == PathSaw::kSinking || phase.state == PathSaw::kRising) {
        // 0.02 keys along the path per moving update, at the saw's height.
        EXPECT_GT(saw.mPosition.x, lastX);
        EXPECT_FLOAT_EQ(PoseY(saw), 10.0f + saw.mHeight);
        lastX = saw.mPosition.x;
      }
    }
    EXPECT_EQ(updates, phase.updates);
  }
  EXPECT_FLOAT_EQ(lowest, -101.25f);
  EXPECT_NEAR(saw.mParameter, 0.02f * (1 + 38 + 27 + 37), 1e-3f);
  EXPECT_FLOAT_EQ(saw.mDirection.x, 1.0f);
}

TEST_F(PathMachineTest, ASawWithoutTwoKeysNeverTravels) {
  Board& board = Bare();
  auto oneKey = MakePath({{50, 50}});
  struct Case {
    const char* name;
    Path* path;
  } cases[] = {{"no path", nullptr}, {"a path of one key", oneKey.get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathSaw& saw = Own(new PathSaw(&board, 5, 0, 7, &World("Levels\\Level8-Saw"), c.path));
    saw.Activate();
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(saw.Update());
    EXPECT_EQ(saw.mPosition.x, 5.0f);
    EXPECT_EQ(saw.mPosition.z, 7.0f);
    EXPECT_LT(saw.mHeight, 5.0f) << "it dips all the same";
  }
}

TEST_F(PathMachineTest, SmallSawRunsTwoStepsAnUpdateStartsItsPanelOnceAndFallsAway) {
  Board& board = Bare();
  MeshWorld& sawMesh = World("Levels\\Level8-Saw");
  auto path = MakePath({{0, 0}, {100, 0}, {200, 0}});
  FalloutPanel& panel = Own(new FalloutPanel(&board, 100, 0, 0, &World("Levels\\Level8-Fallout")));
  SmallPathSaw& saw = Own(new SmallPathSaw(path.get(), &board, &sawMesh, 0, 0, 0));
  saw.mFallout = &panel;
  // Hidden and inactive, it keeps its solid shape below the track.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(saw.Update());
  EXPECT_TRUE(saw.mHidden);
  EXPECT_FLOAT_EQ(PoseY(saw), -125.0f);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(panel.Update());
  EXPECT_EQ(panel.mPosition.y, 0.0f) << "a panel nobody starts stays";

  saw.Activate();
  saw.Update();
  EXPECT_FALSE(saw.mHidden);
  EXPECT_NEAR(saw.mParameter, 0.14f, 1e-5f);
  EXPECT_FLOAT_EQ(saw.mHeight, -100.0f + 2 * 3.75f);
  // It surfaces to 25 below its path line.
  while (saw.mState == PathSaw::kRising) saw.Update();
  EXPECT_FLOAT_EQ(PoseY(saw), saw.mHeight - 25.0f);
  int updates = 0;
  while (saw.mState != PathSaw::kFalling && updates < 1000) {
    EXPECT_EQ(panel.mFallSpeed, 0.0f);
    saw.Update();
    ++updates;
  }
  EXPECT_EQ(panel.mFallSpeed, 1.0f) << "started at the path's end";
  for (int i = 0; i < 3; ++i) panel.Update();
  const float falling = panel.mFallSpeed;
  EXPECT_GT(falling, 1.3f);
  int fall = 0;
  while (saw.Update() && fall < 1000) ++fall;
  EXPECT_LT(fall, 300);
  EXPECT_EQ(panel.mFallSpeed, falling) << "started once only";
  int panelFall = 0;
  while (panel.Update() && panelFall < 1000) ++panelFall;
  EXPECT_LT(panelFall, 200);
  EXPECT_FLOAT_EQ(PoseY(panel), panel.mPosition.y);

  // Without its panel the saw reaches the end and falls away alone.
  SmallPathSaw& alone = Own(new SmallPathSaw(path.get(), &board, &sawMesh, 0, 0, 0));
  alone.Activate();
  int left = 0;
  while (alone.Update() && left < 2000) ++left;
  EXPECT_EQ(alone.mState, PathSaw::kFalling);
  EXPECT_LT(left, 2000);
}

// ---------------------------------------------------------------------------
// Blockdawg

TEST_F(PathMachineTest, BlockdawgStopsForAnyBallNearOverTheGround) {
  Board& board = Bare();
  MeshWorld& mesh = World("Levels\\Level8-Blockdawg1");
  // A path of two keys at one point: the block trots on the spot.
  auto spot = MakePath({{1000, 1000}, {1000, 1000}});
  struct Case {
    const char* name;
    Vec3 ball;  // from the block
    int32_t player;
    bool stops;
  } cases[] = {
      {"205 away along x", {205, 0, 0}, -1, true},
      {"210 away along x", {210, 0, 0}, -1, false},
      {"150 along each axis", {150, 0, 150}, -1, false},
      {"120 along each axis", {120, 0, 120}, -1, true},
      {"500 above, 100 away", {100, 500, 0}, -1, true},
      {"a player's ball, 100 away", {0, 0, -100}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Blockdawg& dawg = Own(new Blockdawg(&board, 1000, 0, 1000, &mesh, spot.get()));
    Ball& ball = AddBall(Vec3(1000 + c.ball.x, c.ball.y, 1000 + c.ball.z), c.player);
    dawg.Update();
    EXPECT_EQ(!dawg.IsWalking(), c.stops);
    board.DeleteBall(&ball);
  }
}

TEST_F(PathMachineTest, BlockdawgLandsOnceWithItsDustAndNeverWalksAgain) {
  Board& board = Bare();
  auto loop = MakePath({{100, 0}, {0, 100}, {-100, 0}, {0, -100}, {100, 0}});
  Blockdawg& dawg = Own(new Blockdawg(&board, 0, 5, 0, &World("Levels\\Level8-Blockdawg2"),
                                      loop.get()));
  dawg.mLong = true;
  // Trotting round the closed loop: the parameter wraps at its last key.
  float lastParameter = dawg.mParameter;
  int wraps = 0;
  for (int i = 0; i < 400; ++i) {
    dawg.Update();
    EXPECT_GE(dawg.mParameter, 0.0f);
    EXPECT_LT(dawg.mParameter, 4.0f);
    wraps += dawg.mParameter < lastParameter ? 1 : 0;
    lastParameter = dawg.mParameter;
    EXPECT_NEAR(std::hypot(dawg.mPosition.x, dawg.mPosition.z), 100.0f, 25.0f);
    EXPECT_TRUE(dawg.IsWalking());
  }
  EXPECT_GT(wraps, 0);
  EXPECT_EQ(dawg.mHeight, 25.0f);
  // A long block's shadow is 1.75 times as long.
  const Matrix& shadow = dawg.mShadowPose;
  const float along = std::hypot(shadow.At(2, 0), shadow.At(2, 2));
  EXPECT_NEAR(along, 1.75f, 1e-4f);

  Ball& ball = AddBall(dawg.mPosition);
  const int effects = board.mEffects.Count();
  const float heights[] = {25.0f, 12.5f, 6.25f, 3.125f, 1.5625f, 0.0f};
  dawg.Update();  // a last step, then it sees the ball
  const Vec3 stoppedAt = dawg.mPosition;
  for (float height : heights) {
    EXPECT_FLOAT_EQ(dawg.mHeight, height);
    EXPECT_EQ(board.mEffects.Count(), effects + (height == 0.0f ? Blockdawg::kDustCount : 0));
    dawg.Update();
  }
  EXPECT_TRUE(dawg.mLanded);
  board.DeleteBall(&ball);
  for (int i = 0; i < 200; ++i) dawg.Update();
  EXPECT_EQ(board.mEffects.Count(), effects + Blockdawg::kDustCount) << "one smash";
  EXPECT_EQ(dawg.mPosition.x, stoppedAt.x);
  EXPECT_EQ(dawg.mPosition.z, stoppedAt.z);
  EXPECT_FLOAT_EQ(PoseY(dawg), 5.0f);
}

TEST_F(PathMachineTest, BlockdawgWithoutAPathStands) {
  Board& board = Bare();
  Blockdawg& dawg = Own(new Blockdawg(&board, 30, 0, 40, &World("Levels\\Level8-Blockdawg1"),
                                      nullptr));
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(dawg.Update());
  EXPECT_EQ(dawg.mPosition.x, 30.0f);
  EXPECT_EQ(dawg.mPosition.z, 40.0f);
}

}  // namespace
