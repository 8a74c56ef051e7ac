#pragma once
// RollingTransform: the shell transform of a ball (and of its shards and the
// ghost). It remembers the ball's previous position and, each time it is
// rebuilt, turns an accumulated orientation about the axis that lies across
// the movement, two degrees per unit of distance, so that the shell rolls
// on screen. The Matrix part is the result the owner draws with:
// orientation x scale x translation(position).
//
// The owner keeps one by value, writes mGravityAxis (which picks the
// rolling plane) directly, and calls SetPosition, SetScale and Rebuild in
// that order once per update or drawn frame. Matrix::Identity clears only
// the result; the orientation only accumulates.

#include "engine/util/Matrix.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class RollingTransform : public Matrix {
 public:
  RollingTransform();
  RollingTransform(const RollingTransform&) = default;
  RollingTransform& operator=(const RollingTransform&) = default;
  ~RollingTransform() override;

  // Turns the orientation by the movement mPosition - mPrevious (the part
  // along the gravity axis does not count) and recomputes the result. It
  // never changes mPrevious, so two rebuilds turn twice by one movement.
  virtual void Rebuild();
  // With keepPrevious the current position becomes the previous one first.
  virtual void SetPosition(float x, float y, float z, bool keepPrevious);
  virtual void SetScale(float s);
  virtual void SetScale(float x, float y, float z);

  // Back to the start: no movement, no turn, unit scale (the ball's reset
  // when its gravity changes). The axis is the caller's to set.
  void Reset();

  Vec3 mPosition;            // current position, world units
  Vec3 mPrevious;            // position before the last kept move, world units
  float mOrientation[16];    // accumulated rolling rotation, row-major; identity at start
  float mScale[16];          // scaling matrix, row-major; identity at start
  int32_t mGravityAxis = 0;  // 0 down, 1 the X form, 2 the Z form: the rolling plane
};
