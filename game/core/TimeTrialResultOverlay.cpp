/*
 * Plays the result screen as a timeline driven by the frame number. The constructor settles the
 * best time, Step moves the counters, fades and slides and grants awards on exact frames, and Draw
 * shows a line once its frame has passed. Update decides how many steps run: one, many after a
 * press, or none while waiting for the closing press. Award leaves its result in mEarned for the
 * icons and its stars in the particle list.
 */
#include "game/core/TimeTrialResultOverlay.h"

#include "engine/audio/Sound.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/util/Format.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Board.h"
#include "game/core/RaceScore.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond kWaitFrame (1010), so the overlay stops to wait for a press long before its duration
// could end it.
constexpr int32_t kDuration = 3001010;
constexpr float kPi = 3.1415927f;
constexpr int32_t kRingParticles = 18;

}  // namespace

TimeTrialResultOverlay::TimeTrialResultOverlay(PlayerSlot* player, Board* board)
    : Overlay(board, player) {
  mDuration = kDuration;
  const int32_t race = mBoard != nullptr ? mBoard->RaceNumber() : 0;
  const int32_t time = player != nullptr ? player->mTimePool : 0;
  // Race numbers count from 1: race 1 uses slot 0. Outside the range, or without an app, nothing
  // is stored and this run counts as the best.
  if (mGameApp != nullptr && race >= 1 && race <= GameApp::kBestTimeCount) {
    int32_t& best = mGameApp->mBestTime[race - 1];
    best = BestTimeAfter(best, time);
    mBestTime = best;
  } else {
    mBestTime = time;
  }
  mWeaselPicture = LoadRacePicture(mGameApp, "textures\\ranks\\weasel.png");
}

TimeTrialResultOverlay::~TimeTrialResultOverlay() = default;

uint8_t* TimeTrialResultOverlay::Medals() const {
  const int32_t race = mBoard != nullptr ? mBoard->RaceNumber() : 0;
  if (mGameApp == nullptr || race < 1 || race > GameApp::kBestTimeCount) return nullptr;
  return mGameApp->mMedals[race - 1];
}

void TimeTrialResultOverlay::Update() {
  // Ahead of the waiting test, so the blinker and the stars keep moving while the frame stands
  // still.
  mBlinker.Update();
  mParticles.UpdateAll();
  if (mWaiting) {
    // The closing press is a press too: the fast steps that follow carry
    // the frame past the duration at once. Stepping one frame at a time
    // from mDuration - 1 would be past the waiting frame again and wait
    // for ever, a press at a time.
    if (AnyPress()) {
      mFrame = mDuration - 1;
      mWaiting = false;
      mFast = true;
    }
    return;
  }
  if (AnyPress()) mFast = true;
  // Fast mode repeats whole steps instead of jumping ahead, so tests for an exact frame, such as
  // 480 or 845, are still met.
  const int32_t steps = mFast ? kFastSteps : 1;
  for (int32_t i = 0; i < steps; ++i) Step();
}

void TimeTrialResultOverlay::Step() {
  Overlay::Update();
  mBoard->mHudAlpha = std::max(mBoard->mHudAlpha - 0.05f, 0.0f);
  mPanelAlpha = std::min(mPanelAlpha + 0.02f, 1.0f);
  mBand = std::max(mBand - 20.0f, 0.0f);
  const int32_t time = mPlayer != nullptr ? mPlayer->mTimePool : 0;
  if (mFrame > 125) mCountedTime = CountUp(mCountedTime, time);
  if (mFrame > 225) mCountedBest = CountUp(mCountedBest, mBestTime);
  if (mFrame > 350) mCountedWeasel = CountUp(mCountedWeasel, mBoard->mWeaselTime);
  // A run slower than the weasel skips frame 480 and with it the weasel award; an equal time does
  // not. The jump stays short of 845, so the other awards still get their turn.
  if (mFrame == 425 && time > mBoard->mWeaselTime) mFrame = 495;
  if (mFrame == 480) Award(static_cast<int32_t>(Medal::Weasel), mBoard->mWeaselTime, 648, 227, 74);
  if (mFrame == 845) Award(static_cast<int32_t>(Medal::Bronze), mBoard->mBronzeTime, 317, 429, 30);
  if (mFrame == 900) Award(static_cast<int32_t>(Medal::Silver), mBoard->mSilverTime, 338, 465, 30);
  if (mFrame == 955) Award(static_cast<int32_t>(Medal::Gold), mBoard->mGoldTime, 363, 501, 30);
  if (mFrame > 325) {
    // Shrinking by a fifth would not land on 0, so below 1 it snaps there: from 800 the thirtieth
    // step gives about 0.99 and ends the slide.
    mPictureSlide *= 0.8f;
    if (mPictureSlide < 1.0f) mPictureSlide = 0.0f;
  }
  if (mFrame > kWaitFrame) mWaiting = true;
}

void TimeTrialResultOverlay::Award(int32_t medal, int32_t awardTime, float x, float y,
                                   float radius) {
  const int32_t time = mPlayer != nullptr ? mPlayer->mTimePool : 0;
  // Set before the early return: a run that meets an award already held, or has no medal row,
  // still shows the icon, though without sound or stars.
  mEarned[medal] = EarnsAward(time, awardTime);
  uint8_t* medals = Medals();
  if (medals == nullptr || !GrantAward(medals, static_cast<Medal>(medal), time, awardTime)) return;
  if (Sound* pop = mGameApp->GetSound(GameSound::BonusPop)) pop->Play(1.0f);
  for (int32_t i = 0; i < kRingParticles; ++i) {
    // Eighteen stars 20 degrees apart close the circle, moving outwards. For gold, with centre
    // (363, 501) and radius 30, star 0 starts at (393, 501) and star 9, at 180 degrees, at (333,
    // 501).
    const float a = static_cast<float>(i * 20) * kPi / 180.0f;
    auto particle = std::make_unique<FadingParticle>(mGameApp);
    particle->mLook = ParticleLook::FlatStar;
    particle->mPosition = Vec3(x + std::cos(a) * radius, y + std::sin(a) * radius, 0.0f);
    particle->mVelocity = Vec3(std::cos(a), std::sin(a), 0.0f);
    mParticles.Add(particle.release());
  }
}

void TimeTrialResultOverlay::Draw(Graphics* graphics) {
  if (mGameApp == nullptr) return;
  DrawPanel(mPanelAlpha);
  if (mWeaselPicture != nullptr) mWeaselPicture->DrawCentered(196 - mPictureSlide, 258, kOverlayWhite);
  DrawHeadline(mBand, "GOAL REACHED!", static_cast<int32_t>(400 - 2 * mBand), 35);
  const int32_t time = mPlayer != nullptr ? mPlayer->mTimePool : 0;
  if (mFrame > 480 && EarnsAward(time, mBoard->mWeaselTime) && mGameApp->mGoldenWeasel != nullptr) {
    mGameApp->mGoldenWeasel->Draw(520, 99, kOverlayWhite);
  }
  struct Row {
    int32_t after;
    const char* label;
    int32_t y;
    int32_t value;
  };
  // The rows appear 25 frames before Step starts their counters (after 125, 225 and 350), so each
  // shows its zero first.
  const Row rows[] = {{100, "RACE TIME:", 132, mCountedTime},
                      {200, "BEST RACE TIME:", 168, mCountedBest},
                      {325, "WEASEL'S TIME:", 204, mCountedWeasel}};
  for (const Row& row : rows) {
    if (mFrame <= row.after) continue;
    Text28(row.label, 490, row.y, kOverlayWhite, 1);
    DrawCountedTime(row.value, 550, row.y, kOverlayWhite);
  }
  if (mFrame > 520) Text28("BROKEN BALLS:", 590, 260, kOverlayWhite, 1);
  if (mFrame > 545 && mPlayer != nullptr) Text28(Format("%d", mPlayer->mBrokenBalls), 600, 260, kOverlayWhite, -1);
  if (mFrame > 620) Text28("DIZZIED BALLS:", 590, 296, kOverlayWhite, 1);
  if (mFrame > 645 && mPlayer != nullptr) Text28(Format("%d", mPlayer->mHits), 600, 296, kOverlayWhite, -1);
  const Row awards[] = {{720, "BRONZE TIME:", 368, mBoard->mBronzeTime},
                        {745, "SILVER TIME:", 404, mBoard->mSilverTime},
                        {770, "GOLD TIME:", 440, mBoard->mGoldTime}};
  for (const Row& row : awards) {
    if (mFrame <= row.after) continue;
    Text28(row.label, 610, row.y, kOverlayWhite, 1);
    DrawCountedTime(row.value, 670, row.y, kOverlayWhite);
  }
  struct Icon {
    int32_t after;
    int32_t medal;
    Sprite* sprite;
    float x;
    float y;
  };
  // These frames must match the Award calls in Step: an icon is drawn from the frame after, when
  // mEarned is already set.
  const Icon icons[] = {{845, static_cast<int32_t>(Medal::Bronze), mGameApp->mBronzeSmall, 274, 367},
                        {900, static_cast<int32_t>(Medal::Silver), mGameApp->mSilverSmall, 295, 403},
                        {955, static_cast<int32_t>(Medal::Gold), mGameApp->mGoldSmall, 320, 439}};
  for (const Icon& icon : icons) {
    if (mFrame > icon.after && mEarned[icon.medal] && icon.sprite != nullptr) {
      icon.sprite->Draw(icon.x, icon.y, kOverlayWhite);
    }
  }
  mParticles.DrawAll(graphics);
  if (mWaiting) {
    DrawShadowTextCentered(mGameApp->mFont14, 465, 555, "Click the mouse to continue!", 2, 2,
                           kOverlayWhite, kOverlayShadow);
  }
}
