// Every generated race can be finished in its time: the real game in the
// harness (recording device, virtual clock) starts each race as a NORMAL
// tournament race, with its machines, and a driver steers a scripted
// joystick toward a point a little ahead along the race's camera locus, as
// a player follows the course (waiting where a machine bars the way), until
// the ball reaches the goal.

#include "tests/e2e/HarnessRun.h"

#include "engine/report/DebugLog.h"
#include "game/app/GameSession.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "tools/harness/CourseDriver.h"
#include "tools/harness/Harness.h"
#include "tools/harness/HarnessGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

DebugLog gLog;  // the program's log object, as main builds it

class RaceCourse : public e2e::InProcessTest<::testing::TestWithParam<int>> {};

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
    if (const Ball* ball = player.mBall) {
      const Vec3 direction = harness::DriveDirection(*board, *ball);
      int32_t x = 0, y = 0;
      harness::StickFor(direction, board->mCameraYaw, x, y);
      run.Joystick(0, x, y, 0);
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
