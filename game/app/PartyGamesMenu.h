#pragma once
// PartyGamesMenu: the menu the games of several players start from: the
// two-player party race and the arena fight of one to four players. Its
// four player rows choose what each player plays with: player 1 one of the
// four controller slots, players 2 to 4 also the computer or nobody. The
// choices are the GameApp's controller choices, kept with the settings.
//
// Each choice of a player row steps that player on to its next choice (a
// slot that is not connected is passed over); the selection stays on the
// row, so repeated confirms keep stepping. Starting either game clears the
// win tallies of the series before it; the party race needs a human
// player 2, the arena fight at least one more player, and both refuse with
// a message otherwise.
//
// Created with new and handed to GadgetManager::AddGadget, like every menu.

#include "game/app/SimpleMenu.h"

#include <cstdint>

class GameApp;

class PartyGamesMenu : public SimpleMenu {
 public:
  // Object name "MP Menu", title "PARTY GAMES!"; the player rows show their
  // choices from the start.
  explicit PartyGamesMenu(GameApp* app);

  // Every choice first marks the game as a party game.
  void OnItemChosen(const char* id) override;

  // The choice after `choice` for player 0..3, passing over controller
  // slots whose device is not connected.
  int32_t NextChoice(int32_t player, int32_t choice) const;

  // What every party game starts with, the race as the fight: players 1
  // and 2 take part, the game is a party game, at NORMAL.
  static void PrepareParty(GameApp& app);

 private:
  // The display name of a controller slot ("Not Connected" for none).
  const char* SlotName(int32_t slot) const;
  // The player's row text, then every player row's colour.
  void RefreshPlayer(int32_t player);
  void RefreshColours();
};
