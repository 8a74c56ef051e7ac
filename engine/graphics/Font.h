#pragma once
// Font: a bitmap font kept in a folder: "font.description" (the glyph table)
// and page images "%s\data%d.png" (folder, page from 0). Each glyph is a
// Sprite cut from its page. Fonts draw text on the logical screen (with an
// optional scale), measure it, wrap it to a width and draw it on quads in
// the 3D world.
//
// "font.description", little-endian, no padding: int32 page count P, int32
// glyph count G, then G records of 33 bytes: uint8 character, int32 page,
// float32 x, y, width, height (pixels in the page), int32 advance, int32 x
// offset, int32 y offset. A missing file leaves an empty font silently; a
// file that ends inside its records, counts that are negative or larger
// than the file can hold, or a page image that does not load, leave an
// empty font and a message.

#include "engine/util/Color.h"
#include "engine/util/PointerList.h"
#include "engine/util/String.h"
#include "engine/util/Vec3.h"

#include <cstdint>
#include <memory>

class Graphics;
class Sprite;

struct FontGlyph {
  bool present = false;  // the character is in the font
  int32_t advance = 0;   // pen advance after the glyph, pixels
  int32_t xOffset = 0;   // glyph's top-left relative to the pen
  int32_t yOffset = 0;
  std::unique_ptr<Sprite> sprite;  // owned; null for ' ' and absent glyphs
};

class Font {
 public:
  Font(Graphics* graphics, const char* folder);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  virtual ~Font();

  void SetGlyph(uint8_t character, int32_t page, float x, float y, float width, float height,
                int32_t advance, int32_t xOffset, int32_t yOffset);
  void Draw(const char* text, int32_t x, int32_t y, const Color& color);
  void DrawCentered(const char* text, int32_t x, int32_t y, const Color& color);
  int32_t GetWidth(const char* text) const;
  // Width and height of the drawn glyphs; (0, 0) without any.
  void GetExtent(const char* text, float* width, float* height) const;
  // The text with '\n' put in so that no line is wider than maxWidth: at the
  // line's last space, or before the byte that does not fit.
  String WordWrap(const char* text, float maxWidth) const;
  // Glyph quads from P along R (advance) and D (line height), facing
  // `normal`, tinted by `color`.
  void Draw3D(const char* text, const Vec3& position, const Vec3& right, const Vec3& down,
              const Vec3& normal, const Color& color);

  bool IsEmpty() const { return mPages.Count() == 0 && mLineHeight == 0; }
  const FontGlyph& Glyph(uint8_t c) const { return mGlyphs[c]; }

 private:
  bool Load(const char* folder);
  void Empty();
  float ByteWidth(uint8_t c) const;

 public:
  Graphics* mGraphics;          // not owned
  PointerList mPages;           // Texture* per page, each holding one reference
  int32_t mSpaceAdvance = 0;    // advance of ' ', pixels
  int32_t mLineHeight = 0;      // largest glyph height, truncated
  float mScale = 1.0f;          // callers change it around a draw
  FontGlyph mGlyphs[256];       // by byte value
};
