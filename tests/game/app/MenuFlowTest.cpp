// The road through the first menus: each row chosen with the keys leads to
// the expected next screen (new menus start on their first row, the one
// left behind is gone, dialogs stand over the menu that opened them), the
// continue question with a saved tournament on disk, and the yes/no and
// okay dialogs' answers.

#include "tests/game/app/MenuFixture.h"

#include "engine/graphics/Sprite.h"
#include "game/app/ContinueTourneyDialog.h"
#include "game/app/DifficultyMenu.h"
#include "game/app/GameMenu.h"
#include "game/app/GameSession.h"
#include "game/app/MainMenu.h"
#include "game/app/MenuItem.h"
#include "game/app/OkayDialog.h"
#include "game/app/QuitDialog.h"
#include "platform/files/Files.h"

#include <cstring>
#include <string>

namespace {

using testing_game::kKeyDown;
using testing_game::kKeyEnter;
using testing_game::kKeyLeft;
using testing_game::kKeyRight;
using testing_game::kVkEscape;
using testing_game::kVkN;
using testing_game::kVkY;
using testing_game::MenuTest;

enum class Screen { Main, Game, Difficulty };

class MenuFlowTest : public MenuTest {
 public:
  void Open(Screen screen) {
    GameApp& app = App();
    switch (screen) {
      case Screen::Main: app.ShowMainMenu(); break;
      case Screen::Game: Add(new GameMenu(&app)); break;
      case Screen::Difficulty: Add(new DifficultyMenu(&app)); break;
    }
    Run();  // lays out and takes the focus
  }
  // Moves down `rows` text rows and confirms.
  void Choose(int rows) {
    for (int i = 0; i < rows; ++i) Tap(kKeyDown);
    Tap(kKeyEnter);
  }
  void SaveTournament() {
    GameSession session(&App(), false);
    ASSERT_TRUE(session.Save(GameSession::kSaveFile));
  }
  static const char* SelectedId(SimpleMenu* menu) {
    return menu != nullptr && menu->mSelected != nullptr ? menu->mSelected->Id() : nullptr;
  }
};

TEST_F(MenuFlowTest, EachRowLeadsToItsNextScreen) {
  struct Case {
    const char* name;
    Screen from;
    bool mirrorUnlocked;
    int rowsDown;
    // What is listed afterwards (not killed), and what holds the focus.
    const char* expectScreen;  // object name of the focused gadget
    bool fromStays;            // the menu chosen from is still listed
    bool expectModal;          // the focused gadget is the modal gadget
  };
  const Case cases[] = {
      {"main LET'S PLAY! opens the game menu", Screen::Main, false, 0, "Game Menu", false, true},
      {"main HIGH SCORES shows the table", Screen::Main, false, 1, "Simple Menu", false, false},
      {"main OPTIONS opens the options", Screen::Main, false, 2, "Options Menu", false, false},
      {"main CREDITS shows the credits", Screen::Main, false, 3, "Credits Gadget", false, false},
      {"main EXIT asks over the main menu", Screen::Main, false, 4, "Quit Dialog", true, true},
      {"game TOURNAMENT without a save chooses the difficulty", Screen::Game, false, 0,
       "Simple Menu", false, false},
      {"game MIRROR TOURNAMENT unlocked chooses the difficulty", Screen::Game, true, 2,
       "Simple Menu", false, false},
      {"game locked mirror row only explains", Screen::Game, false, 2, "Okay Dialog", true, true},
      {"game PREVIOUS builds a new main menu", Screen::Game, false, 4, "Main Menu", false, true},
      {"difficulty PREVIOUS builds a new game menu", Screen::Difficulty, false, 3, "Game Menu",
       false, true},
  };
  for (const Case& c : cases) {
    mApp.reset();
    mInput.ClearKeys();
    GameApp& app = Started();
    app.mMirrorUnlocked = c.mirrorUnlocked;
    Open(c.from);
    Gadget* from = Focus();
    ASSERT_NE(from, nullptr) << c.name;
    Choose(c.rowsDown);
    Gadget* next = Focus();
    ASSERT_NE(next, nullptr) << c.name;
    EXPECT_STREQ(next->mName, c.expectScreen) << c.name;
    EXPECT_EQ(App().mGadgets->IsListed(from), c.fromStays) << c.name;
    EXPECT_EQ(Modal() == next, c.expectModal) << c.name;
    if (auto* menu = dynamic_cast<SimpleMenu*>(next)) {
      EXPECT_EQ(menu->mSelected, menu->ItemAt(0)) << c.name << ": a new menu starts on its first row";
    }
    if (c.from == Screen::Main && !c.fromStays) {
      EXPECT_NE(app.mMenu, from) << c.name << ": a main menu that is gone is not kept";
    }
    if (std::strcmp(c.expectScreen, "Main Menu") == 0) {
      EXPECT_EQ(app.mMenu, next) << c.name;
    }
  }
}

TEST_F(MenuFlowTest, TournamentRowsSetTheMirrorChoiceAndPlayerOne) {
  GameApp& app = Started();
  app.mMirrorUnlocked = true;
  app.mParty = true;
  app.mMirror = true;
  Open(Screen::Game);
  Choose(0);
  EXPECT_FALSE(app.mMirror);
  EXPECT_FALSE(app.mParty);
  EXPECT_TRUE(app.mPlayerSlots[0].mActive);
  EXPECT_FALSE(app.mPlayerSlots[0].mOff);
  ASSERT_NE(Only<DifficultyMenu>(), nullptr);
}

TEST_F(MenuFlowTest, LockedMirrorRowShowsThePadlockAndKeepsTheMenuAndItsRow) {
  GameApp& app = Started();
  Sprite padlock(nullptr, nullptr, 0, 0, 20, 20);
  app.mLock = &padlock;
  Open(Screen::Game);
  auto* menu = Only<GameMenu>();
  ASSERT_NE(menu, nullptr);
  const MenuItem* row = menu->ItemAt(2);
  EXPECT_STREQ(row->Id(), "LOCKED");
  EXPECT_EQ(row->mIcon, &padlock);
  EXPECT_FLOAT_EQ(row->mColour.r, 0.65f);
  Choose(2);
  ASSERT_NE(Only<OkayDialog>(), nullptr);
  EXPECT_STREQ(SelectedId(menu), "LOCKED");
  // A second press closes the message; the menu is itself again, on its row.
  Tap(kKeyEnter);
  EXPECT_EQ(Only<OkayDialog>(), nullptr);
  Run();
  EXPECT_EQ(Focus(), menu);
  EXPECT_STREQ(SelectedId(menu), "LOCKED");
  app.mLock = nullptr;
  menu->Kill();
  Run();
}

TEST_F(MenuFlowTest, SavedTournamentIsOfferedAndNoRemovesItBeforeTheDifficultyChoice) {
  GameApp& app = Started();
  app.mMirrorUnlocked = true;
  SaveTournament();
  Open(Screen::Game);
  Choose(2);  // MIRROR TOURNAMENT
  auto* dialog = Only<ContinueTourneyDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Focus(), dialog);
  EXPECT_EQ(Modal(), dialog);
  ASSERT_NE(Only<GameMenu>(), nullptr);  // still under the question

  WindowKey(kVkN);
  EXPECT_FALSE(plat::FileExists(GameSession::kSaveFile));
  Run();
  EXPECT_EQ(Only<GameMenu>(), nullptr);
  ASSERT_NE(Only<DifficultyMenu>(), nullptr);
  EXPECT_TRUE(app.mMirror);  // the choice just made is kept

  // Without the file the next tournament goes straight to the difficulty.
  Only<DifficultyMenu>()->Kill();
  Open(Screen::Game);
  Choose(0);
  EXPECT_EQ(Only<ContinueTourneyDialog>(), nullptr);
  EXPECT_NE(Only<DifficultyMenu>(), nullptr);
}

TEST_F(MenuFlowTest, FileThatIsNoSavedTournamentIsNotOffered) {
  Started();
  ASSERT_TRUE(plat::WriteFileAtomic(GameSession::kSaveFile, "short", 5));
  Open(Screen::Game);
  Choose(0);
  EXPECT_EQ(Only<ContinueTourneyDialog>(), nullptr);
  EXPECT_NE(Only<DifficultyMenu>(), nullptr);
}

TEST_F(MenuFlowTest, YesNoDialogAnswersKeysPressesAndDirections) {
  struct Case {
    const char* name;
    void (*input)(MenuFlowTest&);
    bool expectQuit;
  };
  const Case cases[] = {
      {"Enter with nothing chosen is YES", [](MenuFlowTest& t) { t.Tap(kKeyEnter); }, true},
      {"right, then Enter is NO",
       [](MenuFlowTest& t) {
         t.Tap(kKeyRight);
         t.Tap(kKeyEnter);
       },
       false},
      {"right, left, then Enter is YES",
       [](MenuFlowTest& t) {
         t.Tap(kKeyRight);
         t.Tap(kKeyLeft);
         t.Tap(kKeyEnter);
       },
       true},
      {"Y is YES", [](MenuFlowTest& t) { t.WindowKey(kVkY); }, true},
      {"N is NO", [](MenuFlowTest& t) { t.WindowKey(kVkN); }, false},
      {"Esc is NO", [](MenuFlowTest& t) { t.WindowKey(kVkEscape); }, false},
      {"a left click on NO",
       [](MenuFlowTest& t) { t.Press(113 + 342 + 10, 150 + 182 + 10, 0); }, false},
      {"a left click on YES",
       [](MenuFlowTest& t) { t.Press(113 + 144 + 10, 150 + 182 + 10, 0); }, true},
      {"a right click on YES is nothing",
       [](MenuFlowTest& t) { t.Press(113 + 144 + 10, 150 + 182 + 10, 1); }, false},
      {"hovering drops the keyboard choice",
       [](MenuFlowTest& t) {
         t.Tap(kKeyRight);
         t.MouseTo(113 + 144 + 10, 150 + 182 + 10);
         t.Run();
         t.MouseTo(5, 5);
         t.Tap(kKeyEnter);
       },
       true},
  };
  for (const Case& c : cases) {
    mApp.reset();
    mInput.ClearKeys();
    Started();
    Open(Screen::Main);
    auto* menu = Only<MainMenu>();
    Choose(4);  // EXIT TO DESKTOP
    ASSERT_NE(Only<QuitDialog>(), nullptr) << c.name;
    c.input(*this);
    Run();
    EXPECT_EQ(App().mQuit, c.expectQuit) << c.name;
    if (!c.expectQuit && std::strstr(c.name, "nothing") == nullptr) {
      EXPECT_EQ(Only<QuitDialog>(), nullptr) << c.name;
      EXPECT_EQ(Focus(), menu) << c.name << ": the main menu has the focus again";
    }
  }
}

TEST_F(MenuFlowTest, OkayDialogWaitsForAFreshPressAndItsCloseDoesNotReachTheMenu) {
  Started(1);
  Open(Screen::Game);
  auto* menu = Only<GameMenu>();
  Tap(kKeyDown);
  Tap(kKeyDown);  // the locked mirror row
  // The joystick button chooses the row and stays held while the message opens.
  Button(0, true);
  Run();
  auto* dialog = Only<OkayDialog>();
  ASSERT_NE(dialog, nullptr);
  Run(5);
  EXPECT_EQ(Only<OkayDialog>(), dialog);
  // Keys other than the action keys do nothing.
  WindowKey(kVkEscape);
  WindowKey(13);
  Run();
  EXPECT_EQ(Only<OkayDialog>(), dialog);
  Button(0, false);
  Run();
  Button(0, true);
  Run();
  EXPECT_EQ(Only<OkayDialog>(), nullptr);
  // Still held: the menu beneath, focused again, does not take that press.
  Run(3);
  EXPECT_EQ(Focus(), menu);
  EXPECT_EQ(Only<OkayDialog>(), nullptr);
  EXPECT_EQ(Listed<GameMenu>().size(), 1u);
}

TEST_F(MenuFlowTest, OkayDialogWrapsItsMessageAndGrowsToTheWidestLine) {
  GameApp& app = Started();
  // 10 pixels a character: a 100-pixel wrap breaks at the last space that fits.
  OkayDialog dialog(&app, "TITLE", "ONE TWO THREE FOUR", 100);
  EXPECT_STREQ(dialog.mMessage.Text(), "ONE TWO\nTHREE FOUR");
  EXPECT_FLOAT_EQ(dialog.mW, 10 * 10 + 60);                // "THREE FOUR"
  EXPECT_FLOAT_EQ(dialog.mH, 2 * 30 + 2 * 30 + 105);       // two lines, two more line heights
  EXPECT_FLOAT_EQ(dialog.mX, 400 - dialog.mW / 2);
  EXPECT_FLOAT_EQ(dialog.mButton.w, 5 * 10 + 40);
  EXPECT_FLOAT_EQ(dialog.mButton.x, dialog.mW / 2 - 45);
  EXPECT_FLOAT_EQ(dialog.mButton.y, dialog.mH - 30 - 30);

  // A message far past the buffer is cut, not overrun.
  const std::string longText(5000, 'A');
  OkayDialog longDialog(&app, "TITLE", longText.c_str(), 600);
  EXPECT_LT(std::strlen(longDialog.mMessage.Text()), static_cast<size_t>(OkayDialog::kWrapBufferBytes));
}

}  // namespace
