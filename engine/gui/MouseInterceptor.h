#pragma once
// An object that, while set as the App's mInterceptor, receives every mouse
// event in window coordinates (unscaled) in place of the gadgets. The
// slider uses one while its knob is dragged.

#include <cstdint>

class MouseInterceptor {
 public:
  MouseInterceptor() = default;
  MouseInterceptor(const MouseInterceptor&) = delete;
  MouseInterceptor& operator=(const MouseInterceptor&) = delete;
  virtual ~MouseInterceptor() = default;

  virtual void MouseMove(int32_t x, int32_t y) {}
  virtual void MouseDrag(int32_t x, int32_t y) {}
  virtual void MouseDown(int32_t x, int32_t y, int32_t button) {}
  virtual void MouseUp() {}
};
