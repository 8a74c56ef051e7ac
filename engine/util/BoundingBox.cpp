/*
 * Widens a box point by point; minimum and maximum are tested separately, so the first point sets
 * both in an empty box.
 */
#include "engine/util/BoundingBox.h"

void BoundingBox::Add(int x, int y, int z) {
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  const float fz = static_cast<float>(z);
  if (fx < mMin.x) mMin.x = fx;
  if (fy < mMin.y) mMin.y = fy;
  if (fz < mMin.z) mMin.z = fz;
  if (fx > mMax.x) mMax.x = fx;
  if (fy > mMax.y) mMax.y = fy;
  if (fz > mMax.z) mMax.z = fz;
}
