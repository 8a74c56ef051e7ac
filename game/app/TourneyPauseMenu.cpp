/*
 * Turns the rows of the race's pause menu into actions. RESUME is the one that releases the board;
 * OPTIONS replaces this menu with another while the race stays frozen, and ABORT RACE puts a
 * question on top of it.
 */
#include "game/app/TourneyPauseMenu.h"

#include "engine/gui/GadgetManager.h"
#include "game/app/AbortRaceDialog.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/OptionsMenu.h"
#include "game/core/Board.h"

#include <cstring>

namespace {

const Color kResumeColour(0.75f, 1.0f, 0.75f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBackColour(1.0f, 0.75f, 0.75f, 1.0f);

}  // namespace

TourneyPauseMenu::TourneyPauseMenu(GameApp* app) : SimpleMenu(app) {
  mName = "Pause Menu";
  AddItem("RESUME", "RESUME", kResumeColour);
  AddItem("OPTIONS", "OP", kWhite);
  AddSpacer(10);
  AddItem("ABORT RACE", "BACK", kBackColour);
}

void TourneyPauseMenu::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  GadgetManager& gadgets = *mGameApp->mGadgets;
  if (std::strcmp(id, "RESUME") == 0) {
    Kill();
    if (mGameApp->mSession != nullptr && mGameApp->mSession->mBoard != nullptr) {
      mGameApp->mSession->mBoard->mFrozen = false;
    }
  } else if (std::strcmp(id, "OP") == 0) {
    // The board stays frozen behind the options.
    Kill();
    gadgets.AddGadget(new OptionsMenu(mGameApp, "PAUSETOURNEY"));
  } else if (std::strcmp(id, "BACK") == 0) {
    // The dialog is given this menu as its owner, so unlike in the other two cases the menu is not
    // killed here.
    gadgets.AddGadget(new AbortRaceDialog(mGameApp, this));
  }
}
