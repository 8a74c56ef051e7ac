// Every generated race can be finished in its time: the real game in the
// harness (recording device, virtual clock) starts each race as a NORMAL
// tournament race, and a driver steers a scripted joystick toward a point a
// little ahead along the race's camera locus, as a player follows the
// course, until the ball reaches the goal.

#include "engine/mesh/Path.h"
#include "engine/report/DebugLog.h"
#include "game/app/GameSession.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "tools/harness/Harness.h"
#include "tools/harness/HarnessGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

DebugLog gLog;  // the program's log object, as main builds it

// How far ahead along the locus the driver aims, world units.
constexpr float kLookAhead = 250.0f;
// The camera's yaw of 135 degrees turns the stick into the world: pushed
// forward (y negative) the ball rolls toward (-x, +z), pushed right toward
// (+x, +z).
constexpr float kHalfRoot2 = 0.70710678f;

// The locus point `ahead` units past the point of the path nearest to (x, z).
void AimAlong(const Path& path, float x, float z, float ahead, float& tx, float& tz) {
  const std::vector<float>& xs = path.mXKeys;
  const std::vector<float>& zs = path.mZKeys;
  size_t best = 0;
  float bestT = 0.0f;
  float bestDistance = 1e30f;
  for (size_t k = 0; k + 1 < xs.size(); ++k) {
    const float ax = xs[k], az = zs[k], bx = xs[k + 1] - ax, bz = zs[k + 1] - az;
    const float length2 = bx * bx + bz * bz;
    float t = length2 > 0.0f ? ((x - ax) * bx + (z - az) * bz) / length2 : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    const float d = std::hypot(ax + bx * t - x, az + bz * t - z);
    if (d < bestDistance) {
      bestDistance = d;
      best = k;
      bestT = t;
    }
  }
  float fx = xs[best] + (xs[best + 1] - xs[best]) * bestT;
  float fz = zs[best] + (zs[best + 1] - zs[best]) * bestT;
  size_t k = best;
  tx = fx;
  tz = fz;
  while (ahead > 0.0f && k + 1 < xs.size()) {
    const float segment = std::hypot(xs[k + 1] - fx, zs[k + 1] - fz);
    if (segment >= ahead) {
      tx = fx + (xs[k + 1] - fx) * ahead / segment;
      tz = fz + (zs[k + 1] - fz) * ahead / segment;
      return;
    }
    ahead -= segment;
    ++k;
    fx = tx = xs[k];
    fz = tz = zs[k];
  }
}

class RaceCourse : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tw-course-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mRoot = pattern;
    ASSERT_EQ(std::system(("cp -r '" TW_DATA_DIR "' '" + mRoot + "/data'").c_str()), 0);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    mCaller = cwd;
  }
  void TearDown() override {
    if (!mCaller.empty()) (void)chdir(mCaller.c_str());
    (void)std::system(("rm -rf '" + mRoot + "'").c_str());
  }
  std::string mRoot;
  std::string mCaller;
};

TEST_P(RaceCourse, TheDriverReachesTheGoalInTime) {
  const int race = GetParam();
  std::ostringstream out, err;
  harness::Harness run(out, err);
  harness::Options options;
  options.dataDir = mRoot + "/data";
  options.recording = true;
  options.joysticks = 1;
  ASSERT_TRUE(run.Start(options));
  ASSERT_TRUE(run.Wait(300));
  run.Key(28, true);  // ENTER confirms the loading screen
  ASSERT_TRUE(run.Wait(1));
  run.Key(28, false);
  ASSERT_TRUE(run.Wait(2));
  std::string error;
  ASSERT_TRUE(run.StartRace(race, 1, false, error)) << error;

  harness::HarnessGame& game = run.Game();
  Board* board = game.mSession->mBoard;
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->mCameraLocus, nullptr);
  PlayerSlot& player = game.mPlayerSlots[0];
  while (!board->mRacing && run.Wait(1)) {
  }
  // One update is one unit of the race clock.
  int32_t updates = 0;
  while (!player.mFinished && player.mTimePool > 0 && updates < board->mTimeLimit) {
    const Ball* ball = player.mBall;
    if (ball != nullptr) {
      float tx = 0.0f, tz = 0.0f;
      AimAlong(*board->mCameraLocus, ball->mPosition.x, ball->mPosition.z, kLookAhead, tx, tz);
      const float dx = tx - ball->mPosition.x;
      const float dz = tz - ball->mPosition.z;
      const float length = std::hypot(dx, dz);
      if (length > 0.0f) {
        const float sx = kHalfRoot2 * (dx + dz) / length;
        const float sy = kHalfRoot2 * (dx - dz) / length;
        run.Joystick(0, static_cast<int32_t>(sx * 1000.0f), static_cast<int32_t>(sy * 1000.0f), 0);
      }
    }
    ASSERT_TRUE(run.Wait(1));
    ++updates;
  }
  std::printf("race %d: %s after %.1f s of its %.1f, %d balls broken\n", race,
              player.mFinished ? "finished" : "not finished", updates / 100.0,
              board->mTimeLimit / 100.0, player.mBrokenBalls);
  EXPECT_TRUE(player.mFinished);
  // A clean run: the course is laid so that following it loses no ball,
  // and leaves more than half the race's time.
  EXPECT_EQ(player.mBrokenBalls, 0);
  EXPECT_LT(updates, board->mTimeLimit / 2);
}

INSTANTIATE_TEST_SUITE_P(EveryRace, RaceCourse, ::testing::Range(1, 13));

}  // namespace
