// The arena fight on the real game in the generated data tree: through the
// menus with the keys (one human and three computer players), four
// computer players started by the harness, and a human and three computer
// players on each of the twelve arenas, each fight to its round banner and
// back to the arena list.

#include "tests/e2e/HarnessRun.h"

#include <string>

namespace {

using e2e::Has;
using e2e::HarnessTest;
using e2e::NumberOf;

constexpr const char* kToMainMenu = "wait 300\nkey ENTER tap\nwait 2\n";
constexpr const char* kDown = "key DOWN ARROW tap\nwait 1\n";
constexpr const char* kUp = "key UP ARROW tap\nwait 1\n";
constexpr const char* kConfirm = "key ENTER tap\nwait 1\n";
constexpr const char* kArenaRows =
    "\"menuRows\":[\"0\",\"1\",\"2\",\"LOCKED DIZZY\",\"LOCKED TOWER\",\"LOCKED UP\","
    "\"LOCKED EXPERT\",\"LOCKED ODD\",\"LOCKED TOOB\",\"LOCKED WOBBLY\",\"LOCKED SKY\","
    "\"LOCKED MASTER\",\"BACK\"]";

// Dumps every 250 updates for the length of a fight and a long tie breaker.
std::string FightDumps() {
  std::string script;
  for (int i = 0; i < 100; ++i) script += "wait 250\ndump\n";
  return script;
}

// The fight in the dumps: it is decided with the round banner up, then the
// arena list follows. Returns the dump index of the arena list, or -1.
int CheckFightToTheList(const e2e::RunResult& run, int firstFightDump) {
  int decided = -1;
  int list = -1;
  for (int i = firstFightDump; i < static_cast<int>(run.dumps.size()); ++i) {
    const std::string& dump = run.dumps[static_cast<size_t>(i)];
    if (decided < 0 && Has(dump, "\"gameOver\":true")) decided = i;
    if (decided >= 0 && Has(dump, kArenaRows)) {
      list = i;
      break;
    }
  }
  EXPECT_GE(decided, 0) << "the fight was decided";
  if (decided < 0) return -1;
  const std::string& over = run.dumps[static_cast<size_t>(decided)];
  EXPECT_TRUE(Has(over, "\"overlays\":[\"RumbleRoundBanner\"]")) << over;
  EXPECT_EQ(NumberOf(over, "fightTimer"), 0.0) << over;
  EXPECT_GT(list, decided) << "the arena list followed";
  return list;
}

TEST_F(HarnessTest, AHumanAndThreeComputersFightFromTheMenusBackToTheArenaList) {
  std::string script = kToMainMenu;
  script += kConfirm;                                        // PLAY
  for (int i = 0; i < 3; ++i) script += kDown;               // PARTY GAMES
  script += std::string(kConfirm) + "wait 1\ndump\n";
  // Players 2 to 4 become computer players: without joysticks player 2
  // goes keyboard, mouse, computer; players 3 and 4 off, keyboard, mouse,
  // computer.
  for (int i = 0; i < 3; ++i) script += kDown;
  script += std::string(kConfirm) + kConfirm;
  script += std::string(kDown) + kConfirm + kConfirm + kConfirm;
  script += std::string(kDown) + kConfirm + kConfirm + kConfirm + "wait 1\ndump\n";
  for (int i = 0; i < 4; ++i) script += kUp;                 // RODENT RUMBLE
  script += std::string(kConfirm) + "wait 1\ndump\n";
  script += std::string(kConfirm) + "wait 2\ndump\n";         // WARM-UP ARENA
  script += FightDumps();
  const e2e::RunResult run = Run(script, "--recording");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_GE(run.dumps.size(), 5u) << run.errors;

  const std::string& party = run.dumps[0];
  EXPECT_TRUE(Has(party, "\"focus\":\"MP Menu\"")) << party;
  EXPECT_TRUE(Has(party, "\"menuRows\":[\"2PRACE\",\"RUMBLE\",\"CONTROL1\",\"CONTROL2\",\"CONTROL3\","
                         "\"CONTROL4\",\"BACK\"]"))
      << party;
  EXPECT_TRUE(Has(run.dumps[1], "\"selected\":\"CONTROL4\"")) << run.dumps[1];
  EXPECT_TRUE(Has(run.dumps[2], kArenaRows)) << run.dumps[2];
  const std::string& fight = run.dumps[3];
  EXPECT_TRUE(Has(fight, "\"board\":{\"name\":\"RumbleBoard (Warmup Arena)\"")) << fight;
  EXPECT_TRUE(Has(fight, "\"arena\":true")) << fight;
  EXPECT_TRUE(Has(fight, "\"scores\":[0,0,0,0]")) << fight;
  EXPECT_GE(CheckFightToTheList(run, 3), 0);
}

TEST_F(HarnessTest, FourComputerPlayersFightToTheRoundBannerAndBackToTheArenaList) {
  std::string script = std::string(kToMainMenu) +
                       "start arena 1 players computer computer computer computer\nwait 2\ndump\n";
  script += FightDumps();
  const e2e::RunResult run = Run(script, "--recording");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_GE(run.dumps.size(), 2u) << run.errors;
  EXPECT_EQ(NumberOf(run.dumps[0], "fightTimer"), 6000.0) << run.dumps[0];
  EXPECT_GE(CheckFightToTheList(run, 0), 0);
}

// A human player who never moves and three computer players on each of
// the twelve arenas with their own machines: the fight runs to its round
// banner and the arena list follows, with no message box on the way.
class EveryArenaHarness : public HarnessTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryArenaHarness, AFightRunsToTheRoundBannerAndBackToTheArenaList) {
  std::string script = std::string(kToMainMenu) + "start arena " + std::to_string(GetParam()) +
                       " players 0 computer computer computer\nwait 2\ndump\n";
  script += FightDumps();
  const e2e::RunResult run = Run(script, "--recording");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_GE(run.dumps.size(), 2u) << run.errors;
  EXPECT_TRUE(Has(run.dumps[0], "\"arena\":true")) << run.dumps[0];
  const int list = CheckFightToTheList(run, 0);
  for (int i = 0; i <= list; ++i) {
    EXPECT_TRUE(Has(run.dumps[static_cast<size_t>(i)], "\"messageBoxes\":[]")) << run.dumps[static_cast<size_t>(i)];
  }
}

INSTANTIATE_TEST_SUITE_P(TwelveArenas, EveryArenaHarness, ::testing::Range(1, 13));

TEST_F(HarnessTest, StartArenaRefusesAFightWithoutASecondPlayer) {
  const e2e::RunResult run =
      Run(std::string(kToMainMenu) + "start arena 1 players 1 off off off\n", "--recording");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(Has(run.errors, "two players")) << run.errors;
}

}  // namespace
