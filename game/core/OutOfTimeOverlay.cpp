/*
 * Plays a timed sequence driven by mFrame, which the base Update advances: flash, panel and
 * headline bar, three text lines, then the rank. When the rank has slid in, the overlay waits for
 * a press; the press starts the slide out, and its end opens the high-score screen once. Draw only
 * reads the positions that Update leaves behind.
 */
#include "game/core/OutOfTimeOverlay.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/util/Format.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/HighScoreEntryGadget.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Board.h"
#include "game/core/RaceScore.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kDuration = 100;
constexpr float kSlide = 20.0f;
constexpr float kLeaveEnd = 850.0f;
const Color kFrame(0.75f, 0.75f, 1.0f, 1.0f);
const Color kRankBlink(0.8f, 1.0f, 0.8f, 1.0f);

}  // namespace

OutOfTimeOverlay::OutOfTimeOverlay(PlayerSlot* player, Board* board)
    : Overlay(board, player),
      mHeadline(Random::Global().Next(2) == 0 ? "TIME'S UP!" : "OUT OF TIME!") {
  // The base class stops blocking the board once mFrame passes this, long before the overlay
  // itself is done.
  mDuration = kDuration;
  // A missing player is ranked as a score of 0.
  mRank = RankOfScore(player != nullptr ? player->mScore : 0.0f);
  mRankPicture = LoadRacePicture(mGameApp, RankPictureName(mRank).Text());
}

OutOfTimeOverlay::~OutOfTimeOverlay() = default;

void OutOfTimeOverlay::Update() {
  Overlay::Update();
  // mWaiting is tested first, so an earlier press is not used up by AnyPress.
  if (mWaiting && AnyPress()) {
    mWaiting = false;
    mLeaving = true;
  }
  if (mLeaving) {
    mBand += kSlide;
    mLeave += kSlide;
    // The bar starts from 0 here and moves 20 per update, so the 43rd update, at 860, passes the
    // limit. mFinished keeps later updates from opening the screen again.
    if (mBand > kLeaveEnd && !mFinished) {
      mFinished = true;
      const GameSession* session = mGameApp != nullptr ? mGameApp->mSession : nullptr;
      if (mGameApp != nullptr && mPlayer != nullptr) {
        OpenHighScoreScreen(mGameApp, mPlayer, session != nullptr && session->mDisqualified);
      }
    }
    // Leaving skips the entry steps below, which would pull the bar back towards 0.
    return;
  }
  if (mWaiting) return;
  mBlinker.Update();
  mFlash = std::max(mFlash - 0.025f, 0.0f);
  if (mFrame > 100) {
    mPanelAlpha = std::min(mPanelAlpha + 0.02f, 1.0f);
    mBand = std::max(mBand - kSlide, 0.0f);
  }
  // The limits matter because the steps need not meet the final place: this line goes from 800 to
  // 80 in 36 updates, and the next would overshoot to 60 but stops at 75.
  if (mFrame > 225) mLineX[0] = std::max(mLineX[0] - kSlide, 75.0f);
  if (mFrame > 250) mLineX[1] = std::min(mLineX[1] + kSlide, 100.0f);
  if (mFrame > 300) mLineX[2] = std::max(mLineX[2] - kSlide, 137.0f);
  if (mFrame > 400 && mRankSlide != 0.0f) {
    // Each update keeps four fifths, cut to a whole number: 800, 640, 512, 409 and on down to 2,
    // 1, 0. Reaching 0 starts the wait.
    mRankSlide = std::trunc(mRankSlide * 0.8f);
    if (mRankSlide < 1.0f) {
      mRankSlide = 0.0f;
      mWaiting = true;
    }
  }
}

void OutOfTimeOverlay::Draw(Graphics* graphics) {
  // The base constructor takes the app from the board, so this test also covers the use of mBoard
  // below.
  if (mGameApp == nullptr || graphics == nullptr) return;
  if (mFlash > 0.0f) graphics->FillColorRect(0, 0, 800, 600, Color(1, 1, 1, mFlash));
  if (mGameApp->mBlueBlot != nullptr) {
    mGameApp->mBlueBlot->DrawPart(40, 25 + mLeave, 702, 569, Color(1, 1, 1, mPanelAlpha));
  }
  DrawHeadline(mBand, mHeadline, 400, 135);
  const int32_t offset = static_cast<int32_t>(mLeave);
  const int32_t races = mPlayer != nullptr ? mPlayer->mRacesFinished : 0;
  Text28(Format("RACES FINISHED: %d", races), static_cast<int32_t>(mLineX[0]), 220 + offset,
         kOverlayWhite, -1);
  Text28(Format("YOUR NEMESIS: %s", mPlayer != nullptr ? mPlayer->mNemesis.Text() : ""),
         static_cast<int32_t>(mLineX[1]), 260 + offset, kOverlayWhite, -1);
  Text28(Format("FINAL SCORE: %.0f", mPlayer != nullptr ? static_cast<double>(mPlayer->mScore) : 0.0),
         static_cast<int32_t>(mLineX[2]), 300 + offset, kOverlayWhite, -1);
  // The rank text moves in from the left while the picture comes from the right by the same
  // amount, so they arrive together.
  const int32_t slide = static_cast<int32_t>(mRankSlide);
  Text28("YOUR RANK:", 460 - slide, 340 + offset, kOverlayWhite, 1);
  const Color& title = mBoard->mFastBlinker.IsOn() ? kRankBlink : kOverlayWhite;
  Text28(RankTitle(mRank), 460 - slide, 376 + offset, title, 1);
  if (mRankPicture != nullptr) {
    graphics->FillColorRect(476.0f + mRankSlide, 324.0f + mLeave, 186, 186, kFrame);
    mRankPicture->DrawPart(483.0f + mRankSlide, 331.0f + mLeave, 170, 170, kOverlayWhite);
  }
  if (mWaiting) {
    DrawShadowTextCentered(mGameApp->mFont14, 465, 565, "Click the mouse to continue!", 2, 2,
                           kOverlayWhite, kOverlayShadow);
  }
}
