// The party games menu: the player rows' cycles over the controllers that
// are there, their texts and colours, the refusals of the two games, and
// the lists they open; the arena list's rows and its locked message.

#include "tests/game/app/MenuFixture.h"

#include "game/app/ArenaMenu.h"
#include "game/app/GameApp.h"
#include "game/app/GameMenu.h"
#include "game/app/MenuItem.h"
#include "game/app/OkayDialog.h"
#include "game/app/PartyGamesMenu.h"
#include "game/app/PartyRaceMenu.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using testing_game::MenuTest;

// The tests build a menu over an app started by the fixture and drive it by calling OnItemChosen
// with a row's id, not through keys. The outcome is read from the app's controller choices, scores
// and party flag, or from which menus and dialogs are listed. A choice that swaps screens needs a
// Run before the lists are read. Where cases start from different states, the old app is dropped
// and a new one started for each. Rows are looked up by id, passing over rows without one, and the
// result is null when no row matches.
MenuItem* Row(SimpleMenu& menu, const char* id) {
  for (int i = 0; i < menu.ItemCount(); ++i) {
    MenuItem* item = menu.ItemAt(i);
    if (item->Id() != nullptr && std::strcmp(item->Id(), id) == 0) return item;
  }
  return nullptr;
}

class PartyMenusTest : public MenuTest {};

// Choices 0 and 1 are there without a joystick, 2 and 3 need the first and second one, 99 is the
// computer and 100 is off. Player 1 is offered neither of the last two: with two joysticks it goes
// from 1 to 2, 3, 0 and 1, while player 2 goes from 0 to 1, 2, 3, 99, 100 and 0.
TEST_F(PartyMenusTest, PlayerRowsCycleOverTheControllersThatAreThere) {
  struct Case {
    const char* name;
    int joysticks;
    int32_t player;
    int32_t from;
    std::vector<int32_t> steps;  // the choices after each confirm
  };
  // In order of the joysticks attached: each case adds to the last's.
  const Case cases[] = {
      {"player 1 with keyboard and mouse only", 0, 0, 0, {1, 0, 1, 0}},
      {"player 2 with keyboard and mouse only", 0, 1, 0, {1, 99, 100, 0}},
      {"player 4 with one joystick", 1, 3, 100, {0, 1, 2, 99, 100}},
      {"player 1 with two joysticks", 2, 0, 1, {2, 3, 0, 1}},
      {"player 2 with two joysticks", 2, 1, 0, {1, 2, 3, 99, 100, 0}},
      // A stored choice no menu gives (only the harness sets one) steps on
      // to a choice the player can have.
      {"player 1 as a computer", 2, 0, 99, {0}},
  };
  int attached = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mApp.reset();
    // Started gets only the joysticks to add, because those of earlier cases stay attached: the
    // counts 0, 0, 1, 2, 2, 2 pass 0, 0, 1, 1, 0, 0. A case with fewer than the one before it
    // would pass a negative number.
    GameApp& app = Started(c.joysticks - attached);
    attached = c.joysticks;
    app.mControllerChoice[c.player] = c.from;
    auto* menu = new PartyGamesMenu(&app);
    Add(menu);
    Run();
    // Row ids count players from one, the choice array from zero: player index 3 is "CONTROL4".
    const std::string id = "CONTROL" + std::to_string(c.player + 1);
    for (int32_t expect : c.steps) {
      // Cleared before each step, so the check below shows that this very choice turned it on.
      app.mParty = false;
      menu->OnItemChosen(id.c_str());
      EXPECT_TRUE(app.mParty);
      EXPECT_EQ(app.mControllerChoice[c.player], expect);
    }
  }
}

TEST_F(PartyMenusTest, PlayerRowsNameTheirChoiceAndMarkSharedControllers) {
  GameApp& app = Started(1);
  app.mControllerChoice[0] = 2;
  app.mControllerChoice[1] = 2;
  app.mControllerChoice[2] = 99;
  app.mControllerChoice[3] = 100;
  // This menu lives on the stack and is never given to Add; its rows can be read and chosen
  // without a Run.
  PartyGamesMenu menu(&app);
  struct Case {
    const char* id;
    const char* text;
    Color colour;
  };
  // Players 1 and 2 both hold choice 2, the one pad attached, so both rows turn red. The computer
  // and OFF have colours of their own.
  const Case cases[] = {
      {"CONTROL1", "PLAYER 1: Pad", Color(1, 0, 0, 1)},
      {"CONTROL2", "PLAYER 2: Pad", Color(1, 0, 0, 1)},
      {"CONTROL3", "PLAYER 3: COMPUTER", Color(0.5f, 1, 0.5f, 1)},
      {"CONTROL4", "PLAYER 4: OFF", Color(0.5f, 1, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    MenuItem* row = Row(menu, c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->mText.Text(), c.text);
    EXPECT_EQ(row->mColour.r, c.colour.r);
    EXPECT_EQ(row->mColour.g, c.colour.g);
    EXPECT_EQ(row->mColour.b, c.colour.b);
  }
  // Player 2 moves on to the second (missing) joystick, which is passed
  // over: the computer; player 1 is alone on the pad and white again.
  menu.OnItemChosen("CONTROL2");
  EXPECT_STREQ(Row(menu, "CONTROL2")->mText.Text(), "PLAYER 2: COMPUTER");
  // Green alone tells the two colours apart: it is 0 in the red of a shared pad and 1 in white.
  EXPECT_EQ(Row(menu, "CONTROL1")->mColour.g, 1.0f);
}

TEST_F(PartyMenusTest, TheGamesRefuseTooFewPlayersAndOpenTheirLists) {
  struct Case {
    const char* name;
    const char* id;
    int32_t choices[4];
    bool refused;
  };
  // The race looks at player 2 itself, so a computer there is refused and one at player 3 does not
  // matter. For the fight, a computer at player 3 is enough.
  const Case cases[] = {
      {"the party race needs a human player 2, not a computer", "2PRACE", {1, 99, 100, 100}, true},
      {"the party race needs a player 2", "2PRACE", {1, 100, 100, 100}, true},
      {"the party race with two humans", "2PRACE", {1, 0, 99, 100}, false},
      {"the fight needs a second player", "RUMBLE", {1, 100, 100, 100}, true},
      {"the fight with one computer player", "RUMBLE", {1, 100, 99, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mApp.reset();
    GameApp& app = Started();
    for (int i = 0; i < 4; ++i) {
      app.mControllerChoice[i] = c.choices[i];
      // Any score but 0 would do: an accepted game must clear it, a refused one must leave it.
      app.mPartyScore[i] = 8;
    }
    auto* menu = new PartyGamesMenu(&app);
    Add(menu);
    Run();
    menu->OnItemChosen(c.id);
    Run();
    EXPECT_TRUE(app.mParty);
    if (c.refused) {
      OkayDialog* dialog = Only<OkayDialog>();
      ASSERT_NE(dialog, nullptr);
      EXPECT_STREQ(dialog->mTitle.Text(), "TWO PLAYERS!");
      // The same menu object is still listed beneath the dialog, so the players can be changed and
      // the game chosen again.
      EXPECT_EQ(Only<PartyGamesMenu>(), menu);
      EXPECT_EQ(app.mPartyScore[0], 8);
    } else {
      EXPECT_EQ(Listed<PartyGamesMenu>().size(), 0u);
      EXPECT_EQ(Listed<OkayDialog>().size(), 0u);
      const bool race = std::strcmp(c.id, "2PRACE") == 0;
      EXPECT_EQ(Listed<PartyRaceMenu>().size(), race ? 1u : 0u);
      EXPECT_EQ(Listed<ArenaMenu>().size(), race ? 0u : 1u);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(app.mPartyScore[i], 0);
    }
  }
}

TEST_F(PartyMenusTest, ArenaListRowsAndTheirWayBack) {
  GameApp& app = Started();
  // The flag's index is not the row's number: index 7 opens the row with id "10".
  app.mArenaUnlocked[7] = true;  // arena 11, the Sky arena
  auto* menu = new ArenaMenu(&app);
  Add(menu);
  Run();
  const std::vector<std::string> ids = testing_game::RowIds(*menu);
  EXPECT_EQ(ids, (std::vector<std::string>{"0", "1", "2", "LOCKED DIZZY", "LOCKED TOWER", "LOCKED UP",
                                           "LOCKED EXPERT", "LOCKED ODD", "LOCKED TOOB",
                                           "LOCKED WOBBLY", "10", "LOCKED MASTER", "BACK"}));
  EXPECT_EQ(Row(*menu, "10")->mIcon, nullptr);
  EXPECT_EQ(Row(*menu, "LOCKED MASTER")->mColour.r, 0.65f);

  menu->OnItemChosen("LOCKED WOBBLY");
  Run();
  OkayDialog* dialog = Only<OkayDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->mTitle.Text(), "NOT UNLOCKED!");
  std::string message = dialog->mMessage.Text();
  // Line breaks become spaces, so a phrase is found wherever the dialog wraps it. A pair of break
  // characters would become two spaces and no longer match a single one.
  for (char& ch : message) {
    if (ch == '\n' || ch == '\r') ch = ' ';
  }
  EXPECT_NE(message.find("TO UNLOCK WOBBLY ARENA,"), std::string::npos) << message;
  EXPECT_NE(message.find("IN THE WOBBLY RACE"), std::string::npos) << message;
  // Kill takes effect with the next Run, so the dialog is gone before BACK is chosen.
  dialog->Kill();
  Run();

  menu->OnItemChosen("BACK");
  Run();
  EXPECT_EQ(Listed<ArenaMenu>().size(), 0u);
  EXPECT_EQ(Listed<PartyGamesMenu>().size(), 1u);
}

}  // namespace
