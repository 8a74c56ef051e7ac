#pragma once
// FadingParticle: a picture that drifts by its velocity and fades out at its
// own rate (0.02, 0.03 or 0.04 per update, so it lives 25 to 50 updates).
// Its creator picks the look; the update is the same for all of them.

#include "engine/util/Color.h"
#include "engine/util/Vec3.h"
#include "game/core/Effect.h"

#include <cstdint>

// How a particle draws, with a = min(alpha, 1):
enum class ParticleLook : int32_t {
  Star,         // billboard "star.png", white (1, 1, 1, a): trails and break rings
  WhiteDust,    // billboard "dust.png", white: sparks
  BlackDust,    // billboard "dust.png", black (0, 0, 0, a)
  TintedFlame,  // billboard "ballburner.png" lit only by mColor as ambient (alpha a)
  FlatStar,     // "star.png" on the logical screen at (x, y), colour (1, 1, 1, a): award rings
};

class FadingParticle : public Effect {
 public:
  // Position and velocity zero, alpha 1, a fade rate of 0.02, 0.03 or 0.04
  // (Random::Next(3)), the star look.
  explicit FadingParticle(GameApp* owner);
  ~FadingParticle() override;

  // position += velocity; alpha -= fade rate; alive while alpha > 0.
  bool Update() override;
  // The billboard looks draw without depth writes, translucent unless a is
  // exactly 1.
  void Draw(Graphics* graphics) override;

  Vec3 mPosition;                        // world units (logical pixels for FlatStar)
  Vec3 mVelocity;                        // per update
  float mAlpha = 1.0f;                   // may start above 1: then it draws opaque for a while
  float mFadeRate = 0.02f;               // alpha lost per update
  ParticleLook mLook = ParticleLook::Star;
  Color mColor{1.0f, 1.0f, 1.0f, 1.0f};  // TintedFlame's ambient colour
};
