#pragma once
// A horizontal slider: a track of width w with a knob of mKnobWidth whose
// left edge sits at (w - knob width) × value. Only the knob is hot. Pressing
// it makes the slider's interceptor the App's mInterceptor, so the drag goes
// on wherever the mouse goes until the button is released.

#include "engine/gui/HotspotRegion.h"
#include "engine/gui/MouseInterceptor.h"

class App;
class SliderRegion;

// Receives the drag of a slider's knob in window coordinates.
class SliderInterceptor : public MouseInterceptor {
 public:
  explicit SliderInterceptor(SliderRegion& slider) : mSlider(slider) {}

  void MouseDrag(int32_t x, int32_t y) override;
  void MouseUp() override;

 private:
  SliderRegion& mSlider;  // the slider this belongs to
};

class SliderRegion : public HotspotRegion {
 public:
  explicit SliderRegion(App* app);
  ~SliderRegion() override;

  bool Contains(float px, float py) override;
  void MouseDown(int32_t px, int32_t py, int32_t button) override;

  App* mApp;                       // the application; not owned
  float mValue = 0.0f;             // 0..1
  float mKnobWidth = 0.0f;         // logical pixels
  float mGrabOffset = 0.0f;        // where the knob was taken, in track units
  float mGadgetX = 0.0f;           // left of the gadget that got the press, logical
  bool mChanged = false;           // set by every drag; the owner clears it
  SliderInterceptor mInterceptor;  // set on the App while the knob is dragged
};
