#include "engine/gui/SliderRegion.h"

#include "engine/app/App.h"
#include "engine/gui/Gadget.h"

#include <cmath>

SliderRegion::SliderRegion(App* app) : mApp(app), mInterceptor(*this) {}

SliderRegion::~SliderRegion() {
  // A slider deleted mid-drag must not leave the App calling into it.
  if (mApp != nullptr && mApp->mInterceptor == &mInterceptor) mApp->mInterceptor = nullptr;
}

bool SliderRegion::Contains(float px, float py) {
  if (!HotspotRegion::Contains(px, py)) return false;
  const float rx = px - x;
  const float knobLeft = (w - mKnobWidth) * mValue;
  return knobLeft <= rx && rx <= mKnobWidth + knobLeft;
}

void SliderRegion::MouseDown(int32_t px, int32_t py, int32_t button) {
  // The press comes relative to this region, the drag in window
  // coordinates: the drag takes the gadget's origin off again, so a slider
  // in a gadget away from the screen's corner does not jump when dragged.
  // The App records the gadget it hands the press to before it does so.
  const Gadget* gadget = mApp != nullptr ? mApp->mCapturedGadget : nullptr;
  mGadgetX = gadget != nullptr ? gadget->mX : 0.0f;
  const float travel = w - mKnobWidth;
  // A knob as wide as its track cannot move; its grab offset stays 0.
  mGrabOffset = travel > 0.0f
                    ? (static_cast<float>(px) - (mKnobWidth / 2.0f + travel * mValue)) / travel
                    : 0.0f;
  if (mApp != nullptr) mApp->mInterceptor = &mInterceptor;
}

void SliderInterceptor::MouseDrag(int32_t x, int32_t y) {
  SliderRegion& s = mSlider;
  const float travel = s.w - s.mKnobWidth;
  if (travel <= 0.0f || s.mApp == nullptr) return;
  const float scaleX = s.mApp->mScaleX;
  const float offset = (s.mKnobWidth / 2.0f + s.x + s.mGadgetX) * scaleX;
  float value = std::trunc(static_cast<float>(x) - offset) / (scaleX * travel) - s.mGrabOffset;
  if (!(value >= 0.0f)) value = 0.0f;  // also catches NaN
  if (value > 1.0f) value = 1.0f;
  s.mValue = value;
  s.mChanged = true;
}

void SliderInterceptor::MouseUp() {
  if (mSlider.mApp != nullptr && mSlider.mApp->mInterceptor == this) {
    mSlider.mApp->mInterceptor = nullptr;
  }
}
