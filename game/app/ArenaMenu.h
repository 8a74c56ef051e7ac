#pragma once
// ArenaMenu: the list of the twelve arenas for the arena fight. Arenas 1 to
// 3 are always open; arenas 4 to 12 are offered once found (their secret
// unlock spot in a NORMAL or FRENZIED tournament race) and otherwise stand
// as grey rows with the padlock whose choice explains how to open them. An
// open row has the arena index ("0" .. "11") as its id; "PREVIOUS MENU"
// ("BACK") leads back to the party games. The page shows every taking-part
// player's ball with the rounds won in this series. A fight returns here
// when it ends or is quit from its pause menu.
//
// Created with new and handed to GadgetManager::AddGadget, like every menu.

#include "game/app/SimpleMenu.h"

#include <cstdint>

class GameApp;
class Graphics;

class ArenaMenu : public SimpleMenu {
 public:
  static constexpr int32_t kArenaRowCount = 12;

  // The arena rows; object name "Simple Menu", no title.
  explicit ArenaMenu(GameApp* app);

  // The list page, the arena picture and the players' win counts, then
  // the panel.
  void Draw(Graphics* graphics) override;
  // A locked row explains itself; BACK opens the party games; an arena
  // index starts a fight there for every taking-part player, at NORMAL.
  void OnItemChosen(const char* id) override;
};
