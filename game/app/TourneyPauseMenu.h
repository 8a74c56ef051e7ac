#pragma once
// TourneyPauseMenu: the pause menu of a tournament race, over the frozen
// board. RESUME unfreezes the race; OPTIONS opens the options menu, whose
// BACK brings a new pause menu of this kind; ABORT RACE asks first (an
// AbortRaceDialog owned by this menu), and its YES takes the player back to
// the standings with the race undone.
//
// Board::OpenPauseMenu creates it and adds it to the gadget manager.

#include "game/app/SimpleMenu.h"

class GameApp;

class TourneyPauseMenu : public SimpleMenu {
 public:
  // Object name "Pause Menu".
  explicit TourneyPauseMenu(GameApp* app);

  void OnItemChosen(const char* id) override;
};
