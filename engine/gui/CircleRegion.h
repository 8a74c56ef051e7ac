#pragma once
// A round hotspot: hot strictly inside the circle; the rectangle is not
// consulted.

#include "engine/gui/HotspotRegion.h"

#include <cstdint>

class CircleRegion : public HotspotRegion {
 public:
  CircleRegion(int32_t centreX, int32_t centreY, int32_t radius)
      : mCentreX(centreX), mCentreY(centreY), mRadius(radius) {}

  bool Contains(float px, float py) override;

  int32_t mCentreX;  // centre relative to the gadget, logical pixels
  int32_t mCentreY;
  int32_t mRadius;   // logical pixels
};
