#pragma once
// A mouse area inside a gadget: a rectangle relative to the gadget's origin
// that picks the cursor shown over it and receives the gadget's clicks while
// it is the hovered region. Regions belong to the gadget subclass that made
// them; the gadget only lists them.

#include "engine/util/Rect.h"

#include <cstdint>

class HotspotRegion : public Rect {
 public:
  HotspotRegion() = default;
  HotspotRegion(float left, float top, float width, float height)
      : Rect(left, top, width, height) {}
  HotspotRegion(const HotspotRegion&) = delete;
  HotspotRegion& operator=(const HotspotRegion&) = delete;
  ~HotspotRegion() override = default;

  // x, y relative to the gadget: x >= left, y >= top, x < left + w, y < top + h.
  virtual bool Contains(float px, float py);
  // x, y relative to the region.
  virtual void MouseDown(int32_t px, int32_t py, int32_t button) {}
  virtual void MouseUp() {}
  virtual void MouseDrag() {}

  bool mHandCursor = true;    // the hand cursor is shown over the region
  bool mIBeamCursor = false;  // the I-beam cursor is shown over the region
  bool mEnabled = true;       // disabled regions are never hovered
  intptr_t mUserValue = 0;    // free for the owner (a row index, an id)
};
