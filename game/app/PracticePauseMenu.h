#pragma once
// PracticePauseMenu: the pause menu of a practice run, over the frozen
// board, with the rows of the single-race pause menu. RESUME unfreezes the
// run; RESTART RACE starts a fresh practice run of the same race; OPTIONS
// opens the options menu, whose BACK brings a new pause menu of this kind;
// QUIT THIS RACE ends the game and shows the title with the practice list.
//
// Board::OpenPauseMenu creates it and adds it to the gadget manager.

#include "game/app/SimpleMenu.h"

class GameApp;

class PracticePauseMenu : public SimpleMenu {
 public:
  // Object name "Pause Menu".
  explicit PracticePauseMenu(GameApp* app);

  void OnItemChosen(const char* id) override;
};
