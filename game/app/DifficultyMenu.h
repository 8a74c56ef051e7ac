#pragma once
// DifficultyMenu: the three tournament difficulties on a full-screen page
// that describes them (the mirror picture shows when the mirror tournament
// was chosen). A difficulty starts the tournament; PREVIOUS goes back to a
// new game menu.

#include "game/app/SimpleMenu.h"

class GameApp;
class Graphics;

class DifficultyMenu : public SimpleMenu {
 public:
  // Object name "Simple Menu" (the base's), title "CHOOSE A DIFFICULTY!".
  explicit DifficultyMenu(GameApp* app);

  // The description page, then the menu panel.
  void Draw(Graphics* graphics) override;
  void OnItemChosen(const char* id) override;
};
