/*
 * Works out compass-style headings and the shorter way round between two of them; the single
 * shared instance is built on first use and holds no changing state.
 */
#include "engine/util/AngleMath.h"

#include <cmath>

const AngleMath& AngleMath::Global() {
  static const AngleMath angleMath;
  return angleMath;
}

float AngleMath::HeadingDegrees(float s1, float t1, float s2, float t2) const {
  const float ds = s2 - s1;
  const float dt = t2 - t1;
  if (dt == 0.0f) return ds > 0.0f ? 90.0f : 270.0f;
  // The unsigned angle from the t axis, 0 to 90; the signs below choose the quadrant. With r 45,
  // (ds, dt) of (1, -1) gives 45, (1, 1) 135, (-1, 1) 225 and (-1, -1) 315.
  const float r = std::fabs(std::atan(ds / dt) * 180.0f / mPi);
  float heading;
  if (dt < 0.0f) {
    heading = ds >= 0.0f ? r : 360.0f - r;
  } else {
    heading = ds >= 0.0f ? 180.0f - r : 180.0f + r;
  }
  // 360 - r rounds to 360 for a vanishing r; keep the result below a turn.
  if (heading >= 360.0f) heading -= 360.0f;
  return heading;
}

int AngleMath::TurnDirection(int from, int to) const {
  int up = from;
  int down = from;
  for (int step = 0; step < 360; ++step) {
    // Up is tested first, so equal and opposite headings give 1. From 350 to 10, up wraps past 359
    // and arrives after 20 steps.
    if (up == to) return 1;
    if (down == to) return -1;
    up = up + 1 == 360 ? 0 : up + 1;
    down = down - 1 == -1 ? 359 : down - 1;
  }
  return 0;
}
