#pragma once
// Color: four float32 channels passed by value to the drawing helpers, which
// expect 0..1 per channel. A new Color is black with alpha 255.0; callers
// set their own alpha.

#include <cstdint>

class Color {
 public:
  Color() = default;
  Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  Color(const Color& other) = default;
  Color& operator=(const Color& other) = default;
  virtual ~Color() = default;

  // Packs the channels into 0xAARRGGBB, each channel times 255, truncated
  // and held to 0..255 (an out-of-range channel saturates instead of
  // wrapping round to a nearly transparent or black byte).
  uint32_t ToArgb() const;

  float r = 0.0f;    // red, 0..1
  float g = 0.0f;    // green, 0..1
  float b = 0.0f;    // blue, 0..1
  float a = 255.0f;  // alpha, 0..1 once set by the owner
};
