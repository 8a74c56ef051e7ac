/*
 * Builds the menu of game kinds and routes a chosen row to the screen it leads to. The constructor
 * gives each row a string id, and OnItemChosen looks that id up in a table to get an action. Both
 * tournament rows go through TournamentRoad, which stores the mirror choice in the app and then
 * opens either the difficulty menu or a question about the saved tournament. That question is
 * built with this menu as its owner, so the menu stays open until OnDialogClosed acts on the
 * answer.
 */
#include "game/app/GameMenu.h"

#include "engine/gui/GadgetManager.h"
#include "game/app/ContinueTourneyDialog.h"
#include "game/app/DifficultyMenu.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/MainMenu.h"
#include "game/app/OkayDialog.h"
#include "game/app/PartyGamesMenu.h"
#include "game/app/TimeTrialMenu.h"

#include <cstring>
#include <memory>

namespace {

enum class GameAction { Tournament, TimeTrials, MirrorTournament, Locked, Party, Back };

struct GameRow {
  const char* id;
  GameAction action;
};

// The ids must match the strings given to AddItem in the constructor; an id with no entry here
// starts nothing. Each id appears once, so the order of the entries does not matter.
constexpr GameRow kRows[] = {
    {"BACK", GameAction::Back},           {"LOCKED", GameAction::Locked},
    {"1PT", GameAction::Tournament},      {"1PMT", GameAction::MirrorTournament},
    {"1PTT", GameAction::TimeTrials},     {"PARTY", GameAction::Party},
};

constexpr const char* kLockedTitle = "NOT UNLOCKED!";
constexpr const char* kLockedMessage =
    "THE MIRROR TOURNAMENT ISN'T UNLOCKED YET!  TO UNLOCK THE MIRROR TOURNAMENT, YOU NEED TO "
    "WIN A TOURNAMENT AT NORMAL OR FRENZIED DIFFICULTY!";
constexpr int32_t kMessageWrap = 600;

const Color kGameColour(0.75f, 1.0f, 0.75f, 1.0f);
const Color kLockedColour(0.65f, 0.65f, 0.65f, 1.0f);
const Color kPartyColour(1.0f, 1.0f, 0.75f, 1.0f);
const Color kBackColour(1.0f, 0.75f, 0.75f, 1.0f);

}  // namespace

GameMenu::GameMenu(GameApp* app) : SimpleMenu(app) {
  mName = "Game Menu";
  mTitle = "CHOOSE A GAME!";
  AddItem("TOURNAMENT", "1PT", kGameColour);
  AddItem("TIME TRIALS", "1PTT", kGameColour);
  if (app->mMirrorUnlocked) {
    AddItem("MIRROR TOURNAMENT", "1PMT", kGameColour);
  } else {
    // The lock lives in the row's id: "LOCKED" maps to the message, while "1PMT" maps to the
    // mirror road. It is decided once, when the menu is built.
    AddItem("MIRROR TOURNAMENT", "LOCKED", kLockedColour, app->mLock);
  }
  AddSpacer(10);
  AddItem("PARTY GAMES", "PARTY", kPartyColour);
  AddItem("PREVIOUS", "BACK", kBackColour);
}

void GameMenu::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  // Cleared before any row is handled, so a party choice made earlier does not carry over into the
  // next game.
  mGameApp->mParty = false;
  GadgetManager& gadgets = *mGameApp->mGadgets;
  for (const GameRow& row : kRows) {
    if (std::strcmp(id, row.id) != 0) continue;
    switch (row.action) {
      case GameAction::Back: {
        Kill();
        auto menu = std::make_unique<MainMenu>(mGameApp);
        // The plain pointer is taken before release() empties the unique_ptr, because both the app
        // and the manager's modal slot still need it.
        MainMenu* shown = menu.get();
        mGameApp->mMenu = shown;
        gadgets.AddGadget(menu.release());
        gadgets.mModalGadget = shown;
        break;
      }
      case GameAction::Locked:
        // The message stands over this menu, which stays on its row.
        gadgets.AddGadget(new OkayDialog(mGameApp, kLockedTitle, kLockedMessage, kMessageWrap));
        break;
      case GameAction::Tournament: TournamentRoad(false); break;
      case GameAction::MirrorTournament: TournamentRoad(true); break;
      case GameAction::TimeTrials:
        Kill();
        gadgets.AddGadget(new TimeTrialMenu(mGameApp));
        return;
      case GameAction::Party:
        Kill();
        gadgets.AddGadget(new PartyGamesMenu(mGameApp));
        return;
    }
  }
}

void GameMenu::TournamentRoad(bool mirror) {
  PlayerSlot& player1 = mGameApp->mPlayerSlots[0];
  player1.mActive = true;
  player1.mOff = false;
  // Set before the question is asked, so that answering "NO" leads to a difficulty menu with the
  // choice already in place. A continued save replaces it with its own flag.
  mGameApp->mMirror = mirror;
  GadgetManager& gadgets = *mGameApp->mGadgets;
  // Only a file that would load as a saved tournament is offered; anything
  // else under that name is no tournament to continue, and a new one
  // overwrites it.
  if (GameSession::HasSavedTournament(GameSession::kSaveFile)) {
    // There is no Kill() on this path: the dialog holds a pointer to this menu and needs it for
    // the answer.
    gadgets.AddGadget(new ContinueTourneyDialog(mGameApp, this));
    return;
  }
  Kill();
  gadgets.AddGadget(new DifficultyMenu(mGameApp));
}

void GameMenu::OnDialogClosed(const char* answer) {
  if (answer != nullptr && std::strcmp(answer, "NO") == 0) {
    mGameApp->mGadgets->AddGadget(new DifficultyMenu(mGameApp));
    Kill();
    return;
  }
  // Continuing the saved tournament brings back its own mirror flag and
  // difficulty and opens its standings.
  if (answer != nullptr && std::strcmp(answer, "YES") == 0) {
    Kill();
    mGameApp->ContinueTournament();
  }
}
