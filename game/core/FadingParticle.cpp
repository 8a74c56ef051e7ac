/*
 * Moves a picture at constant velocity while its alpha runs down, and draws it in the look its
 * creator set. Update ignores the look; Draw turns it into either a flat screen sprite or a
 * billboard with its own material.
 */
#include "game/core/FadingParticle.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/mesh/Material.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"

#include <algorithm>

namespace {

constexpr float kFadeRates[3] = {0.02f, 0.03f, 0.04f};

}  // namespace

FadingParticle::FadingParticle(GameApp* owner) : Effect(owner) {
  mFadeRate = kFadeRates[Random::Global().Next(3)];
}

FadingParticle::~FadingParticle() = default;

bool FadingParticle::Update() {
  Vec3Add(mPosition, mPosition, mVelocity);
  // An alpha of 1.5 at a rate of 0.02 draws opaque for about 25 updates, then fades for about 50.
  mAlpha -= mFadeRate;
  return mAlpha > 0.0f;
}

void FadingParticle::Draw(Graphics* graphics) {
  if (graphics == nullptr || mOwner == nullptr) return;
  const float a = std::min(mAlpha, 1.0f);
  // The flat look uses only x and y and returns before the depth-write state is touched.
  if (mLook == ParticleLook::FlatStar) {
    if (mOwner->mStar != nullptr) mOwner->mStar->Draw(mPosition.x, mPosition.y, Color(1, 1, 1, a));
    return;
  }
  Sprite* sprite = nullptr;
  Material material;
  switch (mLook) {
    case ParticleLook::WhiteDust:
      sprite = mOwner->mDust;
      material.mDiffuse = material.mEmissive = Color(1, 1, 1, a);
      break;
    case ParticleLook::BlackDust:
      sprite = mOwner->mDust;
      material.mDiffuse = material.mEmissive = Color(0, 0, 0, a);
      break;
    case ParticleLook::TintedFlame:
      sprite = mOwner->mBallBurner;
      material.mDiffuse = material.mEmissive = Color(0, 0, 0, a);
      material.mAmbient = Color(mColor.r, mColor.g, mColor.b, a);
      break;
    case ParticleLook::Star:
    case ParticleLook::FlatStar:
      sprite = mOwner->mStar;
      material.mDiffuse = material.mEmissive = Color(1, 1, 1, a);
      break;
  }
  if (sprite == nullptr) return;
  material.mTranslucent = a != 1.0f;
  graphics->SetZWrite(false);
  sprite->DrawBillboard(mPosition, 1.0f, &material);
  // Depth writes are graphics state shared with later draws, so they go back on at once.
  graphics->SetZWrite(true);
}
