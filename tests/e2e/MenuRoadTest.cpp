// From the loading screen to the main menu, into the game menu and back
// with the keys, and out through the quit question, on the real game in
// the generated data tree.

#include "tests/e2e/HarnessRun.h"

namespace {

using e2e::Has;
using e2e::HarnessTest;

// Enough updates for the 192 drawn frames the loading takes, then the
// confirm that hands over to the title and the main menu.
constexpr const char* kToMainMenu = "wait 300\nkey ENTER tap\nwait 2\n";
constexpr const char* kDown = "key DOWN ARROW tap\nwait 1\n";

TEST_F(HarnessTest, MainMenuLeadsIntoTheGameMenuAndBackToANewMainMenu) {
  std::string script = std::string(kToMainMenu) + "expect Main Menu\ndump\n";
  script += "key ENTER tap\nwait 2\ndump\n";  // LET'S PLAY!
  for (int i = 0; i < 4; ++i) script += kDown;  // down to PREVIOUS
  script += "dump\nkey ENTER tap\nwait 2\ndump\n";
  const e2e::RunResult run = Run(script, "--recording");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 4u) << run.errors;

  const std::string& main = run.dumps[0];
  EXPECT_TRUE(Has(main, "\"focus\":\"Main Menu\"")) << main;
  EXPECT_TRUE(Has(main, "\"menuRows\":[\"PLAY\",\"HS\",\"OP\",\"CR\",\"EXIT\"]")) << main;
  EXPECT_TRUE(Has(main, "\"selected\":\"PLAY\"")) << main;
  EXPECT_TRUE(Has(main, "\"messageBoxes\":[]")) << main;

  const std::string& game = run.dumps[1];
  EXPECT_TRUE(Has(game, "\"focus\":\"Game Menu\"")) << game;
  EXPECT_TRUE(Has(game, "\"modal\":\"Game Menu\"")) << game;
  EXPECT_FALSE(Has(game, "\"Main Menu\"")) << game;
  EXPECT_TRUE(Has(game, "\"menuRows\":[\"1PT\",\"1PTT\",\"LOCKED\",\"PARTY\",\"BACK\"]")) << game;
  EXPECT_TRUE(Has(game, "\"selected\":\"1PT\"")) << game;

  EXPECT_TRUE(Has(run.dumps[2], "\"selected\":\"BACK\"")) << run.dumps[2];

  const std::string& back = run.dumps[3];
  EXPECT_TRUE(Has(back, "\"focus\":\"Main Menu\"")) << back;
  EXPECT_TRUE(Has(back, "\"selected\":\"PLAY\"")) << back;
  EXPECT_FALSE(Has(back, "\"Game Menu\"")) << back;
}

TEST_F(HarnessTest, ExitAsksFirstAndYesEndsTheGame) {
  std::string script = kToMainMenu;
  script += "key UP ARROW tap\nwait 1\n";  // up from the first row wraps to EXIT
  script += "key ENTER tap\nwait 2\ndump\n";
  script += "key ESC tap\nwait 2\ndump\n";  // NO: the main menu again
  script += "key ENTER tap\nwait 2\nkey Y tap\nwait 2\ndump\n";
  const e2e::RunResult run = Run(script, "--recording");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 3u) << run.errors;
  EXPECT_TRUE(Has(run.dumps[0], "\"focus\":\"Quit Dialog\"")) << run.dumps[0];
  EXPECT_TRUE(Has(run.dumps[0], "\"Main Menu\"")) << run.dumps[0];
  EXPECT_TRUE(Has(run.dumps[1], "\"focus\":\"Main Menu\"")) << run.dumps[1];
  EXPECT_TRUE(Has(run.dumps[1], "\"selected\":\"EXIT\"")) << run.dumps[1];
  EXPECT_FALSE(Has(run.dumps[1], "Quit Dialog")) << run.dumps[1];
  EXPECT_TRUE(Has(run.dumps[2], "\"focus\":\"Quit Dialog\"")) << run.dumps[2];
}

}  // namespace
