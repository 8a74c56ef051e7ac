#pragma once
// PartyRaceMenu: the race list of the two-player party race. A race starts
// a party race of it for players 1 and 2 at NORMAL, mirrored or not at
// random each time; PREVIOUS MENU leads back to the party games. The page
// shows the two players' balls with the races won in this series. A party
// race returns here when it ends or is quit from its pause menu.

#include "game/app/PracticeMenu.h"

class GameApp;
class Graphics;

class PartyRaceMenu : public PracticeMenu {
 public:
  // Object name "Time Trial Menu" (the race lists share it), title
  // "CHOOSE A PARTY RACE!".
  explicit PartyRaceMenu(GameApp* app);

  // The race-list page with the party picture and the win counts, then
  // the panel.
  void Draw(Graphics* graphics) override;
  void OnItemChosen(const char* id) override;
};
