#pragma once
// SingleRacePauseMenu: the pause menu of a time trial or a party race (see
// RacePauseMenu); RESTART RACE starts the race afresh, never mirrored.
//
// Board::OpenPauseMenu creates it and adds it to the gadget manager.

#include "game/app/RacePauseMenu.h"

class GameApp;

class SingleRacePauseMenu : public RacePauseMenu {
 public:
  // Object name "Pause Menu".
  explicit SingleRacePauseMenu(GameApp* app);

 protected:
  void Restart(int32_t race) override;
};
