#pragma once
// GameMenu: picks the kind of game: a tournament, time trials, the mirror
// tournament (a grey padlocked row until it is won open) or the party
// games. Its tournament rows ask to continue a saved tournament when there
// is one, else they lead to the difficulty choice.

#include "game/app/SimpleMenu.h"

class GameApp;

class GameMenu : public SimpleMenu {
 public:
  // Object name "Game Menu", title "CHOOSE A GAME!".
  explicit GameMenu(GameApp* app);

  void OnItemChosen(const char* id) override;
  // The continue question's answer: "NO" (the saved file is already gone)
  // leads to the difficulty choice, anything else continues the saved
  // tournament; the menu ends either way.
  void OnDialogClosed(const char* answer) override;

 private:
  // Player 1 in, the mirror flag as chosen, then the continue question or
  // the difficulty choice.
  void TournamentRoad(bool mirror);
};
