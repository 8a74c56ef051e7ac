#pragma once
// PracticePauseMenu: the pause menu of a practice run (see RacePauseMenu);
// RESTART RACE starts a fresh practice run of the same race, and QUIT THIS
// RACE shows the title with the practice list.
//
// Board::OpenPauseMenu creates it and adds it to the gadget manager.

#include "game/app/RacePauseMenu.h"

class GameApp;

class PracticePauseMenu : public RacePauseMenu {
 public:
  // Object name "Pause Menu".
  explicit PracticePauseMenu(GameApp* app);

 protected:
  void Restart(int32_t race) override;
};
