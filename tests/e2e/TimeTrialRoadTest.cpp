// A time trial of race 1 played twice by the keys: PLAY, TIME TRIALS and the
// Warm-Up row, UP held from GO to the goal, the result confirmed back to
// the time-trial list; the second run races the first as its ghost and,
// being slower, leaves the best time and the kept run as they were. After
// a restart both are still there and the next run races the same ghost.

#include "tests/e2e/HarnessRun.h"

namespace {

using e2e::Has;
using e2e::HarnessTest;
using e2e::NumberOf;

// From the loading screen to the time-trial list.
constexpr const char* kToTheList =
    "wait 300\nkey ENTER tap\nwait 2\n"   // the loading screen confirmed: main menu
    "key ENTER tap\nwait 2\n"             // PLAY: the game menu
    "key DOWN ARROW tap\nwait 1\n"
    "key ENTER tap\nwait 2\n";            // TIME TRIALS

// The result counted, confirmed, and the fade back to the list.
constexpr const char* kResultConfirmed = "wait 1200\nkey ENTER tap\nwait 300\ndump\n";

TEST_F(HarnessTest, KeysRunATimeTrialTwiceAgainstTheGhostAndKeepTheBetterRun) {
  const std::string script = std::string(kToTheList) +
                             "dump\n"
                             "key ENTER tap\nwait 540\ndump\n"      // WARM-UP RACE: racing
                             "key UP ARROW down\nwait 1300\nkey UP ARROW up\ndump\n" +
                             kResultConfirmed +
                             "key ENTER tap\nwait 540\ndump\n"      // the second run, with the ghost
                             "wait 200\n"                           // a late start: slower
                             "key UP ARROW down\nwait 1300\nkey UP ARROW up\ndump\n" +
                             kResultConfirmed +
                             "key ENTER tap\nwait 10\ndump\n";      // a third start races the first run
  const e2e::RunResult run = Run(script, "--recording");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 8u) << run.errors;
  for (const std::string& dump : run.dumps) EXPECT_TRUE(Has(dump, "\"messageBoxes\":[]")) << dump;

  const std::string& list = run.dumps[0];
  EXPECT_TRUE(Has(list, "\"focus\":\"Time Trial Menu\"")) << list;
  EXPECT_TRUE(Has(list, "\"menuRows\":[\"0\",\"1\",\"2\",\"LOCKED DIZZY\"")) << list;
  EXPECT_TRUE(Has(list, "\"bestTimes\":[null,")) << list;

  const std::string& firstRacing = run.dumps[1];
  EXPECT_TRUE(Has(firstRacing, "\"focus\":\"Board (Warm-Up)\"")) << firstRacing;
  EXPECT_TRUE(Has(firstRacing, "\"singleRace\":true")) << firstRacing;
  EXPECT_TRUE(Has(firstRacing, "\"ghost\":{\"recording\":true")) << firstRacing;
  EXPECT_GT(NumberOf(firstRacing, "recordedFrames"), 500.0) << firstRacing;
  EXPECT_TRUE(Has(firstRacing, "\"best\":false")) << firstRacing;
  EXPECT_TRUE(Has(firstRacing, "\"replaying\":false")) << firstRacing;

  const std::string& firstGoal = run.dumps[2];
  EXPECT_TRUE(Has(firstGoal, "\"finished\":true")) << firstGoal;
  const double firstTime = NumberOf(firstGoal, "recordedRunTime");
  ASSERT_GT(firstTime, 0.0) << firstGoal;

  const std::string& backAtList = run.dumps[3];
  EXPECT_TRUE(Has(backAtList, "\"gadgets\":[\"Demo\",\"Time Trial Menu\"]")) << backAtList;
  EXPECT_TRUE(Has(backAtList, "\"bestTimes\":[" + std::to_string(static_cast<int>(firstTime)) + ","))
      << backAtList;

  const std::string& secondRacing = run.dumps[4];
  EXPECT_TRUE(Has(secondRacing, "\"replaying\":true")) << secondRacing;
  EXPECT_EQ(NumberOf(secondRacing, "bestRunTime"), firstTime) << secondRacing;
  EXPECT_EQ(NumberOf(secondRacing, "bestCursor"), NumberOf(secondRacing, "recordedFrames")) << secondRacing;

  const std::string& secondGoal = run.dumps[5];
  EXPECT_GT(NumberOf(secondGoal, "recordedRunTime"), firstTime) << secondGoal;

  const std::string& backAgain = run.dumps[6];
  EXPECT_TRUE(Has(backAgain, "\"bestTimes\":[" + std::to_string(static_cast<int>(firstTime)) + ","))
      << backAgain;

  const std::string& third = run.dumps[7];
  EXPECT_TRUE(Has(third, "\"replaying\":true")) << third;
  EXPECT_EQ(NumberOf(third, "bestRunTime"), firstTime) << third;

  // A restart: the best time, the awards and the kept run are all back.
  const e2e::RunResult again = Run(std::string(kToTheList) + "dump\nkey ENTER tap\nwait 10\ndump\n", "--recording");
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  ASSERT_EQ(again.dumps.size(), 2u) << again.errors;
  EXPECT_TRUE(Has(again.dumps[0], "\"bestTimes\":[" + std::to_string(static_cast<int>(firstTime)) + ","))
      << again.dumps[0];
  EXPECT_FALSE(Has(again.dumps[0], "\"medals\":[\"----\"")) << again.dumps[0];
  EXPECT_TRUE(Has(again.dumps[1], "\"replaying\":true")) << again.dumps[1];
  EXPECT_EQ(NumberOf(again.dumps[1], "bestRunTime"), firstTime) << again.dumps[1];
}

}  // namespace
