/*
 * Runs a menu whose rows either start one of two party games or step a player's controller choice,
 * and keeps the row texts and colours in line with those choices. The constructor adds the rows
 * under fixed ids, then RefreshPlayer writes the current choices into them. OnItemChosen finds a
 * chosen id in kRows; a player row goes through NextChoice, RefreshPlayer and RefreshColours. The
 * choices sit in the GameApp's mControllerChoice, so they outlive the menu.
 */
#include "game/app/PartyGamesMenu.h"

#include "engine/graphics/Font.h"
#include "engine/gui/GadgetManager.h"
#include "engine/input/PlayerController.h"
#include "engine/util/Format.h"
#include "engine/util/SameText.h"
#include "game/app/ArenaMenu.h"
#include "game/app/GameApp.h"
#include "game/app/GameMenu.h"
#include "game/app/OkayDialog.h"
#include "game/app/PartyRaceMenu.h"

#include <algorithm>
#include <cstring>

namespace {

enum class PartyAction { Race, Rumble, Player, Back };

struct PartyRow {
  const char* id;
  PartyAction action;
  int32_t player;  // for the player rows
};

// The ids must match those given to AddItem in the constructor: a row without an entry here does
// nothing when chosen.
constexpr PartyRow kRows[] = {
    {"2PRACE", PartyAction::Race, 0},   {"RUMBLE", PartyAction::Rumble, 0},
    {"CONTROL1", PartyAction::Player, 0}, {"CONTROL2", PartyAction::Player, 1},
    {"CONTROL3", PartyAction::Player, 2}, {"CONTROL4", PartyAction::Player, 3},
    {"BACK", PartyAction::Back, 0},
};

const char* const kPlayerIds[kPlayerCount] = {"CONTROL1", "CONTROL2", "CONTROL3", "CONTROL4"};
constexpr const char* kTwoPlayersTitle = "TWO PLAYERS!";
constexpr const char* kRaceRefusal = "THE PARTY RACE REQUIRES THAT PLAYER 1 AND PLAYER 2 BE HUMAN PLAYERS!";
constexpr const char* kRumbleRefusal =
    "THE RODENT RUMBLE REQUIRES AT LEAST TWO HUMAN OR COMPUTER PLAYERS!";
constexpr int32_t kRaceRefusalWrap = 600;
constexpr int32_t kRumbleRefusalWrap = 400;
constexpr int32_t kSlotNamePadding = 20;
constexpr const char* kNotConnected = "NOT CONNECTED";

const Color kGameColour(0.75f, 1.0f, 0.75f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBackColour(1.0f, 0.75f, 0.75f, 1.0f);
const Color kComputerColour(0.5f, 1.0f, 0.5f, 1.0f);
const Color kOffColour(0.5f, 1.0f, 1.0f, 1.0f);
const Color kSharedColour(1.0f, 0.0f, 0.0f, 1.0f);

// Guards every index into mControllers, since a stored choice can also be 99 or 100.
bool IsSlot(int32_t choice) { return choice >= 0 && choice < kControllerSlotCount; }

}  // namespace

PartyGamesMenu::PartyGamesMenu(GameApp* app) : SimpleMenu(app) {
  mName = "MP Menu";
  mTitle = "PARTY GAMES!";
  mSmallFont = app->mFont16;
  if (mSmallFont != nullptr) {
    for (int32_t slot = 0; slot < kControllerSlotCount; ++slot) {
      // Measures every slot's name, not only the chosen ones, so the minimum width holds while the
      // rows step through their choices.
      mMinWidth = std::max(mMinWidth, mSmallFont->GetWidth("CONTROLLER 2:") +
                                          mSmallFont->GetWidth(SlotName(slot)) + kSlotNamePadding);
    }
  }
  AddItem("PARTY RACE (2P ONLY)", "2PRACE", kGameColour);
  AddItem("RODENT RUMBLE (1-4P)", "RUMBLE", kGameColour);
  AddSpacer(10);
  AddSmallItem("CONTROLLER 1:", "CONTROL1", kWhite);
  AddSmallItem("CONTROLLER 2:", "CONTROL2", kWhite);
  AddSmallItem("CONTROLLER 3:", "CONTROL3", kWhite);
  AddSmallItem("CONTROLLER 4:", "CONTROL4", kWhite);
  AddSpacer(10);
  AddItem("PREVIOUS MENU", "BACK", kBackColour);
  // Has to follow the AddItem calls, because the rows are found by id; it replaces the "CONTROLLER
  // n:" texts.
  for (int32_t player = 0; player < kPlayerCount; ++player) RefreshPlayer(player);
}

const char* PartyGamesMenu::SlotName(int32_t slot) const {
  const PlayerController* controller = IsSlot(slot) ? mGameApp->mControllers[slot] : nullptr;
  // NextChoice recognises a slot to pass over by this text, so it must stay the same words as
  // kNotConnected.
  return controller != nullptr && controller->mName != nullptr ? controller->mName : "Not Connected";
}

// Player 1 cycles through the slots 0..3; players 2 to 4 through 0..3, the
// computer (99) and off (100). A slot whose device is missing is passed
// over: player 1 falls back to the keyboard, the others to the computer.
// A stored choice outside these (only the harness sets one) steps on as
// the nearest of them would.
void PartyGamesMenu::PrepareParty(GameApp& app) {
  // Players 3 and 4 are left as they are.
  for (int32_t i = 0; i < 2; ++i) {
    app.mPlayerSlots[i].mActive = true;
    app.mPlayerSlots[i].mOff = false;
  }
  app.mParty = true;
  app.mDifficulty = static_cast<int32_t>(Difficulty::Normal);
}

// Works out the next choice without storing it; OnItemChosen writes the result back.
int32_t PartyGamesMenu::NextChoice(int32_t player, int32_t choice) const {
  if (player == 0) {
    int32_t next = choice + 1;
    if (!IsSlot(next)) next = 0;
    // Slot 0 is not tested itself, so player 1 gets a slot number whatever is connected and never
    // reaches 99 or 100.
    if (SameText(SlotName(next), kNotConnected)) next = 0;
    return next;
  }
  int32_t next = choice + 1;
  // Jumps the gap between the slots and the special values: 3 gives 4, which becomes 99; 99 gives
  // 100; 100 gives 101, which the next line wraps to 0.
  if (next >= kControllerSlotCount && next < kChoiceComputer) next = kChoiceComputer;
  if (next > kChoiceOff || next < 0) next = 0;
  // Comes after the wrap, so slot 0 is tested too. A missing slot leads straight to the computer,
  // without trying the slots above it.
  if (next < kChoiceComputer && SameText(SlotName(next), kNotConnected)) next = kChoiceComputer;
  return next;
}

void PartyGamesMenu::RefreshPlayer(int32_t player) {
  const int32_t choice = mGameApp->mControllerChoice[player];
  const int32_t number = player + 1;
  if (player > 0 && choice == kChoiceComputer) {
    SetItemText(Format("PLAYER %d: COMPUTER", number), kPlayerIds[player]);
  } else if (player > 0 && choice == kChoiceOff) {
    SetItemText(Format("PLAYER %d: OFF", number), kPlayerIds[player]);
  } else {
    SetItemText(Format("PLAYER %d: %s", number, SlotName(choice)), kPlayerIds[player]);
  }
  // All rows are recoloured, because one player's step can create or end a clash with another row.
  RefreshColours();
}

// Slot numbers held by two or more players turn red; computer and off may repeat freely. Choices
// 0, 0, 99, 99 give two red rows and two in the computer colour.
void PartyGamesMenu::RefreshColours() {
  const int32_t* choices = mGameApp->mControllerChoice;
  for (int32_t player = 0; player < kPlayerCount; ++player) {
    const int32_t choice = choices[player];
    Color colour = kWhite;
    if (choice == kChoiceComputer) {
      colour = kComputerColour;
    } else if (choice == kChoiceOff) {
      colour = kOffColour;
    } else {
      for (int32_t other = 0; other < kPlayerCount; ++other) {
        if (other != player && choices[other] == choice) colour = kSharedColour;
      }
    }
    SetItemColour(colour, kPlayerIds[player]);
  }
}

void PartyGamesMenu::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  mGameApp->mParty = true;
  GadgetManager& gadgets = *mGameApp->mGadgets;
  int32_t* choices = mGameApp->mControllerChoice;
  for (const PartyRow& row : kRows) {
    if (std::strcmp(id, row.id) != 0) continue;
    switch (row.action) {
      case PartyAction::Player:
        choices[row.player] = NextChoice(row.player, choices[row.player]);
        RefreshPlayer(row.player);
        return;
      case PartyAction::Race:
        // Catches both computer (99) and off (100). Player 1 needs no test here, as NextChoice
        // keeps that player on the slots.
        if (choices[1] >= kChoiceComputer) {
          gadgets.AddGadget(new OkayDialog(mGameApp, kTwoPlayersTitle, kRaceRefusal, kRaceRefusalWrap));
          return;
        }
        // The lines below still read mGameApp, so they rely on Kill not destroying the menu at
        // once.
        Kill();
        std::fill(std::begin(mGameApp->mPartyScore), std::end(mGameApp->mPartyScore), 0);
        gadgets.AddGadget(new PartyRaceMenu(mGameApp));
        return;
      case PartyAction::Rumble:
        // Computer players count, so only three OFF rows refuse: 100, 99, 100 for players 2 to 4
        // starts the game.
        if (choices[1] == kChoiceOff && choices[2] == kChoiceOff && choices[3] == kChoiceOff) {
          gadgets.AddGadget(new OkayDialog(mGameApp, kTwoPlayersTitle, kRumbleRefusal, kRumbleRefusalWrap));
          return;
        }
        Kill();
        std::fill(std::begin(mGameApp->mPartyScore), std::end(mGameApp->mPartyScore), 0);
        gadgets.AddGadget(new ArenaMenu(mGameApp));
        return;
      case PartyAction::Back:
        Kill();
        gadgets.AddGadget(new GameMenu(mGameApp));
        return;
    }
  }
}
