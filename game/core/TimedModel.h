#pragma once
// TimedModel: a drop of glue left on the floor. It lies for 200 to 299
// updates, then sinks away by ten times its size (5 to 9.9 units).

#include "engine/util/Vec3.h"
#include "game/core/Effect.h"

class TimedModel : public Effect {
 public:
  TimedModel(GameApp* owner, float x, float y, float z);
  ~TimedModel() override;

  // The life counts down; once it is below 0 the drop sinks 0.1 per update
  // and ends when the sink passes size x 10.
  bool Update() override;
  // "Meshes\tarbubble" at scale size x 0.35, at (x, y - sink, z).
  void Draw(Graphics* graphics) override;

  Vec3 mPosition;      // world units
  float mSink = 0.0f;  // units sunk so far
  float mLife;         // updates left lying: 200 + Random::Next(100)
  float mSize;         // (50 + Random::Next(50)) / 100: 0.5 to 0.99
};
