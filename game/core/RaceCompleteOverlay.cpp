/*
 * Plays a fixed schedule keyed on mFrame: Update decides how many steps to run, Step moves the
 * counters, slides and score, and Draw only shows what they have reached. The time count starts
 * after frame 125, the par count after 225, the bonuses come at 351 and 375, and the score and
 * rank at 425. The rank's slide ends in a wait that freezes the frame until a press.
 */
#include "game/core/RaceCompleteOverlay.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/util/Format.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/RaceScore.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kDuration = 750;
constexpr const char* kHeadlines[5] = {"YOU MADE IT!", "NICE GOING!", "RODENTASTIC!", "GOAL!",
                                       "EXCELLENT!"};
constexpr int32_t kPressSpacing = 25;  // updates after the first press before another counts
const Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const Color kRankBlink(0.8f, 1.0f, 0.8f, 1.0f);
const Color kFrame(0.75f, 0.75f, 1.0f, 1.0f);

}  // namespace

RaceCompleteOverlay::RaceCompleteOverlay(Board* board, PlayerSlot* player)
    : Overlay(board, player), mHeadline(kHeadlines[Random::Global().Next(5)]) {
  mDuration = kDuration;
  if (mGameApp != nullptr) {
    const int32_t skin = player != nullptr && player->mBall != nullptr ? player->mBall->mSkin : 0;
    Sprite* pictures[3] = {mGameApp->mNibbet1, mGameApp->mNibbet2, mGameApp->mNibbet3};
    // A missing player or ball counts as skin 0, and a skin outside 0 to 2 takes the nearest
    // picture.
    mPicture = pictures[std::clamp(skin, 0, 2)];
  }
}

RaceCompleteOverlay::~RaceCompleteOverlay() = default;

void RaceCompleteOverlay::Update() {
  ++mUpdates;
  mBlinker.Update();
  if (mWaiting) {
    if (AnyPress()) {
      // The jump lands just short of the duration, so the steps of the following updates carry the
      // frame past it and the base step gives back the hold. The rank's slide is 0 by then, so the
      // wait cannot start again.
      mFrame = mDuration - 1;
      mWaiting = false;
    }
    return;
  }
  if (AnyPress()) {
    if (mFirstPressUpdate < 0) {
      mFirstPressUpdate = mUpdates;
      mFastForward = true;
    } else if (mUpdates - mFirstPressUpdate > kPressSpacing) {
      // Spacing is counted in updates, not frames: after a first press at update 100, another
      // counts from update 126. It matters once frame 425 has switched the fast pace off.
      mFastForward = true;
    }
  }
  const int32_t steps = mFastForward ? kFastSteps : 1;
  // Fast-forwarding repeats whole steps instead of jumping the frame, because Step tests some
  // frames for equality and would miss them. The wait ends the loop early, so leftover steps do
  // not move the frame on.
  for (int32_t i = 0; i < steps && !mWaiting; ++i) Step();
}

void RaceCompleteOverlay::Step() {
  Overlay::Update();
  mBoard->mHudAlpha = std::max(mBoard->mHudAlpha - 0.05f, 0.0f);
  mPanelAlpha = std::min(mPanelAlpha + 0.02f, 1.0f);
  mBand = std::max(mBand - 20.0f, 0.0f);
  const int32_t difficulty = mGameApp->mDifficulty;
  const int32_t time = mPlayer != nullptr ? mPlayer->mTimePool : 0;
  if (mFrame > 125) mCountedTime = CountUp(mCountedTime, time);
  if (mFrame > 225) mCountedPar = CountUp(mCountedPar, mBoard->mPar);
  if (mFrame > 350 && mBonus == 0) {
    // The division drops the last digit before scaling, so a counted time of 4567 enters as 4560.
    // The test for 0 keeps later steps from overwriting a bonus already set.
    mBonus = static_cast<int32_t>(mGameApp->ScaleByDifficulty(static_cast<float>((mCountedTime / 10) * 10)));
  }
  if (mFrame == 375) mBonus += ParBonus(difficulty, mCountedTime, mCountedPar);
  if (mFrame > 325) {
    mPictureSlide *= 0.8f;
    if (mPictureSlide < 1.0f) mPictureSlide = 0.0f;
  }
  if (mFrame == kScoreFrame) {
    if (mPlayer != nullptr) {
      // The bonus joins the score before the rank is looked up, so the rank includes this race.
      mPlayer->mScore += static_cast<float>(mBonus);
      mRank = RankOfScore(mPlayer->mScore);
    } else {
      mRank = 0;
    }
    mRankPicture = LoadRacePicture(mGameApp, RankPictureName(mRank).Text());
    // The current update has already fixed its step count, so its remaining steps still run; the
    // normal pace returns with the next update.
    mFastForward = false;
  }
  if (mFrame > kScoreFrame && mRankSlide != 0.0f) {
    // Truncating keeps the slide whole and brings 800 to 0 in 26 steps, so the wait begins at
    // frame 451.
    mRankSlide = std::trunc(mRankSlide * 0.8f);
    if (mRankSlide < 1.0f) {
      mRankSlide = 0.0f;
      mWaiting = true;
    }
  }
}

void RaceCompleteOverlay::Draw(Graphics* graphics) {
  if (mGameApp == nullptr) return;
  DrawPanel(mPanelAlpha);
  if (mPicture != nullptr) mPicture->DrawCentered(196 - mPictureSlide, 288, kOverlayWhite);
  // The headline starts at -1200 and moves two units right for each unit the band moves left, so
  // both settle together after 40 steps.
  DrawHeadline(mBand, mHeadline, static_cast<int32_t>(400 - 2 * mBand), 35);
  if (mFrame > 100) {
    Text28("TIME REMAINING:", 490, 132, kOverlayWhite, 1);
    if (mCountedTime > 0) DrawCountedTime(mCountedTime, 550, 132, kOverlayWhite);
  }
  if (mFrame > 200) {
    Text28("PAR FOR THE COURSE:", 490, 168, kOverlayWhite, 1);
    // The par turns green once its count has started and goes white at frame 375, the step that
    // adds the par bonus; the bonus text follows from 376.
    const bool met = mFrame >= 301 && mFrame <= 374 && mCountedTime >= mCountedPar;
    DrawCountedTime(mCountedPar, 550, 168, met ? kGreen : kOverlayWhite);
  }
  if (mFrame > 375 && mCountedTime >= mCountedPar) {
    DrawShadowText(mGameApp->mFont14, 575, 185,
                   Format("Bonus +%d!", static_cast<int32_t>(mGameApp->ScaleByDifficulty(1000.0f))),
                   3, 3, kOverlayWhite, kOverlayShadow);
  }
  if (mFrame > 325) {
    Text28("BONUS:", 490, 254, kOverlayWhite, 1);
    if (mBonus != 0) Text28(Format("%d", mBonus), 515, 254, kOverlayWhite, -1);
  }
  const int32_t slide = static_cast<int32_t>(mRankSlide);
  Text28("YOUR RANK:", 460 - slide, 340, kOverlayWhite, 1);
  if (mRank >= 0) {
    const Color& title = mBoard->mFastBlinker.IsOn() ? kRankBlink : kOverlayWhite;
    Text28(RankTitle(mRank), 460 - slide, 376, title, 1);
  }
  if (mRankPicture != nullptr && graphics != nullptr) {
    graphics->FillColorRect(476.0f + mRankSlide, 324, 186, 186, kFrame);
    mRankPicture->DrawPart(483.0f + mRankSlide, 331, 170, 170, kOverlayWhite);
  }
  if (mWaiting) {
    DrawShadowTextCentered(mGameApp->mFont14, 465, 555, "Click the mouse to continue!", 2, 2,
                           kOverlayWhite, kOverlayShadow);
  }
}
