#pragma once
// RumblePauseMenu: the pause menu of an arena fight, over the frozen board.
// RESUME unfreezes the fight; OPTIONS opens the options menu, whose BACK
// brings a new pause menu of this kind; QUIT THIS FIGHT ends the game and
// shows the title with the arena list.
//
// Board::OpenPauseMenu creates it and adds it to the gadget manager.

#include "game/app/SimpleMenu.h"

class GameApp;

class RumblePauseMenu : public SimpleMenu {
 public:
  // Object name "Pause Rumble Menu".
  explicit RumblePauseMenu(GameApp* app);

  void OnItemChosen(const char* id) override;
};
