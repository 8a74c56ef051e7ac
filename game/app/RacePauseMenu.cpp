/*
 * Offers resume, restart, options and quit for the race in play, and leaves the restart itself to
 * the derived menu's Restart. Each known row closes the menu first, but only resume and restart
 * clear the board's mFrozen flag. The session and its board are looked up when a row is chosen,
 * and either may be null.
 */
#include "game/app/RacePauseMenu.h"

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

RacePauseMenu::RacePauseMenu(GameApp* app, const char* optionsCaller)
    : SimpleMenu(app), mOptionsCaller(optionsCaller) {
  mName = "Pause Menu";
  AddItem("RESUME", "RESUME", kResumeColour);
  AddItem("RESTART RACE", "RESTART", kResumeColour);
  AddItem("OPTIONS", "OP", kWhite);
  AddSpacer(10);
  AddItem("QUIT THIS RACE", "BACK", kBackColour);
}

void RacePauseMenu::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  GameSession* session = mGameApp->mSession;
  Board* board = session != nullptr ? session->mBoard : nullptr;
  if (std::strcmp(id, "RESUME") == 0) {
    Kill();
    if (board != nullptr) board->mFrozen = false;
  } else if (std::strcmp(id, "RESTART") == 0) {
    Kill();
    if (board != nullptr) board->mFrozen = false;
    // The session counts races from 1 while Restart takes an index from 0, so race 4 is passed as
    // 3.
    if (session != nullptr) Restart(session->mRaceNumber - 1);
  } else if (std::strcmp(id, "OP") == 0) {
    // The board stays frozen behind the options.
    Kill();
    mGameApp->mGadgets->AddGadget(new OptionsMenu(mGameApp, mOptionsCaller));
  } else if (std::strcmp(id, "BACK") == 0) {
    Kill();
    mGameApp->ReturnToRaceList();
  }
}
