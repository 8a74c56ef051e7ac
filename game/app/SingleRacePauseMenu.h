#pragma once
// SingleRacePauseMenu: the pause menu of a time trial or a party race, over
// the frozen board. RESUME unfreezes the race; RESTART RACE starts the same
// race afresh (never mirrored); OPTIONS opens the options menu, whose BACK
// brings a new pause menu of this kind; QUIT THIS RACE ends the game and
// shows the title with the list the race was chosen from.
//
// Board::OpenPauseMenu creates it and adds it to the gadget manager.

#include "game/app/SimpleMenu.h"

class GameApp;

class SingleRacePauseMenu : public SimpleMenu {
 public:
  // Object name "Pause Menu".
  explicit SingleRacePauseMenu(GameApp* app);

  void OnItemChosen(const char* id) override;
};
