/*
 * Maps the three row ids to leaving the pause: each branch kills this menu first, then unfreezes
 * the board, opens the options or returns to the race list.
 */
#include "game/app/RumblePauseMenu.h"

#include "engine/gui/GadgetManager.h"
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

RumblePauseMenu::RumblePauseMenu(GameApp* app) : SimpleMenu(app) {
  mName = "Pause Rumble Menu";
  AddItem("RESUME", "RESUME", kResumeColour);
  AddItem("OPTIONS", "OP", kWhite);
  AddSpacer(10);
  AddItem("QUIT THIS FIGHT", "BACK", kBackColour);
}

void RumblePauseMenu::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  if (std::strcmp(id, "RESUME") == 0) {
    Kill();
    GameSession* session = mGameApp->mSession;
    // RESUME is the one choice that clears mFrozen here. Session and board are both checked, so
    // without either the menu just closes.
    if (session != nullptr && session->mBoard != nullptr) session->mBoard->mFrozen = false;
  } else if (std::strcmp(id, "OP") == 0) {
    // The board stays frozen behind the options.
    Kill();
    mGameApp->mGadgets->AddGadget(new OptionsMenu(mGameApp, "PAUSERR"));
  } else if (std::strcmp(id, "BACK") == 0) {
    Kill();
    mGameApp->ReturnToRaceList();
  }
}
