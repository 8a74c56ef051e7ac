/*
 * Builds the rows of the front menu and turns the id of a chosen row into the next screen. Four of
 * the choices first end this menu through Leave and then add their screen to the GameApp's gadget
 * manager; EXIT instead lays a modal question over the menu, which stays. The ids are matched by
 * an exact, case-sensitive compare, so the constructor and kRows must spell them alike.
 */
#include "game/app/MainMenu.h"

#include "engine/gui/GadgetManager.h"
#include "game/app/CreditsGadget.h"
#include "game/app/GameApp.h"
#include "game/app/GameMenu.h"
#include "game/app/HighScoreTableGadget.h"
#include "game/app/OptionsMenu.h"
#include "game/app/QuitDialog.h"

#include <cstring>
#include <memory>

namespace {

enum class MainAction { Play, HighScores, Options, Credits, Exit };

struct MainRow {
  const char* id;
  MainAction action;
};

constexpr MainRow kRows[] = {
    {"PLAY", MainAction::Play},       {"HS", MainAction::HighScores},
    {"OP", MainAction::Options},      {"CR", MainAction::Credits},
    {"EXIT", MainAction::Exit},
};

const Color kPlayColour(0.75f, 1.0f, 0.75f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kExitColour(1.0f, 0.75f, 0.75f, 1.0f);

}  // namespace

MainMenu::MainMenu(GameApp* app) : SimpleMenu(app) {
  mName = "Main Menu";
  AddItem("LET'S PLAY!", "PLAY", kPlayColour);
  AddSpacer(10);
  AddItem("HIGH SCORES", "HS", kWhite);
  AddItem("OPTIONS", "OP", kWhite);
  AddItem("CREDITS", "CR", kWhite);
  AddSpacer(10);
  AddItem("EXIT TO DESKTOP", "EXIT", kExitColour);
}

void MainMenu::Leave() {
  Kill();
  // The pointer is cleared only while it still names this menu, so another menu already recorded
  // there is kept.
  if (mGameApp->mMenu == this) mGameApp->mMenu = nullptr;
}

void MainMenu::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  for (const MainRow& row : kRows) {
    if (std::strcmp(id, row.id) != 0) continue;
    // Taken from the GameApp rather than from this menu, so the cases below can go on using it
    // after Leave.
    GadgetManager& gadgets = *mGameApp->mGadgets;
    switch (row.action) {
      case MainAction::Exit: {
        // The question stands over this menu, which stays.
        auto dialog = std::make_unique<QuitDialog>(mGameApp);
        // release() empties the unique_ptr, so the raw pointer is kept beforehand to name the
        // modal gadget.
        QuitDialog* shown = dialog.get();
        gadgets.AddGadget(dialog.release());
        gadgets.mModalGadget = shown;
        break;
      }
      case MainAction::Play: {
        Leave();
        auto menu = std::make_unique<GameMenu>(mGameApp);
        GameMenu* shown = menu.get();
        gadgets.AddGadget(menu.release());
        gadgets.mModalGadget = shown;
        break;
      }
      case MainAction::Options:
        Leave();
        gadgets.AddGadget(new OptionsMenu(mGameApp, "MAIN"));
        break;
      case MainAction::Credits:
        Leave();
        gadgets.AddGadget(new CreditsGadget(mGameApp));
        break;
      case MainAction::HighScores:
        Leave();
        gadgets.AddGadget(new HighScoreTableGadget(mGameApp, false));
        break;
    }
  }
}
