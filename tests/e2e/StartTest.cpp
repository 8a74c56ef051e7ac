// The game boots: the loading screen fills up with every shared asset and
// no message box, waits for the confirm, and hands over to FinishLoad on a
// key or on a click of its button.

#include "tests/e2e/HarnessRun.h"
#include "tools/harness/Harness.h"

#include <sstream>
#include <vector>

namespace {

using e2e::Has;
using e2e::HarnessTest;
using e2e::NumberOf;

// Enough updates for the 192 drawn frames the loading takes.
constexpr const char* kLoadAll = "wait 300\n";

TEST_F(HarnessTest, LoadingFillsUpAndWaitsThenAKeyConfirms) {
  const e2e::RunResult run = Run(std::string("wait 20\ndump\n") + kLoadAll +
                                 "expect LoadingScreen Gadget\ndump\n"
                                 "wait 30\ndump\n"
                                 "key ENTER tap\nwait 2\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 4u) << run.errors;

  const std::string& loading = run.dumps[0];
  EXPECT_GT(NumberOf(loading, "loaderProgress"), 0.0) << loading;
  EXPECT_LT(NumberOf(loading, "loaderProgress"), 1.0) << loading;

  const std::string& loaded = run.dumps[1];
  EXPECT_EQ(NumberOf(loaded, "loaderProgress"), 1.0) << loaded;
  EXPECT_TRUE(Has(loaded, "\"gadgets\":[\"LoadingScreen Gadget\"]")) << loaded;
  EXPECT_TRUE(Has(loaded, "\"loadComplete\":false")) << loaded;
  EXPECT_TRUE(Has(loaded, "\"messageBoxes\":[]")) << loaded;
  EXPECT_GE(NumberOf(loaded, "frames"), 192.0) << loaded;

  // Nothing moves on without the player.
  EXPECT_TRUE(Has(run.dumps[2], "\"loadComplete\":false")) << run.dumps[2];

  const std::string& confirmed = run.dumps[3];
  EXPECT_TRUE(Has(confirmed, "\"loadComplete\":true")) << confirmed;
  EXPECT_TRUE(Has(confirmed, "\"initStep\":\"FinishLoad(OK)\"")) << confirmed;
  // The loading screen has handed over to the title backdrop and the main menu.
  EXPECT_TRUE(Has(confirmed, "\"gadgets\":[\"Demo\",\"Main Menu\"]")) << confirmed;
  EXPECT_TRUE(Has(confirmed, "\"messageBoxes\":[]")) << confirmed;
}

TEST_F(HarnessTest, TheButtonTakesAClickOnlyOnceEverythingIsLoaded) {
  const e2e::RunResult run = Run(std::string("wait 5\nclick 400 575\nwait 1\ndump\n") + kLoadAll +
                                 "mouse 400 575\nwait 1\nclick 400 575 right\nwait 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 2u) << run.errors;
  EXPECT_TRUE(Has(run.dumps[0], "\"loadComplete\":false")) << run.dumps[0];
  EXPECT_TRUE(Has(run.dumps[1], "\"loadComplete\":true")) << run.dumps[1];
  EXPECT_TRUE(Has(run.dumps[1], "\"messageBoxes\":[]")) << run.dumps[1];
}

TEST_F(HarnessTest, ScreenshotShowsTheLoadingScreen) {
  const std::string png = mRoot + "/shot.png";
  const e2e::RunResult run = Run(std::string(kLoadAll) + "screenshot " + png + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::ifstream file(png, std::ios::binary);
  char signature[8] = {};
  ASSERT_TRUE(file.read(signature, 8)) << run.errors;
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(HarnessTest, ScriptFaultsGiveTheirExitCodes) {
  // The recording device: no pixels are needed to judge the script.
  struct Case {
    const char* name;
    const char* script;
    int exitCode;
    const char* error;  // expected in the diagnostics; null: none checked
  } cases[] = {
      {"a clean end", "wait 3\ndump\n", 0, nullptr},
      {"quit stops the script", "quit\nnonsense here\n", 0, nullptr},
      {"an unknown command", "wait 1\n\n# a comment\nfrobnicate\n", 2, "line 4"},
      {"a key with no such name", "key NOTAKEY tap\n", 2, "line 1"},
      {"a wait without a count", "wait\n", 2, "line 1"},
      {"a failing expect", "wait 1\nexpect Main Menu\n", 1, "Main Menu"},
      {"a passing expect", "expect LoadingScreen Gadget\n", 0, nullptr},
      {"a joystick that is not attached", "joy 0 0 -1000 0\n", 2, "--joysticks"},
      {"a joy line short of its button mask", "joy 0 0 -1000\n", 2, "line 1"},
      {"a race started while loading", "wait 5\nstart race 1\n", 2, "loading"},
      {"a race that does not exist", "start race 13\n", 2, "1 to 12"},
      {"practice at a difficulty", "start race 2 practice difficulty 2\n", 2, "NORMAL"},
  };
  for (const Case& c : cases) {
    const e2e::RunResult run = Run(c.script, "--recording --seed 7");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.errors;
    if (c.error != nullptr) {
      EXPECT_TRUE(Has(run.errors, c.error)) << c.name << "\n" << run.errors;
    }
  }
}

TEST_F(HarnessTest, HelpListsTheOptionsAndEveryScriptLineAndEndsAtOnce) {
  // The script would fail; --help stops before it is read.
  const e2e::RunResult run = Run("frobnicate\n", "--help");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  for (const char* option :
       {"--data", "--script", "--seed", "--config", "--recording", "--joysticks", "--screen"}) {
    EXPECT_TRUE(Has(run.output, option)) << option;
  }
  // Every kind of line the parser reads, with an example that reads as it.
  for (const harness::ScriptLine& line : harness::ScriptLines()) {
    EXPECT_TRUE(Has(run.output, std::string("  ") + line.usage + "\n")) << line.usage;
    EXPECT_TRUE(Has(run.output, std::string("e.g. ") + line.example + "\n")) << line.usage;
    std::istringstream example(line.example);
    std::vector<std::string> words;
    for (std::string word; example >> word;) words.push_back(word);
    EXPECT_EQ(harness::ScriptLineOf(words), &line) << line.example;
  }
  EXPECT_TRUE(Has(run.output, "system keys")) << run.output;
  EXPECT_TRUE(run.dumps.empty());
}

}  // namespace
