/*
 * Compares the point's distance from the centre with the radius, so a zero radius never hits.
 */
#include "engine/gui/CircleRegion.h"

#include <cmath>

bool CircleRegion::Contains(float px, float py) {
  const double dx = static_cast<double>(px) - mCentreX;
  const double dy = static_cast<double>(py) - mCentreY;
  return std::sqrt(dx * dx + dy * dy) < static_cast<double>(mRadius);
}
