#pragma once
// MainMenu: the first menu of the front end, over the title backdrop: play,
// high scores, options, credits and the way out. GameApp::ShowMainMenu
// builds it after loading and after a game, and a menu that leads back here
// builds a new one.

#include "game/app/SimpleMenu.h"

class GameApp;

class MainMenu : public SimpleMenu {
 public:
  // Object name "Main Menu", no title; the rows LET'S PLAY!, HIGH SCORES,
  // OPTIONS, CREDITS and EXIT TO DESKTOP.
  explicit MainMenu(GameApp* app);

  void OnItemChosen(const char* id) override;

 private:
  // Kills this menu, and forgets it as the GameApp's current menu.
  void Leave();
};
