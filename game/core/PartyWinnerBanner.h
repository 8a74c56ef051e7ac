#pragma once
// PartyWinnerBanner: the blue band with the winner's picture at the end of
// a party race (and for each player of a two-player tournament race). When
// its frame reaches 500 it ends the race for players 1 and 2; a press once
// it is in place runs it eleven times faster.

#include "game/core/Overlay.h"

class PartyWinnerBanner : public Overlay {
 public:
  static constexpr int32_t kFastSteps = 11;

  PartyWinnerBanner(Board* board, PlayerSlot* player);
  ~PartyWinnerBanner() override;

  void Update() override;
  void Draw(Graphics* graphics) override;

  float mSlide = 800.0f;  // the band's slide
  bool mFast = false;     // eleven steps per update
};
