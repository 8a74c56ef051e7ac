#pragma once
// RumbleRoundBanner: the band that closes a round of the arena fight. The
// arena board sets its duration, slide, white flash and winner; when its
// frame reaches the duration every player's race is over. Its going adds 4
// to the winner's party tally.

#include "game/core/Overlay.h"

#include <cstdint>

class RumbleRoundBanner : public Overlay {
 public:
  static constexpr int32_t kFastSteps = 11;

  RumbleRoundBanner(Board* board, PlayerSlot* player);
  // The winner's tally rises by 4.
  ~RumbleRoundBanner() override;

  void Update() override;
  void Draw(Graphics* graphics) override;

  float mSlide = 800.0f;     // the band's slide (set by the arena board)
  float mFlash = 0.0f;       // white flash alpha (set by the arena board)
  bool mHoldFlash = false;   // the flash stays while set
  bool mFast = false;        // eleven steps per update
  int32_t mWinner = 0;       // the winner's player index
};
