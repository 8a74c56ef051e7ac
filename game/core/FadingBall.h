#pragma once
// FadingBall: a chrome ball drawn as a sprite, launched by the race board
// that uses it. It starts inside its launcher without touching the level
// for 50 updates, rolls (never coming to rest on level ground), hands every
// contact to the board's triggers, and fades away once it has left play or
// been shattered; then it breaks and the board deletes it.

#include "game/core/Ball.h"

class Graphics;

class FadingBall : public Ball {
 public:
  static constexpr float kLeastGroundSpeed = 3.0f;  // units per update on level ground
  static constexpr float kFadeStep = 0.02f;         // per update once fading

  // Keeps no contact records; no level collision for its first 50 updates.
  // The shadow's height comes from the board world's "CHROMESHADOW" spot.
  explicit FadingBall(Board* board);
  ~FadingBall() override;

  // Nothing: a fading ball has no rolling sound.
  void Setup() override {}
  // "chrome.png" as a billboard, tinted by the fade.
  void Draw(Graphics* graphics) override;
  // Its own step: colliders only while not fading, the ground-speed floor,
  // the move, every contact to the board, gravity of level 5, the fade.
  void Update() override;
  // "chromeshadow.png" on the shadow height below the ball, while above it.
  void DrawShadow(Graphics* graphics) override;
  // Starts the fade (no pieces).
  void Shatter() override;

  float mFade = 1.0f;          // opacity; exactly 1 until it starts fading
  float mShadowHeight = 0.0f;  // height of the board's CHROMESHADOW spot
  bool mHasShadow = false;     // the board's world has that spot
};
