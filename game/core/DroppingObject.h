#pragma once
// DroppingObject: a tar bubble that rises from 40 units below its point to
// 15 below, waits 25 to 49 updates and pops with a bubbling sound. The tar
// race boards make them in their tar.

#include "engine/util/Vec3.h"
#include "game/core/Effect.h"

#include <vector>

class DroppingObject : public Effect {
 public:
  // At a random entry of `points` (the tar-bubble places of a board); an
  // empty list leaves the bubble at the origin, so callers pass entries.
  DroppingObject(GameApp* owner, const std::vector<Vec3>& points);
  DroppingObject(GameApp* owner, float x, float y, float z);
  ~DroppingObject() override;

  // The height shrinks by 5 percent per update (to 0 below 0.5), then the
  // wait counts down; when it is over one of the two bubble sounds plays at
  // the point (volume 0.25) and the effect ends.
  bool Update() override;
  // "Meshes\tarbubble" at scale 0.35, at (x, y - height - 15, z).
  void Draw(Graphics* graphics) override;

  Vec3 mPosition;        // the bubble's point, world units
  float mHeight = 25.0f; // how far below its rest it still is, units
  float mWait = 0.0f;    // updates to wait at rest: 25 + Random::Next(25)
};
