#pragma once
// Rect: a float32 rectangle on the logical screen (x, y is the top-left
// corner). The value type of the drawing helpers and the base of the
// gadgets' hotspot regions, hence the virtual destructor.

class Rect {
 public:
  Rect() = default;
  Rect(float left, float top, float width, float height) : x(left), y(top), w(width), h(height) {}
  Rect(const Rect& other) = default;
  Rect& operator=(const Rect& other) = default;
  virtual ~Rect() = default;

  float x = 0.0f;  // left, logical pixels
  float y = 0.0f;  // top, logical pixels
  float w = 0.0f;  // width
  float h = 0.0f;  // height
};
