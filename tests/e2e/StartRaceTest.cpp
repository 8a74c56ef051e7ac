// A script goes straight into any race with "start race": as a tournament
// race at the difficulty asked for, or in practice; the dump then shows the
// session, the players, the board, its balls and machines; a scripted
// joystick rolls the ball.

#include "tests/e2e/HarnessRun.h"

namespace {

using e2e::Has;
using e2e::HarnessTest;
using e2e::NumberOf;

constexpr const char* kLoaded = "wait 300\nkey ENTER tap\nwait 2\n";

TEST_F(HarnessTest, StartRaceOpensTheRaceAndTheDumpShowsIt) {
  const std::string script = std::string(kLoaded) + "start race 1\nwait 1\ndump\n" +
                             "start race 2 difficulty 2\nwait 1\ndump\n"
                             "wait 540\njoy 0 0 -1000 0\nwait 120\ndump\n"
                             "start race 3 practice\nwait 1\ndump\n";
  const e2e::RunResult run = Run(script, "--recording --joysticks 1");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 4u) << run.errors;

  // Race 1 at NORMAL (the default): its secret marker and its sign are the
  // machines stepped, each named by the spot it stands on.
  const std::string& first = run.dumps[0];
  EXPECT_TRUE(Has(first, "\"difficulty\":1,")) << first;
  EXPECT_TRUE(Has(first, "\"machines\":[{\"kind\":\"SecretMarker\",\"spot\":\"SECRET\"},"
                         "{\"kind\":\"PopUpSign\",\"spot\":\"SIGN\"}]"))
      << first;

  const std::string& start = run.dumps[1];
  EXPECT_TRUE(Has(start, "\"gadgets\":[\"Board (Beginner)\"]")) << start;
  EXPECT_TRUE(Has(start, "\"session\":{\"race\":2,\"practice\":false,\"singleRace\":false,"
                         "\"party\":false,\"arena\":false,\"mirror\":false,\"difficulty\":2,"))
      << start;
  EXPECT_TRUE(Has(start, "\"board\":{\"name\":\"Board (Beginner)\",\"frame\":1,")) << start;
  EXPECT_TRUE(Has(start, "\"racing\":false")) << start;
  EXPECT_TRUE(Has(start, "\"finishState\":0,\"finished\":false")) << start;
  EXPECT_TRUE(Has(start, "\"balls\":[{\"player\":0,")) << start;
  // The race's mousetrap waits off the active list until it is sprung.
  EXPECT_TRUE(Has(start, "\"machines\":[]")) << start;

  // Pushed forward, the ball has left its start spot (-84.85, 326, 84.85).
  const std::string& rolling = run.dumps[2];
  EXPECT_TRUE(Has(rolling, "\"racing\":true")) << rolling;
  EXPECT_FALSE(Has(rolling, "\"position\":[-84.85,326.00,84.85]")) << rolling;
  EXPECT_GT(NumberOf(rolling, "score"), 0.0) << rolling;  // the distance bonus

  const std::string& practice = run.dumps[3];
  EXPECT_TRUE(Has(practice, "\"gadgets\":[\"Board (Intermediate)\"]")) << practice;
  EXPECT_TRUE(Has(practice, "\"race\":3,\"practice\":true,")) << practice;
  EXPECT_TRUE(Has(practice, "\"difficulty\":1,")) << practice;
  EXPECT_TRUE(Has(practice, "\"racing\":true")) << practice;  // practice needs no countdown
}

}  // namespace
