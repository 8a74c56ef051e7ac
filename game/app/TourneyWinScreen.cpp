/*
 * Plays the winning screen of a tournament as one timed sequence. The constructor marks the
 * session finished and works out two bonuses. Update lets the headline slide in and then counts
 * mStep up; Update and Draw compare it with a shared set of step constants to pour the bonuses
 * into player 1's score, show the lines and bring in the rank. A button press at the end sets
 * mLeaving, which fades the screen out, kills it and opens the high scores.
 */
#include "game/app/TourneyWinScreen.h"

#include "engine/audio/MusicModule.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/util/Format.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/HighScoreEntryGadget.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Board.h"
#include "game/core/Overlay.h"
#include "game/core/RaceScore.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kVeilStep = 0.01f;
constexpr float kVeilMax = 0.75f;
// The texts are drawn at veil + 0.25 while leaving, so they reach full transparency exactly here,
// after the blue veil itself has gone at 0. From 0.75 this takes about 100 updates.
constexpr float kVeilGone = -0.25f;
constexpr float kSlideFactor = 0.9f;
constexpr float kRankSlideFactor = 0.75f;
constexpr int32_t kFreeBalls = 20;
constexpr float kPointsPerBall = 1000.0f;
constexpr float kSongFadeSeconds = 2.0f;

const Color kBand(1.0f, 1.0f, 0.0f, 0.75f);

Color WithAlpha(float r, float g, float b, float a) { return Color(r, g, b, a); }

// A light tint that cycles with the update count, for the headline texts.
Color CyclingTint(int32_t ticks, float alpha) {
  const float t = static_cast<float>(ticks);
  // Red stays at 1 while green and blue swing between 0.6 and 1.0, in rounds of about 70 and 48
  // updates, so the tint keeps shifting.
  return Color(1.0f, 0.8f + 0.2f * std::sin(t * 0.09f), 0.8f + 0.2f * std::cos(t * 0.13f), alpha);
}

}  // namespace

TourneyWinScreen::TourneyWinScreen(GameApp* app) : Gadget(app), mGameApp(app) {
  mName = "Win";
  mW = 800.0f;
  mH = 600.0f;
  // With this flag set, the standings show the final rank and remove the save file instead of
  // writing it.
  if (app->mSession != nullptr) app->mSession->mFinished = true;
  app->mMirrorUnlocked = true;
  if (app->mRaceMusic != nullptr) app->mRaceMusic->FadeIn("Main Theme - No Intro", kSongFadeSeconds, true);
  mBrokenBalls = app->mPlayerSlots[0].mBrokenBalls;
  mSuperBonus = SuperBonusOf(app->mDifficulty);
  mSurvivalBonus = SurvivalBonusOf(*app, mBrokenBalls);
  // Pouring takes mSurvivalBonus down to 0, so the full amount is kept apart for the sum line in
  // DrawBonuses.
  mSurvivalTotal = mSurvivalBonus;
  // Quitting from here on leaves no tournament to continue.
  GameSession::RemoveSave(GameSession::kSaveFile);
}

TourneyWinScreen::~TourneyWinScreen() { mParticles.DeleteAll(); }

void TourneyWinScreen::OnAdded(GadgetManager* manager) {
  Gadget::OnAdded(manager);
  SetFocus(true);
}

int32_t TourneyWinScreen::SuperBonusOf(int32_t difficulty) {
  switch (difficulty) {
    case 0: return 50000;
    case 1: return 100000;
    case 2: return 200000;
    default: return 0;
  }
}

// Each ball short of 20 broken ones is worth 1000 before scaling by difficulty: 5 broken give 15 *
// 1000 = 15000. From 20 on the count is held at 0 instead of going negative.
int32_t TourneyWinScreen::SurvivalBonusOf(const GameApp& app, int32_t brokenBalls) {
  const int32_t spared = std::max(0, kFreeBalls - brokenBalls);
  return static_cast<int32_t>(std::trunc(app.ScaleByDifficulty(static_cast<float>(spared) * kPointsPerBall)));
}

// ---------------------------------------------------------------------------
// Update

bool TourneyWinScreen::Pour(int32_t& bonus, int32_t step) {
  // Moves no more than is left, so a bonus of 30 with a step of 100 adds 30 to the score and ends
  // at exactly 0. A true result tells Update that the bonus is used up, which for a bonus of 0
  // happens on the first call.
  const int32_t moved = std::min(bonus, step);
  bonus -= moved;
  mGameApp->mPlayerSlots[0].mScore += static_cast<float>(moved);
  return bonus <= 0;
}

void TourneyWinScreen::Update() {
  // Truncation takes at least 1 off a positive slide, so it ends at exactly 0 (5, 4, 3, 2, 1, 0).
  // The step counter below waits for that.
  mSlide = static_cast<int32_t>(std::trunc(static_cast<float>(mSlide) * kSlideFactor));
  if (mLeaving) {
    mVeil -= kVeilStep;
    if (mVeil < kVeilGone) {
      mVeil = kVeilGone;
      Kill();
      GameSession* session = mGameApp->mSession;
      if (session != nullptr && session->mBoard != nullptr) {
        session->mBoard->OpenHighScoreScreen();
      } else {
        // Without a board the high scores are opened directly for player 1; if there is no session
        // either, the run counts as not disqualified.
        OpenHighScoreScreen(mGameApp, &mGameApp->mPlayerSlots[0], session != nullptr && session->mDisqualified);
      }
      return;
    }
  } else {
    mVeil = std::min(mVeil + kVeilStep, kVeilMax);
  }
  if (mSlide <= 0) {
    ++mStep;
    // An emptied bonus moves the counter straight to its done step, so a small bonus does not hold
    // up the sequence.
    if (mStep > kPourSuper && mStep < kSuperDone && Pour(mSuperBonus, kSuperPour)) mStep = kSuperDone;
    if (mStep > kPourSurvival && mStep < kSurvivalDone && Pour(mSurvivalBonus, kSurvivalPour)) {
      mStep = kSurvivalDone;
    }
    if (mStep == kShowRank) {
      // Worked out here and not in the constructor, because the pours above raise the score that
      // the rank depends on.
      mRank = RankOfScore(mGameApp->mPlayerSlots[0].mScore);
      mRankPicture = LoadRacePicture(mGameApp, RankPictureName(mRank).Text());
    }
    if (mStep > kSlideRank) mRankSlide *= kRankSlideFactor;
    if (mStep > kAcceptPress && !mLeaving && mGameApp->AnyButtonPressed(0)) mLeaving = true;
  }
  mParticles.UpdateAll();
  ++mTicks;
}

// ---------------------------------------------------------------------------
// Drawing

void TourneyWinScreen::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  const float a = mLeaving ? std::max(mVeil + 0.25f, 0.0f) : 1.0f;
  const Color white = WithAlpha(1.0f, 1.0f, 1.0f, a);
  const Color shadow = WithAlpha(0.0f, 0.0f, 0.0f, a);
  graphics->FillColorRect(0, 0, 800, 600, WithAlpha(0.0f, 0.0f, 1.0f, std::max(mVeil, 0.0f)));
  // At mSlide 800 the band is 400 pixels wide; it grows to 1200, past the right edge of the
  // screen, while the headline moves left to the centre.
  graphics->FillColorRect(0, 100, static_cast<float>(1200 - mSlide), 50,
                          WithAlpha(kBand.r, kBand.g, kBand.b, kBand.a * a));
  Font* font28 = mGameApp->mFont28;
  DrawShadowTextCentered(font28, 400 + mSlide, 100, "TOURNAMENT WINNER!", 5, 5, white, shadow);
  if (mStep >= kShowCongratulations) {
    DrawShadowTextCentered(font28, 400, 180, "CONGRATULATIONS!", 3, 3, CyclingTint(mTicks, a), shadow);
  }
  if (mStep >= kShowBeaten) {
    DrawShadowTextCentered(font28, 400, 230, "YOU HAVE BEATEN THE", 3, 3, white, shadow);
    DrawShadowTextCentered(font28, 400, 265, "TUMBLEWISP TOURNAMENT!", 3, 3, white, shadow);
  }
  if (mStep >= kShowScore) {
    DrawShadowTextCentered(font28, 400, 315, "YOUR SCORE", 3, 3, white, shadow);
    const int32_t score = static_cast<int32_t>(std::trunc(mGameApp->mPlayerSlots[0].mScore));
    DrawShadowTextCentered(font28, 400, 350, Format("%d", score), 3, 3, white, shadow);
  }
  if (mStep >= kShowSuperBonus && mStep < kShowRank) DrawBonuses(a);
  if (mStep >= kSlideRank) DrawRank(graphics, a);
  if (mStep >= kAcceptPress) {
    DrawShadowTextRight(font28, 480, 570, "CLICK TO CONTINUE!", 3, 3, CyclingTint(mTicks, a), shadow);
  }
  mParticles.DrawAll(graphics);
}

void TourneyWinScreen::DrawBonuses(float a) {
  const Color white = WithAlpha(1.0f, 1.0f, 1.0f, a);
  const Color shadow = WithAlpha(0.0f, 0.0f, 0.0f, a);
  const Color value = WithAlpha(1.0f, 1.0f, 0.5f, a);
  Font* font28 = mGameApp->mFont28;
  Font* font16 = mGameApp->mFont16;
  DrawShadowTextRight(font28, 550, 405, "SUPER BONUS:", 3, 3, white, shadow);
  DrawShadowText(font28, 560, 405, Format("%d", mSuperBonus), 3, 3, value, shadow);
  if (mStep < kShowSurvival) return;
  DrawShadowTextRight(font28, 550, 440, "SURVIVAL BONUS:", 3, 3, white, shadow);
  if (mStep >= kShowSurvivalValue) {
    DrawShadowText(font28, 560, 440, Format("%d", mSurvivalBonus), 3, 3, value, shadow);
  }
  if (mStep >= kShowBrokenBalls) {
    DrawShadowTextCentered(font16, 400, 480, Format("%d Broken Balls...", mBrokenBalls), 2, 2, white, shadow);
  }
  // The sum shows mSurvivalTotal, since mSurvivalBonus shrinks as it is poured. The 20 is written
  // out in both texts, so a change to kFreeBalls has to be made there too.
  if (mStep >= kShowSum && mStep <= kShowSumDone) {
    DrawShadowTextCentered(font16, 400, 505, Format("Bonus 20 - %d = %d", mBrokenBalls, mSurvivalTotal), 2, 2,
                           white, shadow);
  } else if (mStep > kShowSumDone) {
    DrawShadowTextCentered(font16, 400, 505, Format("Bonus 20 - %d =", mBrokenBalls), 2, 2, white, shadow);
  }
}

void TourneyWinScreen::DrawRank(Graphics* graphics, float a) {
  const float slide = mRankSlide;
  graphics->FillColorRect(slide, 315, 800, 200, WithAlpha(0.0f, 0.0f, 0.25f, 0.6f * a));
  graphics->FillColorRect(495 + slide, 320, 138, 138, WithAlpha(1.0f, 1.0f, 1.0f, 0.8f * a));
  if (mRankPicture != nullptr) mRankPicture->Draw(500 + slide, 325, WithAlpha(1.0f, 1.0f, 1.0f, a));
  const Color shadow = WithAlpha(0.0f, 0.0f, 0.0f, a);
  Font* font28 = mGameApp->mFont28;
  // Subtracting the slide brings the texts in from the side opposite the panel: at a slide of 100
  // the panel starts at x 100 and the texts end at 360.
  const int32_t right = static_cast<int32_t>(460 - slide);
  DrawShadowTextRight(font28, right, 430, "FINAL RANKING:", 3, 3, WithAlpha(1.0f, 1.0f, 1.0f, a), shadow);
  if (font28 == nullptr) return;
  // Other texts are drawn with the same font object, so its scale is changed for this one line and
  // then put back.
  const float oldScale = font28->mScale;
  font28->mScale = 1.1f;
  DrawShadowTextRight(font28, right, 466, RankTitle(mRank), 3, 3, CyclingTint(mTicks + 40, a), shadow);
  font28->mScale = oldScale;
}
