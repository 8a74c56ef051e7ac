/*
 * Counts to frame 500 behind a band that slides in over the first 40 steps, then puts the first
 * two player slots in finish state 5.
 */
#include "game/core/PartyWinnerBanner.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "game/app/GameApp.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Board.h"

#include <algorithm>

namespace {

constexpr int32_t kDuration = 500;

}  // namespace

PartyWinnerBanner::PartyWinnerBanner(Board* board, PlayerSlot* player) : Overlay(board, player) {
  mDuration = kDuration;
}

PartyWinnerBanner::~PartyWinnerBanner() = default;

void PartyWinnerBanner::Update() {
  // The slide test comes first, so a press while the band still moves is not even asked for.
  if (mSlide == 0.0f && AnyPress()) mFast = true;
  const int32_t steps = mFast ? kFastSteps : 1;
  for (int32_t i = 0; i < steps; ++i) {
    Overlay::Update();
    mSlide = std::max(mSlide - 20.0f, 0.0f);
    // With a press at frame 40, the 42nd fast update reaches 500 on its ninth step and the return
    // drops the other two.
    if (mFrame >= mDuration && mGameApp != nullptr) {
      mGameApp->mPlayerSlots[0].mFinishState = 5;
      mGameApp->mPlayerSlots[1].mFinishState = 5;
      return;
    }
  }
}

void PartyWinnerBanner::Draw(Graphics* graphics) {
  if (mGameApp == nullptr || graphics == nullptr) return;
  graphics->FillColorRect(mSlide, 259, 800, 65, Color(0.0f, 0.0f, 1.0f, 0.75f));
  if (Sprite* winner = mGameApp->mWinner2p) {
    // The band comes in from the right, the picture from the left.
    const float x = mGameApp->mPlayerSlots[0].mWon ? 200.0f : 600.0f;
    winner->DrawCentered(x - mSlide, 290, kOverlayWhite);
  }
}
