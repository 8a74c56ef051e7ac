// A tournament played by the keys alone: from the loading screen through
// PLAY, TOURNAMENT and NORMAL to the standings, PLAY! into race 1, UP held
// to the goal, the race-complete tally confirmed, and the standings again
// with race 2 next, with no message box on the way.

#include "tests/e2e/HarnessRun.h"

namespace {

using e2e::Has;
using e2e::HarnessTest;
using e2e::NumberOf;

TEST_F(HarnessTest, KeysPlayRaceOneOfANormalTournamentBackToTheStandings) {
  const std::string script =
      "wait 300\nkey ENTER tap\nwait 2\n"      // the loading screen confirmed: main menu
      "key ENTER tap\nwait 2\n"                // PLAY: the game menu
      "key ENTER tap\nwait 2\ndump\n"          // TOURNAMENT: the difficulty menu
      "key DOWN ARROW tap\nwait 1\n"
      "key ENTER tap\nwait 30\ndump\n"         // NORMAL: the standings before race 1
      "key ENTER tap\nwait 540\ndump\n"        // PLAY!: race 1, racing after the countdown
      "key UP ARROW down\nwait 1300\n"         // UP all the way to the goal
      "key UP ARROW up\ndump\n"
      "wait 1200\nkey ENTER tap\nwait 300\n"   // the tally counted, then confirmed
      "dump\n";
  const e2e::RunResult run = Run(script, "--recording");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 5u) << run.errors;
  for (const std::string& dump : run.dumps) {
    EXPECT_TRUE(Has(dump, "\"messageBoxes\":[]")) << dump;
  }

  const std::string& difficulty = run.dumps[0];
  EXPECT_TRUE(Has(difficulty, "\"menuRows\":[\"EASY\",\"NORMAL\",\"HARD\",\"BACK\"]")) << difficulty;

  const std::string& standings = run.dumps[1];
  EXPECT_TRUE(Has(standings, "\"focus\":\"Tourney Menu\"")) << standings;
  EXPECT_TRUE(Has(standings, "\"race\":0,")) << standings;
  EXPECT_TRUE(Has(standings, "\"difficulty\":1,")) << standings;

  const std::string& racing = run.dumps[2];
  EXPECT_TRUE(Has(racing, "\"focus\":\"Board (Warm-Up)\"")) << racing;
  EXPECT_TRUE(Has(racing, "\"racing\":true")) << racing;
  EXPECT_TRUE(Has(racing, "\"finished\":false")) << racing;

  const std::string& finished = run.dumps[3];
  EXPECT_TRUE(Has(finished, "\"finished\":true")) << finished;
  EXPECT_TRUE(Has(finished, "\"broken\":false")) << finished;

  const std::string& next = run.dumps[4];
  EXPECT_TRUE(Has(next, "\"gadgets\":[\"Tourney Menu\"]")) << next;
  EXPECT_TRUE(Has(next, "\"focus\":\"Tourney Menu\"")) << next;
  // Race 1 is done, so race 2 is the one PLAY! starts; its time is the
  // time left over, and the goal and the distance rolled have scored.
  EXPECT_TRUE(Has(next, "\"race\":1,")) << next;
  EXPECT_TRUE(Has(next, "\"selected\":\"PLAY\"")) << next;
  EXPECT_TRUE(Has(next, "\"finishState\":5")) << next;
  EXPECT_GT(NumberOf(next, "timeToAdd"), 0.0) << next;
  EXPECT_GT(NumberOf(next, "score"), 1000.0) << next;
}

}  // namespace
