// Races 3 to 12 played through the harness program on a script, each with
// its machines at work: the loading screen confirmed, "start race N
// difficulty 1", joystick lines that steer the ball along the course to the
// goal (waiting where a machine bars the way, resting on a wall ride), the
// tally confirmed, and the standings again with the next race; after the
// twelfth, the last of the tournament, the winner screen.
// The joystick lines are worked out first by driving the same game in this
// process with the course driver (the game is deterministic: a fixed seed
// and a virtual clock), so the script follows the world as it is built.

#include "tests/e2e/HarnessRun.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/report/DebugLog.h"
#include "game/app/GameSession.h"
#include "game/app/PlayerSlot.h"
#include "game/boards/MasterRaceBoard.h"
#include "game/boards/SkyRaceBoard.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/BreakawayBridge.h"
#include "game/core/Magnifier.h"
#include "game/core/PopCylinder.h"
#include "tools/harness/CourseDriver.h"
#include "tools/harness/Harness.h"
#include "tools/harness/HarnessGame.h"

#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>

namespace {

using e2e::Has;
using e2e::NumberOf;

DebugLog gLog;  // the program's log object, as main builds it

constexpr const char* kLoaded = "wait 300\nkey ENTER tap\nwait 2\n";

class RaceRehearsal : public e2e::HarnessTest {
 protected:
  // The script's lines from the start of the race to the goal (the wait for
  // the countdown, then the joystick), found by driving a rehearsal of the
  // game in this process on its own copy of the data; empty when the
  // rehearsal does not reach the goal.
  // `watch`, when given, sees the board after every update of the drive.
  std::string DriveToGoal(int race, int difficulty = 1,
                          const std::function<void(const Board&)>& watch = nullptr) {
    const std::string rehearsal = mRoot + "/rehearsal";
    if (Shell("cp -r '" TW_DATA_DIR "' '" + rehearsal + "'") != 0) return "";
    char cwd[4096];
    if (getcwd(cwd, sizeof(cwd)) == nullptr) return "";
    std::string script;
    {
      std::ostringstream out, err;
      harness::Harness run(out, err);
      harness::Options options;
      options.dataDir = rehearsal;
      options.recording = true;
      options.joysticks = 1;
      if (!run.Start(options)) return "";
      std::istringstream start(std::string(kLoaded) + "start race " + std::to_string(race) +
                               " difficulty " + std::to_string(difficulty) + "\n");
      if (run.RunScript(start) != harness::Harness::kExitOk) return "";
      Board* board = run.Game().mSession->mBoard;
      PlayerSlot& player = run.Game().mPlayerSlots[0];
      int32_t countdown = 0;
      for (; !board->mRacing && countdown < 1000; ++countdown) (void)run.RunLine("wait 1", 0);
      script = "wait " + std::to_string(countdown) + "\ndump\n";
      int32_t lastX = 0, lastY = 0, waiting = 0;
      for (int32_t update = 0; !player.mFinished && update < board->mTimeLimit; ++update) {
        int32_t x = 0, y = 0;
        if (const Ball* ball = player.mBall) {
          const Vec3 direction = harness::DriveDirection(*board, *ball);
          harness::StickFor(direction, board->mCameraYaw, x, y);
        }
        if (x != lastX || y != lastY) {
          if (waiting > 0) script += "wait " + std::to_string(waiting) + "\n";
          waiting = 0;
          const std::string joy =
              "joy 0 " + std::to_string(x) + " " + std::to_string(y) + " 0";
          script += joy + "\n";
          (void)run.RunLine(joy, 0);
          lastX = x;
          lastY = y;
        }
        (void)run.RunLine("wait 1", 0);
        if (watch) watch(*board);
        ++waiting;
      }
      if (!player.mFinished) script.clear();
      if (waiting > 0 && !script.empty()) script += "wait " + std::to_string(waiting) + "\n";
    }
    (void)chdir(cwd);
    return script;
  }
};

class MachineRace : public RaceRehearsal, public ::testing::WithParamInterface<int> {};

TEST_P(MachineRace, TheScriptDrivesTheBallToTheGoalAndBackToTheStandings) {
  const int race = GetParam();
  // What the machines of the last two races did on the way, seen in the
  // rehearsal: the hatch let its ball out, the cylinders popped, the glass
  // hunted; the smash dropped the gate's cylinders, the call knocked the
  // bridge pieces away, the launch pad fired the ball up.
  bool hatchBall = false, popped = false, hunted = false;
  bool gateOpen = false, piecesFlying = false, launched = false;
  const std::string drive = DriveToGoal(race, 1, [&](const Board& board) {
    if (const auto* sky = dynamic_cast<const SkyRaceBoard*>(&board)) {
      for (int32_t i = 0; i < board.mBalls.Count(); ++i) {
        hatchBall |= static_cast<const Ball*>(board.mBalls.At(i))->mPlayer < 0;
      }
      for (const PopCylinder* cylinder : sky->mCylinders) {
        popped |= cylinder != nullptr && cylinder->mState != PopCylinder::kDown;
      }
      hunted |= sky->mMagnifier != nullptr && sky->mMagnifier->mTargets.Count() > 0;
    }
    if (const auto* master = dynamic_cast<const MasterRaceBoard*>(&board)) {
      gateOpen = master->mDropCylinders.Count() == 0;
      piecesFlying = master->mBreakaways[0] != nullptr && master->mBreakaways[0]->mFalling &&
                     master->mBreakaways[1] != nullptr && master->mBreakaways[1]->mFalling;
      for (int32_t i = 0; i < board.mBalls.Count(); ++i) {
        const Ball* ball = static_cast<const Ball*>(board.mBalls.At(i));
        launched |= ball->mPlayer == 0 && ball->mBody->mVelocity.y > 30.0f;
      }
    }
  });
  ASSERT_FALSE(drive.empty()) << "the rehearsal did not reach the goal of race " << race;
  const std::string script = std::string(kLoaded) + "start race " + std::to_string(race) +
                             " difficulty 1\n" + drive + "joy 0 0 0 0\ndump\n" +
                             "wait 1200\nkey ENTER tap\nwait 300\ndump\n";
  const e2e::RunResult run = Run(script, "--recording --joysticks 1");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 3u) << run.errors;
  for (const std::string& dump : run.dumps) EXPECT_TRUE(Has(dump, "\"messageBoxes\":[]")) << dump;

  const std::string& racing = run.dumps[0];
  const std::string& finished = run.dumps[1];
  EXPECT_TRUE(Has(racing, "\"racing\":true")) << racing;
  EXPECT_TRUE(Has(finished, "\"finished\":true")) << finished;
  EXPECT_TRUE(Has(finished, "\"broken\":false")) << finished;
  auto machines = [](const std::string& dump, const char* kind) {
    std::string::size_type at = 0;
    int count = 0;
    const std::string key = std::string("{\"kind\":\"") + kind + "\"";
    while ((at = dump.find(key, at)) != std::string::npos) {
      ++count;
      at += key.size();
    }
    return count;
  };
  switch (race) {
    case 3:
      // The bridge is the board's own; the enemy ball is one of its balls.
      EXPECT_TRUE(Has(racing, "{\"player\":-1,")) << racing;
      break;
    case 4:
      EXPECT_EQ(machines(racing, "Tipper"), 3) << racing;
      EXPECT_EQ(machines(racing, "Gluebie"), 3) << racing;
      break;
    case 5:
      EXPECT_EQ(machines(racing, "Mace"), 2) << racing;
      EXPECT_EQ(machines(racing, "Catapult"), 1) << racing;
      EXPECT_EQ(machines(racing, "Trapdoor"), 1) << racing;
      // Released at the gate, the drawbridge has landed and left the list.
      EXPECT_EQ(machines(racing, "Drawbridge"), 1) << racing;
      EXPECT_EQ(machines(finished, "Drawbridge"), 0) << finished;
      break;
    case 6:
      // The time button, the lifter and the drum are on the active list
      // (the tube is the board's own, not a machine of the list).
      EXPECT_EQ(machines(racing, "TimeButton"), 1) << racing;
      EXPECT_EQ(machines(racing, "Lifter"), 1) << racing;
      EXPECT_EQ(machines(racing, "SpeedCylinder"), 1) << racing;
      break;
    case 7:
      // The hammer, three fans, two saws and the bell from the start; by
      // the goal both saws have run off the end of their lines, the section
      // each cut has fallen away, and the judges have joined the list.
      EXPECT_EQ(machines(racing, "BonkHammer"), 1) << racing;
      EXPECT_EQ(machines(racing, "Fan"), 3) << racing;
      EXPECT_EQ(machines(racing, "SawBlade"), 2) << racing;
      EXPECT_EQ(machines(racing, "Bell"), 1) << racing;
      EXPECT_EQ(machines(racing, "Judge"), 0) << racing;
      EXPECT_EQ(machines(finished, "SawBlade"), 0) << finished;
      EXPECT_EQ(machines(finished, "BridgeSection"), 0) << finished;
      EXPECT_EQ(machines(finished, "Judge"), 3) << finished;
      break;
    case 8:
      EXPECT_EQ(machines(racing, "RatchetLifter"), 1) << racing;
      break;
    case 9:
      EXPECT_EQ(machines(racing, "Spinny"), 1) << racing;
      EXPECT_EQ(machines(racing, "PathSaw"), 1) << racing;
      EXPECT_EQ(machines(racing, "SmallPathSaw"), 1) << racing;
      EXPECT_EQ(machines(racing, "FalloutPanel"), 1) << racing;
      EXPECT_EQ(machines(racing, "Blockdawg"), 3) << racing;
      // The small saw, alerted on the panel, has cut it loose: both have
      // fallen away and left the active list by the goal.
      EXPECT_EQ(machines(finished, "SmallPathSaw"), 0) << finished;
      EXPECT_EQ(machines(finished, "FalloutPanel"), 0) << finished;
      EXPECT_EQ(machines(finished, "Spinny"), 1) << finished;
      break;
    case 10:
      EXPECT_EQ(machines(racing, "WobblyTile"), 7) << racing;
      EXPECT_EQ(machines(racing, "WavyFloor"), 1) << racing;
      break;
    case 11:
      // The sixteen cylinders and the hatch; the hatch's ball has rolled off
      // its path's end by the goal.
      EXPECT_EQ(machines(racing, "PopCylinder"), 16) << racing;
      EXPECT_EQ(machines(racing, "SkyTrapdoor"), 1) << racing;
      EXPECT_FALSE(Has(finished, "{\"player\":-1,")) << finished;
      EXPECT_TRUE(hatchBall);
      EXPECT_TRUE(popped);
      EXPECT_TRUE(hunted);
      break;
    case 12:
      EXPECT_EQ(machines(racing, "Tipper"), 3) << racing;
      EXPECT_EQ(machines(racing, "Gluebie"), 3) << racing;
      EXPECT_EQ(machines(racing, "Catapult"), 1) << racing;
      EXPECT_EQ(machines(racing, "BonkHammer"), 1) << racing;
      EXPECT_EQ(machines(racing, "BreakawayBridge"), 2) << racing;
      EXPECT_EQ(machines(racing, "DropCylinder"), 3) << racing;
      EXPECT_EQ(machines(racing, "Blockdawg"), 2) << racing;
      EXPECT_TRUE(gateOpen);
      EXPECT_TRUE(piecesFlying);
      EXPECT_TRUE(launched);
      break;
  }
  if (race == 12) {
    // The last race of the tournament won: the winner screen over the board.
    const std::string& won = run.dumps[2];
    EXPECT_TRUE(Has(won, "\"Win\"")) << won;
    return;
  }

  // The tally confirmed: the standings with the next race to play.
  const std::string& next = run.dumps[2];
  EXPECT_TRUE(Has(next, "\"gadgets\":[\"Tourney Menu\"]")) << next;
  EXPECT_TRUE(Has(next, "\"race\":" + std::to_string(race) + ",")) << next;
  EXPECT_TRUE(Has(next, "\"finishState\":5")) << next;
  EXPECT_GT(NumberOf(next, "score"), 1000.0) << next;
}

// The last two races can be finished at the other difficulties too, where
// their machines differ: no burning glass and no popping at PIPSQUEAK, the
// hammer's smash and the launch at every one.
class MachineRaceDifficulty : public RaceRehearsal,
                              public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(MachineRaceDifficulty, TheCourseDriverReachesTheGoal) {
  const auto [race, difficulty] = GetParam();
  EXPECT_FALSE(DriveToGoal(race, difficulty).empty())
      << "race " << race << " at difficulty " << difficulty << " was not finished";
}

INSTANTIATE_TEST_SUITE_P(RacesElevenAndTwelve, MachineRaceDifficulty,
                         ::testing::Combine(::testing::Values(11, 12), ::testing::Values(0, 2)));

INSTANTIATE_TEST_SUITE_P(RacesThreeToFive, MachineRace, ::testing::Values(3, 4, 5));
INSTANTIATE_TEST_SUITE_P(RacesSixAndSeven, MachineRace, ::testing::Values(6, 7));
INSTANTIATE_TEST_SUITE_P(RacesEightToTen, MachineRace, ::testing::Values(8, 9, 10));
INSTANTIATE_TEST_SUITE_P(RacesElevenAndTwelve, MachineRace, ::testing::Values(11, 12));

}  // namespace
