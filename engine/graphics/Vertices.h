#pragma once
// The three vertex layouts Graphics draws with, each with one texture pair.
// Little-endian floats, no padding; colours are packed 0xAARRGGBB.

#include <cstdint>

// 2D, pre-transformed: target pixels, z and rhw 1.0 for every 2D draw.
struct ScreenVertex {
  float x, y, z, rhw;  // pixels; depth 0..1; reciprocal w
  uint32_t color;      // 0xAARRGGBB
  float u, v;          // texture coordinates
};
static_assert(sizeof(ScreenVertex) == 28, "ScreenVertex is 28 bytes");

// Lit 3D: the layout of every model file and mesh vertex buffer.
struct LitVertex {
  float x, y, z;     // world or model units
  float nx, ny, nz;  // normal (not renormalised by the device)
  float u, v;        // texture coordinates
};
static_assert(sizeof(LitVertex) == 32, "LitVertex is 32 bytes");

// Unlit 3D with a colour (the ball's blob shadow).
struct ColoredVertex {
  float x, y, z;
  float nx, ny, nz;
  uint32_t color;  // 0xAARRGGBB
  float u, v;
};
static_assert(sizeof(ColoredVertex) == 36, "ColoredVertex is 36 bytes");
