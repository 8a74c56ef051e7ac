// The pause menus over a frozen board: what pauses (Esc, the action key,
// the right button when that option is on) and what does not, the menu of
// each mode, each row's next screen, the options menu's way back, and the
// tournament's abort question.

#include "tests/game/core/BoardFixture.h"

#include "engine/gui/GadgetManager.h"
#include "game/app/AbortRaceDialog.h"
#include "game/app/GameSession.h"
#include "game/app/MenuItem.h"
#include "game/app/OptionsMenu.h"
#include "game/app/PracticeMenu.h"
#include "game/app/PracticePauseMenu.h"
#include "game/app/RumblePauseMenu.h"
#include "game/app/SingleRacePauseMenu.h"
#include "game/app/TimeTrialMenu.h"
#include "game/app/TitleGadget.h"
#include "game/app/TourneyMenu.h"
#include "game/app/TourneyPauseMenu.h"
#include "game/core/RaceData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_game::BoardTest;
using testing_game::RowIds;
using testing_game::kKeyEnter;
using testing_game::kVkEscape;
using testing_game::kVkN;
using testing_game::kVkY;

// Each test starts a race in one of the modes, lets it run for a few updates, triggers a pause or
// tries to, and then reads the board, the session and the listed screens. The mode decides both
// how the race is started and which pause menu is expected. After a window key or a direct
// OnItemChosen the tests call Run before they look at the screens. One app serves all the cases of
// a table, so each case ends with Clear, which takes the game and its screens down.
enum class Mode { Tournament, TimeTrial, Practice, PartyRace, Arena };

// A lambda in a test body belongs to a class derived from this one, and C++ does not let it reach
// protected members through a plain PauseTest reference. What the tables call must therefore be
// public here.
class PauseTest : public BoardTest {
 public:  // the case tables' lambdas drive the fixture
  using BoardTest::App;
  using BoardTest::Player;

  // Race 2 in the mode, as the front end starts it.
  Board* Start(Mode mode) {
    GameApp& app = App();
    // Written on every start, since a time trial and a party race go through the same call below
    // and differ only in this flag.
    app.mParty = mode == Mode::PartyRace;
    switch (mode) {
      // StartRace counts races from one, while StartPractice and StartSingleRace count from zero:
      // 2 here and 1 below both mean race 2.
      case Mode::Tournament: return StartRace(2);
      case Mode::Practice: app.StartPractice(1); break;
      case Mode::TimeTrial:
      case Mode::PartyRace: app.StartSingleRace(1); break;
      case Mode::Arena:
        StartRace(2, 1, false, true);
        // The arena fight is a race started by the fixture and then marked as a fight, so the flag
        // has to be on before anything pauses it.
        app.mArena = true;
        break;
    }
    return app.mSession->mBoard;
  }

  // Esc on the race, then one update: the menu on top.
  SimpleMenu* Pause() {
    WindowKey(kVkEscape);
    Run();
    // The cast gives null when the focus is not on a menu, as when nothing paused; callers assert
    // on that before they use the result.
    return dynamic_cast<SimpleMenu*>(Focus());
  }

  // Ends the game and removes every screen, for the next case.
  void Clear() {
    // The game ends before the remaining screens are killed, and the last Run removes them. The
    // mirror flag, the right-button option and the player slots are not touched here, so a case
    // that depends on one sets it before its race.
    App().EndGame(false);
    App().mArena = false;
    App().mParty = false;
    for (Gadget* gadget : Listed<Gadget>()) gadget->Kill();
    Run();
  }

  // Adds up all four kinds, so a menu of the wrong kind or a second one on top shows up as well as
  // a missing one.
  int PauseMenuCount() {
    return static_cast<int>(Listed<TourneyPauseMenu>().size() + Listed<SingleRacePauseMenu>().size() +
                            Listed<PracticePauseMenu>().size() + Listed<RumblePauseMenu>().size());
  }
};

// A time trial and a party race share one menu class. The tournament and the arena fight offer no
// RESTART row.
TEST_F(PauseTest, EscOpensTheMenuOfTheModeOverTheFrozenBoard) {
  struct Case {
    const char* name;
    Mode mode;
    std::function<bool(Gadget*)> isKind;
    const char* objectName;
    std::vector<std::string> rows;
  } cases[] = {
      {"tournament", Mode::Tournament, [](Gadget* g) { return dynamic_cast<TourneyPauseMenu*>(g) != nullptr; },
       "Pause Menu", {"RESUME", "OP", "BACK"}},
      {"time trial", Mode::TimeTrial, [](Gadget* g) { return dynamic_cast<SingleRacePauseMenu*>(g) != nullptr; },
       "Pause Menu", {"RESUME", "RESTART", "OP", "BACK"}},
      {"party race", Mode::PartyRace, [](Gadget* g) { return dynamic_cast<SingleRacePauseMenu*>(g) != nullptr; },
       "Pause Menu", {"RESUME", "RESTART", "OP", "BACK"}},
      {"practice", Mode::Practice, [](Gadget* g) { return dynamic_cast<PracticePauseMenu*>(g) != nullptr; },
       "Pause Menu", {"RESUME", "RESTART", "OP", "BACK"}},
      {"arena fight", Mode::Arena, [](Gadget* g) { return dynamic_cast<RumblePauseMenu*>(g) != nullptr; },
       "Pause Rumble Menu", {"RESUME", "OP", "BACK"}},
  };
  GameApp& app = ReadyWithRaceTimes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board* board = Start(c.mode);
    Run(5);
    SimpleMenu* menu = Pause();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(c.isKind(menu));
    EXPECT_STREQ(menu->mName, c.objectName);
    EXPECT_EQ(RowIds(*menu), c.rows);
    EXPECT_TRUE(board->mFrozen);
    // Taken after the pause, so the 20 updates that follow must leave it exactly as it is.
    const int32_t frame = board->mFrame;
    Run(20);
    EXPECT_EQ(board->mFrame, frame);  // frozen: drawn, not updated
    // A second pause reaching the paused board opens no second menu.
    board->KeyDown(kVkEscape);
    // Both inputs are handed straight to the board, past the menu that has the focus, to try the
    // board's own guard against a second pause.
    board->MouseDown(400, 300, 1);
    Run();
    EXPECT_EQ(PauseMenuCount(), 1);
    Clear();
  }
}

// The last argument of Press is the button: 1 is the right one, 0 the left. Each action runs on a
// tournament race that is already three updates old.
TEST_F(PauseTest, OnlyThePauseTriggersPauseAndNotOnceTheRaceIsDecided) {
  GameApp& app = ReadyWithRaceTimes();
  struct Case {
    const char* name;
    std::function<void(PauseTest&, Board&)> act;
    bool pauses;
  } cases[] = {
      {"the action key", [](PauseTest& t, Board&) { t.Tap(kKeyEnter); }, true},
      {"the right button with its option on",
       [](PauseTest& t, Board&) { t.Press(400, 300, 1), t.Run(); }, true},
      {"the right button with its option off",
       [](PauseTest& t, Board&) {
         // Turned off while the race is running, so the option has to be obeyed at the moment of
         // the press.
         t.App().mRightButtonPause = false;
         t.Press(400, 300, 1), t.Run();
       },
       false},
      {"the left button", [](PauseTest& t, Board&) { t.Press(400, 300, 0), t.Run(); }, false},
      {"the action key while the result is counted",
       [](PauseTest& t, Board&) {
         // The finish state is forced by hand, which spares the test a run to the goal.
         t.Player().mFinishState = 3;
         t.Tap(kKeyEnter);
       },
       false},
      {"the action key after a time-out",
       [](PauseTest& t, Board& b) {
         b.mNoPause = true;
         t.Tap(kKeyEnter);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for every case, because one of the actions turns it off and Clear does not restore
    // it.
    app.mRightButtonPause = true;
    Board* board = Start(Mode::Tournament);
    Run(3);
    c.act(*this, *board);
    EXPECT_EQ(PauseMenuCount(), c.pauses ? 1 : 0);
    // Menu and freeze must go together: a frozen board without a menu could not be resumed, and a
    // menu over a running board would not be a pause.
    EXPECT_EQ(board->mFrozen, c.pauses);
    Clear();
  }
}

// The check of each case runs one update after the row is chosen and gets the board that was
// paused. After RESTART or a quit that board may no longer exist, so those checks compare its
// address at most and read nothing through it.
TEST_F(PauseTest, EachRowLeadsToItsNextScreen) {
  GameApp& app = ReadyWithRaceTimes();
  struct Case {
    const char* name;
    Mode mode;
    const char* id;
    std::function<void(PauseTest&, Board* paused)> check;
  } cases[] = {
      {"RESUME goes on where the race stopped", Mode::TimeTrial, "RESUME",
       [](PauseTest& t, Board* paused) {
         EXPECT_EQ(t.PauseMenuCount(), 0);
         EXPECT_FALSE(paused->mFrozen);
         EXPECT_EQ(t.Focus(), paused);
         // One update must advance the board by exactly one frame, which shows that it runs again
         // and at its normal rate.
         const int32_t frame = paused->mFrame;
         t.Run();
         EXPECT_EQ(paused->mFrame, frame + 1);
       }},
      {"OPTIONS keeps the tournament frozen and comes back to its pause menu", Mode::Tournament, "OP",
       [](PauseTest& t, Board* paused) {
         OptionsMenu* options = t.Only<OptionsMenu>();
         ASSERT_NE(options, nullptr);
         // The caller id tells the options menu which pause menu to bring back on BACK. A
         // tournament gives "PAUSETOURNEY", a time trial "PAUSETT" and an arena fight "PAUSERR".
         EXPECT_STREQ(options->mCallerId, "PAUSETOURNEY");
         options->OnItemChosen("BACK");
         t.Run();
         ASSERT_NE(t.Only<TourneyPauseMenu>(), nullptr);
         // The pause menu comes back with its first row selected, not with the options row it was
         // left from.
         EXPECT_STREQ(t.Only<TourneyPauseMenu>()->mSelected->Id(), "RESUME");
         EXPECT_TRUE(paused->mFrozen);
       }},
      {"OPTIONS of a time trial comes back to its pause menu", Mode::TimeTrial, "OP",
       [](PauseTest& t, Board* paused) {
         ASSERT_NE(t.Only<OptionsMenu>(), nullptr);
         EXPECT_STREQ(t.Only<OptionsMenu>()->mCallerId, "PAUSETT");
         t.Only<OptionsMenu>()->OnItemChosen("BACK");
         t.Run();
         EXPECT_NE(t.Only<SingleRacePauseMenu>(), nullptr);
         EXPECT_TRUE(paused->mFrozen);
       }},
      {"OPTIONS of a practice run comes back to its pause menu", Mode::Practice, "OP",
       [](PauseTest& t, Board*) {
         ASSERT_NE(t.Only<OptionsMenu>(), nullptr);
         t.Only<OptionsMenu>()->OnItemChosen("BACK");
         t.Run();
         EXPECT_NE(t.Only<PracticePauseMenu>(), nullptr);
       }},
      {"OPTIONS of an arena fight comes back to its pause menu", Mode::Arena, "OP",
       [](PauseTest& t, Board*) {
         ASSERT_NE(t.Only<OptionsMenu>(), nullptr);
         EXPECT_STREQ(t.Only<OptionsMenu>()->mCallerId, "PAUSERR");
         t.Only<OptionsMenu>()->OnItemChosen("BACK");
         t.Run();
         EXPECT_NE(t.Only<RumblePauseMenu>(), nullptr);
       }},
      {"RESTART starts the race afresh, never mirrored", Mode::PartyRace, "RESTART",
       [](PauseTest& t, Board* paused) {
         Board* fresh = t.App().mSession->mBoard;
         ASSERT_NE(fresh, nullptr);
         EXPECT_NE(fresh, paused);
         EXPECT_FALSE(fresh->mFrozen);
         EXPECT_EQ(t.App().mSession->mRaceNumber, 2);
         EXPECT_TRUE(t.App().mSession->mSingleRace);
         // The mirror flag was on before the start, so the restart has to clear it both in the app
         // and in the graphics.
         EXPECT_FALSE(t.App().mMirror);
         EXPECT_FALSE(t.App().mGraphics->mMirror);
         EXPECT_EQ(t.PauseMenuCount(), 0);
       }},
      {"RESTART of a practice run is a fresh practice run", Mode::Practice, "RESTART",
       [](PauseTest& t, Board* paused) {
         EXPECT_NE(t.App().mSession->mBoard, paused);
         EXPECT_TRUE(t.App().mSession->mPractice);
         EXPECT_EQ(t.App().mSession->mRaceNumber, 2);
       }},
      {"QUIT THIS RACE shows the title and the time-trial list", Mode::TimeTrial, "BACK",
       [](PauseTest& t, Board*) {
         EXPECT_EQ(t.App().mSession, nullptr);
         EXPECT_NE(t.Only<TitleGadget>(), nullptr);
         EXPECT_NE(t.Only<TimeTrialMenu>(), nullptr);
         EXPECT_EQ(t.Listed<Board>().size(), 0u);
       }},
      {"QUIT THIS RACE of a practice run shows the practice list", Mode::Practice, "BACK",
       [](PauseTest& t, Board*) {
         EXPECT_EQ(t.App().mSession, nullptr);
         EXPECT_NE(t.Only<TitleGadget>(), nullptr);
         ASSERT_EQ(t.Listed<PracticeMenu>().size(), 1u);
         // Rules out the time-trial list, where a quit from a time trial leads.
         EXPECT_EQ(t.Listed<TimeTrialMenu>().size(), 0u);
       }},
      {"QUIT THIS FIGHT ends the game for the title", Mode::Arena, "BACK",
       [](PauseTest& t, Board*) {
         EXPECT_EQ(t.App().mSession, nullptr);
         EXPECT_NE(t.Only<TitleGadget>(), nullptr);
       }},
      {"ABORT RACE asks first, over the pause menu", Mode::Tournament, "BACK",
       [](PauseTest& t, Board* paused) {
         EXPECT_NE(t.Only<AbortRaceDialog>(), nullptr);
         EXPECT_NE(t.Only<TourneyPauseMenu>(), nullptr);
         // N answers the question, not the pause menu: only the dialog goes, the focus falls back
         // to the menu and the race stays paused.
         t.WindowKey(kVkN);
         t.Run();
         EXPECT_EQ(t.Listed<AbortRaceDialog>().size(), 0u);
         ASSERT_NE(t.Only<TourneyPauseMenu>(), nullptr);
         EXPECT_EQ(t.Focus(), t.Only<TourneyPauseMenu>());
         EXPECT_TRUE(paused->mFrozen);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the party race starts mirrored, for the sake of its RESTART check; the other cases
    // switch the flag off again.
    app.mMirror = c.mode == Mode::PartyRace;
    // Slot 1 is player 2, whom a party race needs besides player 1.
    if (c.mode == Mode::PartyRace) app.mPlayerSlots[1].mActive = true;
    Board* board = Start(c.mode);
    Run(3);
    SimpleMenu* menu = Pause();
    ASSERT_NE(menu, nullptr);
    menu->OnItemChosen(c.id);
    Run();
    c.check(*this, board);
    Clear();
  }
}

TEST_F(PauseTest, AbortGoesBackToTheStandingsWithTheRaceUndone) {
  ReadyWithRaceTimes();
  Board* board = StartRace(3);
  // This reference is used after the abort, which must keep the session alive. Quitting a time
  // trial, a practice run or a fight leaves the app without one.
  GameSession& session = *App().mSession;
  // Read before the 50 updates, so that it holds the time the race began with.
  const int32_t poolAtStart = Player().mTimePool;
  Run(50);
  // A score put in by hand, so that the 0 expected after the abort cannot simply be a score that
  // never changed.
  Player().mScore = 750.0f;
  SimpleMenu* menu = Pause();
  ASSERT_NE(menu, nullptr);
  menu->OnItemChosen("BACK");
  Run();
  WindowKey(kVkY);
  Run();
  EXPECT_EQ(PauseMenuCount(), 0);
  EXPECT_EQ(Listed<AbortRaceDialog>().size(), 0u);
  TourneyMenu* standings = Only<TourneyMenu>();
  ASSERT_NE(standings, nullptr);
  EXPECT_EQ(Focus(), standings);
  // Race 3 is to come again, with the time it began with and no score.
  EXPECT_EQ(session.mRaceNumber, 2);
  EXPECT_TRUE(session.mDisqualified);
  EXPECT_EQ(Player().mScore, 0.0f);
  EXPECT_EQ(Player().mTimePool, poolAtStart);
  // The frozen board waits under the standings for the next race.
  EXPECT_TRUE(board->mFrozen);
  EXPECT_EQ(Listed<Board>().size(), 1u);
  // A second session reads the save file, which shows that the abort wrote its result to disk and
  // did not only change the session in memory.
  GameSession saved(&App(), false);
  ASSERT_TRUE(saved.Load(GameSession::kSaveFile));
  EXPECT_EQ(saved.mRaceNumber, 2);
  EXPECT_TRUE(saved.mDisqualified);
}

}  // namespace
