#pragma once
// HighScoreTableGadget: the page that shows the five places of the GameApp's
// high-score table under "RADICAL RODENT ROLLERS!" on a purple veil between
// two yellow bands, the rows sliding in from alternate sides, with one menu
// row "DONE". Opened from the main menu, DONE leads to a new main menu;
// opened from a tournament (after a time-out, the winner screen or the name
// entry), DONE leads back to the tournament's standings.
//
// A SimpleMenu: create it with new and add it to the gadget manager; it
// kills itself when DONE is chosen and is never reused.

#include "game/app/SimpleMenu.h"

#include <cstdint>

class GameApp;
class Graphics;

class HighScoreTableGadget : public SimpleMenu {
 public:
  static constexpr int32_t kPlaces = 5;  // rows of the table shown

  // The DONE row has the id "BACK2TOURNAMENT" (yellowish) from a tournament,
  // "BACK" (pinkish) from the main menu.
  HighScoreTableGadget(GameApp* app, bool fromTournament);
  ~HighScoreTableGadget() override = default;

  // The menu's update, then one step of the veil, the bands and the rows.
  void Update() override;
  void Draw(Graphics* graphics) override;
  void OnItemChosen(const char* id) override;

  float mVeil = 0.0f;     // alpha of the purple backdrop, 0..0.75
  float mBandPos = 0.0f;  // 0..100: places the two bands and the heading
  float mRowSlide[kPlaces] = {1800.0f, 2000.0f, 2200.0f, 2400.0f, 2600.0f};  // logical pixels off place
};
