/*
 * Moves a player's waiting time into the clock in small steps while drawing what is left. The
 * waiting amount sits in the PlayerSlot, not in the overlay, so GiveExtraTime adds to it first and
 * then queues an overlay to pour it. Update and Draw both read that one number.
 */
#include "game/core/AddTimeOverlay.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Sprite.h"
#include "engine/util/Format.h"
#include "game/app/GameApp.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Board.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int32_t kDuration = 200000;
constexpr int32_t kReleaseAfterPourStart = 50;
constexpr int32_t kFinishAfterPour = 100;  // frames before the duration the pour's end jumps to
constexpr int32_t kPourStep = 25;
constexpr int32_t kSlowPourStep = 5;

}  // namespace

AddTimeOverlay::AddTimeOverlay(Board* board, PlayerSlot* player, const char* caption)
    : Overlay(board, player), mCaption(caption) {
  mDuration = kDuration;
}

AddTimeOverlay::~AddTimeOverlay() = default;

void AddTimeOverlay::Update() {
  Overlay::Update();
  if (mFrame > mDuration) mFinished = true;
  if (mFrame == mPourStart + kReleaseAfterPourStart) Release();
  if (mFrame > mPourStart && mPlayer != nullptr && mPlayer->mTimeToAdd > 0) {
    // The minimum keeps the last step from overdrawing: 60 left goes as 25, 25 and 10, landing
    // exactly on the zero tested below.
    const int32_t amount = std::min(mSlow ? kSlowPourStep : kPourStep, mPlayer->mTimeToAdd);
    mPlayer->mTimeToAdd -= amount;
    mPlayer->mTimePool += amount;
    // Skips the rest of the long duration by jumping to frame 199900, which leaves the caption up
    // briefly before the overlay finishes.
    if (mPlayer->mTimeToAdd == 0) mFrame = mDuration - kFinishAfterPour;
  }
}

void AddTimeOverlay::Draw(Graphics* graphics) {
  if (mGameApp == nullptr || mPlayer == nullptr) return;
  if (Sprite* blot = mGameApp->mTimerBlot) {
    const SpriteRect r = blot->GetRect();
    const Color& c = mBoard->mColor;
    // Passing ub ahead of ua swaps left and right, which mirrors the picture.
    blot->DrawStretched(mX, mY, 180, 125, r.ub, r.va, r.ua, r.vb, Color(c.r, c.g, c.b, c.a));
  }
  const int32_t x = static_cast<int32_t>(mX);
  const int32_t y = static_cast<int32_t>(mY);
  DrawShadowText(mGameApp->mFont28, x - 20, y + 10, mCaption.Text(), 5, 5, kOverlayWhite,
                 kOverlayShadow);
  const int32_t time = std::max(mPlayer->mTimeToAdd, 0);
  DrawShadowTextRight(mGameApp->mFont28, x + 120, y + 45, Format("+%d", time / 100), 3, 3,
                      kOverlayWhite, kOverlayShadow);
  // Tenths are cut, not rounded: 1234 shows as "+12" and ".3".
  DrawShadowTextRight(mGameApp->mFont14, x + 120, y + 65, Format(".%1d", (time / 10) % 10), 3, 3,
                      kOverlayWhite, kOverlayShadow);
}

void GiveExtraTime(Board& board, PlayerSlot* player, int32_t time, int32_t firstFrame) {
  if (!board.IsTournament() || player == nullptr) return;
  // Added to what is still waiting, so a second grant does not wipe out an unpoured first one.
  player->mTimeToAdd += time;
  auto overlay = std::make_unique<AddTimeOverlay>(&board, player, "EXTRA TIME:");
  overlay->mFrame = firstFrame;
  board.mOverlays.Add(overlay.release());
}
