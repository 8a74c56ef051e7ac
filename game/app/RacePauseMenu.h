#pragma once
// RacePauseMenu: the pause menu of a race played on its own (a time trial,
// a party race or a practice run), over the frozen board. RESUME unfreezes
// the race; RESTART RACE starts the same race afresh, as each kind starts
// it; OPTIONS opens the options menu, whose BACK brings a new pause menu of
// the same kind; QUIT THIS RACE ends the game and shows the title with the
// list the race was chosen from.

#include "game/app/SimpleMenu.h"

#include <cstdint>

class GameApp;

class RacePauseMenu : public SimpleMenu {
 public:
  void OnItemChosen(const char* id) override;

 protected:
  // Object name "Pause Menu"; the options menu is opened with `optionsCaller`
  // as its caller id, which brings this kind back.
  RacePauseMenu(GameApp* app, const char* optionsCaller);

  // Starts race `race` (0-based) afresh.
  virtual void Restart(int32_t race) = 0;

 private:
  const char* mOptionsCaller;  // a literal
};
