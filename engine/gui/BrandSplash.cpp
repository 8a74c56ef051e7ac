/*
 * Runs an opening splash as a small state machine: an optional brand picture waits, fades in,
 * holds and fades out, then a logo shrinks to full size and a caption fades in beneath it. Update
 * moves the states on by counting its own calls, so the timing depends on the update rate. Draw
 * only reads the alphas and the scale that Update leaves behind.
 */
#include "engine/gui/BrandSplash.h"

#include "engine/app/App.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "platform/files/Files.h"

namespace {

constexpr int32_t kBrandWaitUpdates = 50;
constexpr float kBrandFadeInStep = 0.008f;
constexpr int32_t kBrandHoldUpdates = 150;
constexpr float kBrandFadeOutStep = 0.08f;
constexpr float kLogoShrink = 0.9f;
constexpr float kCaptionFadeStep = 0.005f;
constexpr int32_t kHoldUpdates = 100;  // the splash ends when the hold count exceeds this

}  // namespace

BrandSplash::BrandSplash(App* app) : Gadget(app) {
  Graphics* g = app->mGraphics;
  mLogo = std::make_unique<Sprite>(g, "textures\\zaravuverizod.png");
  // Without this file mBrand stays null and the brand states are never entered.
  if (plat::FileExists("textures\\brand.png")) {
    mBrand = std::make_unique<Sprite>(g, "textures\\brand.png");
    mState = kBrandWait;
    mBrandAlpha = 0.0f;
    mWait = kBrandWaitUpdates;
  }
  mFont = std::make_unique<Font>(g, "fonts\\showcardgothic16");
}

BrandSplash::~BrandSplash() = default;

void BrandSplash::Update() {
  switch (mState) {
    case kBrandWait:
      if (--mWait <= 0) mState = kBrandFadeIn;
      break;
    case kBrandFadeIn:
      mBrandAlpha += kBrandFadeInStep;
      // At 0.008 a step, the fade from 0 takes about 125 updates.
      if (mBrandAlpha > 1.0f) {
        mBrandAlpha = 1.0f;
        mState = kBrandHold;
        mWait = kBrandHoldUpdates;
      }
      break;
    case kBrandHold:
      if (--mWait <= 0) mState = kBrandFadeOut;
      break;
    case kBrandFadeOut:
      mBrandAlpha -= kBrandFadeOutStep;
      // At 0.08 a step, the thirteenth update goes below 0 and ends the fade.
      if (mBrandAlpha < 0.0f) {
        mBrandAlpha = 0.0f;
        mState = kLogo;
      }
      break;
    case kLogo:
    default:
      mLogoScale *= kLogoShrink;
      // Once clamped to 1.0, the scale drops to 0.9 and is clamped again on each later update, so
      // the caption code below keeps running.
      if (mLogoScale >= 1.0f) break;
      mLogoScale = 1.0f;
      // The caption fades in; from the update after it passes 1.0 it stays
      // at 1.0 and the hold counts.
      if (mHold == 0 && mLogoAlpha <= 1.0f) {
        mLogoAlpha += kCaptionFadeStep;
        break;
      }
      mLogoAlpha = 1.0f;
      // Ends on the 101st counted update. mApp is read after Kill(), so this object must outlive
      // that call.
      if (++mHold > kHoldUpdates) {
        Kill();
        mApp->SplashDone();
      }
      break;
  }
}

void BrandSplash::Draw(Graphics* graphics) {
  if (!graphics) return;
  graphics->FillRect(0, 0, mApp->mScreenWidth, mApp->mScreenHeight, Color(0, 0, 0, 1));
  const float cx = static_cast<float>(mApp->mVirtualWidth / 2);
  const float cy = static_cast<float>(mApp->mVirtualHeight / 2);
  // mBrandAlpha, not mState, picks the picture: any value above 0 hides logo and caption.
  if (mBrandAlpha > 0.0f) {
    if (mBrand) mBrand->DrawCentered(cx, cy, Color(1, 1, 1, mBrandAlpha));
    return;
  }
  mLogo->DrawRotated(cx, cy, 0.0f, mLogoScale, Color(1, 1, 1, 1));
  const Color caption(1, 1, 1, mLogoAlpha);
  // Both captions share one font, so the space width is set anew before each.
  mFont->mSpaceAdvance = 25;
  mFont->DrawCentered("O A K H O L L O W", static_cast<int32_t>(cx), static_cast<int32_t>(cy) + 150, caption);
  mFont->mSpaceAdvance = 12;
  mFont->DrawCentered("P R E S E N T S", static_cast<int32_t>(cx), static_cast<int32_t>(cy) + 180, caption);
}
