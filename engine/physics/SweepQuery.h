#pragma once
// The state of one collide-and-slide sweep, shared by the body and its
// colliders: the world box of the whole move, and the remaining move in scaled
// space (world coordinates divided component-wise by the radii, where the
// body is a unit sphere).

#include "engine/util/Vec3.h"

class SweepQuery {
 public:
  // Sets the remaining move with its unit direction and length (a zero move
  // has direction (0, 0, 0) and length 0).
  void SetMove(const Vec3& move);

  Vec3 mBoxMin;     // world box of the whole move, minimum corner
  Vec3 mBoxMax;     // world box of the whole move, maximum corner
  Vec3 mStart;      // sphere centre, scaled space
  Vec3 mMove;       // remaining move, scaled space
  Vec3 mDirection;  // unit mMove, or zero
  float mLength = 0.0f;  // |mMove|
  Vec3 mRadii;      // the body's ellipsoid radii, world units, all > 0
};
