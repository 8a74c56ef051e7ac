#pragma once
// BoundingBox: an axis-aligned box as six floats, the minimum corner then
// the maximum corner. A new box is empty (minimum above maximum), so the
// first Add makes it the point added.

#include "engine/util/Vec3.h"

#include <cfloat>

class BoundingBox {
 public:
  BoundingBox() = default;
  BoundingBox(const Vec3& minimum, const Vec3& maximum) : mMin(minimum), mMax(maximum) {}

  // Grows the box to hold the point (whole numbers, converted to float):
  // each minimum takes the value when it is strictly smaller, each maximum
  // when it is strictly greater.
  void Add(int x, int y, int z);

  Vec3 mMin{FLT_MAX, FLT_MAX, FLT_MAX};     // minimum x, y, z
  Vec3 mMax{-FLT_MAX, -FLT_MAX, -FLT_MAX};  // maximum x, y, z
};
