/*
 * Slides a coloured band and two winner pictures into place, fades a white flash, and ends the
 * round for all player slots once the frame count reaches the duration. Update drives the motion
 * and Draw only reads it. The score is paid in the destructor, so it depends on the banner being
 * destroyed.
 */
#include "game/core/RumbleRoundBanner.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "game/app/GameApp.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Board.h"

#include <algorithm>

namespace {

constexpr int32_t kTallyPerWin = 4;

Color WinnerColor(int32_t index) {
  switch (index) {
    case 1: return Color(0.0f, 0.5f, 1.0f, 1.0f);
    case 2: return Color(1.0f, 0.25f, 0.25f, 1.0f);
    case 3: return Color(1.0f, 1.0f, 0.0f, 1.0f);
    default: return Color(1.0f, 1.0f, 1.0f, 1.0f);
  }
}

}  // namespace

RumbleRoundBanner::RumbleRoundBanner(Board* board, PlayerSlot* player) : Overlay(board, player) {}

RumbleRoundBanner::~RumbleRoundBanner() {
  // The range check keeps an unset or odd winner index from writing outside the party scores.
  if (mGameApp != nullptr && mWinner >= 0 && mWinner < kPlayerCount) {
    mGameApp->mPartyScore[mWinner] += kTallyPerWin;
  }
}

void RumbleRoundBanner::Update() {
  // A press counts only once the band has fully arrived, and fast mode then stays on.
  if (mSlide == 0.0f && AnyPress()) mFast = true;
  // The fade sits outside the step loop, so fast mode does not shorten it; a full flash lasts
  // about 40 updates.
  if (!mHoldFlash) mFlash = std::max(mFlash - 0.025f, 0.0f);
  const int32_t steps = mFast ? kFastSteps : 1;
  for (int32_t i = 0; i < steps; ++i) {
    Overlay::Update();
    mSlide = std::max(mSlide - 20.0f, 0.0f);
    if (mFrame >= mDuration && mGameApp != nullptr) {
      for (PlayerSlot& slot : mGameApp->mPlayerSlots) {
        slot.mFinished = true;
        slot.mFinishState = 5;
      }
      // Leaves at once so the remaining fast steps do not run past the end.
      return;
    }
  }
}

void RumbleRoundBanner::Draw(Graphics* graphics) {
  if (mGameApp == nullptr || graphics == nullptr) return;
  graphics->FillColorRect(mSlide, 259, 800, 65, Color(0.0f, 0.0f, 1.0f, 0.75f));
  if (Sprite* picture = mGameApp->mNibbet1) {
    const Color color = WinnerColor(mWinner);
    for (int i = 0; i < 3; ++i) picture->DrawCentered(400, 300, color);
  }
  if (Sprite* winner = mGameApp->mWinner2p) {
    // The two pictures mirror each other: at slide 800 they are centred at -635 and 1435, and they
    // meet their places at 165 and 635.
    winner->DrawCentered(165 - mSlide, 290, kOverlayWhite);
    winner->DrawCentered(635 + mSlide, 290, kOverlayWhite);
  }
  if (mFlash > 0.0f) graphics->FillColorRect(0, 0, 800, 600, Color(1, 1, 1, mFlash));
}
