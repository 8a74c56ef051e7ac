#pragma once
// TimeTrialMenu: the race list of the time trials. Each open row shows the
// awards won on its race (bronze, silver, gold, weasel, always in that
// order); a race starts a time trial of it, unmirrored, for player 1;
// PREVIOUS MENU leads to a new game menu. A time trial returns here when it
// ends or is quit from its pause menu.

#include "game/app/PracticeMenu.h"

class GameApp;
class Graphics;

class TimeTrialMenu : public PracticeMenu {
 public:
  // Object name "Time Trial Menu", title "CHOOSE A TIME TRIAL RACE!".
  explicit TimeTrialMenu(GameApp* app);

  // The race-list page with the time-trial pictures, then the panel.
  void Draw(Graphics* graphics) override;
  void OnItemChosen(const char* id) override;
};
