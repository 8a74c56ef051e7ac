/*
 * Reads a bitmap font from a folder and draws, measures and wraps text with it. Load checks the
 * description file, loads the page images and passes each record to SetGlyph, which fills the
 * 256-entry table indexed by byte value. Drawing and measuring walk the text a byte at a time
 * through that table, skip bytes without a glyph and advance a pen by the glyph's advance and
 * mScale. Text is therefore single-byte, not UTF-8.
 */
#include "engine/graphics/Font.h"

#include "engine/util/FileReport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"
#include "platform/window/MessageBox.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr size_t kHeaderBytes = 8;
// One character byte and eight 4-byte fields, packed without padding: 1 + 8 x 4 = 33.
constexpr size_t kRecordBytes = 33;
// A glyph's rectangle lies on a page image, and no image is larger than
// 16384 pixels a side: a coordinate far past that (or no number at all) is a
// damaged file, not a glyph, and would not even convert to whole pixels.
constexpr float kMaxGlyphCoordinate = 65536.0f;

bool IsGlyphCoordinate(float value) {
  return std::isfinite(value) && std::fabs(value) <= kMaxGlyphCoordinate;
}

// A pen position or a width in whole pixels, truncated and held to the
// int32 range: the advances of a damaged font can add up past it.
int32_t WholePixels(float value) {
  // Converting a float outside the int32 range is undefined in C++, so the limits are tested
  // before the cast. NaN would fail both comparisons and is caught first. The upper test uses
  // 2147483648 because a float cannot hold 2147483647.
  if (std::isnan(value)) return 0;
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace

Font::Font(Graphics* graphics, const char* folder) : mGraphics(graphics) {
  // A failed Load may leave some pages and glyphs behind; Empty drops them, so the font ends up
  // either complete or blank.
  if (!Load(folder ? folder : "")) Empty();
}

Font::~Font() { Empty(); }

void Font::Empty() {
  // The glyphs and their sprites go first, since the sprites were built on the page textures
  // released next.
  for (FontGlyph& g : mGlyphs) g = FontGlyph{};
  for (int i = 0; i < mPages.Count(); ++i) static_cast<Texture*>(mPages.At(i))->Release();
  mPages.Clear();
  mSpaceAdvance = 0;
  mLineHeight = 0;
}

bool Font::Load(const char* folder) {
  std::vector<uint8_t> bytes;
  const std::string path = std::string(folder) + "\\font.description";
  if (!plat::ReadWholeFile(path, bytes)) {  // missing: empty, nothing reported
    LogUnreadableFile("Font", path);
    return true;
  }

  auto fail = [&](const char* reason) {
    char text[512];
    std::snprintf(text, sizeof text, "%s: %s", path.c_str(), reason);
    plat::ShowMessageBox("FONT LOAD FAILED!", text);
    return false;
  };
  if (bytes.size() < kHeaderBytes) return fail("the file ends inside its counts");
  const int32_t pageCount = le::ReadI32(bytes.data());
  const int32_t glyphCount = le::ReadI32(bytes.data() + 4);
  if (pageCount < 0 || glyphCount < 0) return fail("a negative count");
  // The product is taken in 64 bits so that a huge count cannot wrap to a small one. The
  // subtraction cannot go below zero because the header length was checked above. 100 glyphs need
  // 3300 bytes after the header.
  if (static_cast<uint64_t>(glyphCount) * kRecordBytes > bytes.size() - kHeaderBytes) {
    return fail("the glyph count runs past the end of the file");
  }
  if (pageCount > 256) return fail("more pages than a font can have");

  for (int32_t i = 0; i < pageCount; ++i) {
    char name[512];
    std::snprintf(name, sizeof name, "%s\\data%d.png", folder, i);
    Texture* page = mGraphics->LoadTexture(name, true);
    // The page joins mPages before it is checked, so that on failure Empty releases it with the
    // others.
    mPages.Add(page);
    if (!page->mName) return fail("a page image does not load");
  }

  const uint8_t* p = bytes.data() + kHeaderBytes;
  for (int32_t k = 0; k < glyphCount; ++k, p += kRecordBytes) {
    const uint8_t character = p[0];
    const int32_t page = le::ReadI32(p + 1);
    const float x = le::ReadF32(p + 5);
    const float y = le::ReadF32(p + 9);
    const float width = le::ReadF32(p + 13);
    const float height = le::ReadF32(p + 17);
    const int32_t advance = le::ReadI32(p + 21);
    const int32_t xOffset = le::ReadI32(p + 25);
    const int32_t yOffset = le::ReadI32(p + 29);
    if (!IsGlyphCoordinate(x) || !IsGlyphCoordinate(y) || !IsGlyphCoordinate(width) ||
        !IsGlyphCoordinate(height)) {
      return fail("a glyph rectangle outside any page");
    }
    // The line height becomes that of the tallest glyph rectangle, in whole pixels; the file has
    // no field for it.
    if (height > static_cast<float>(mLineHeight)) mLineHeight = static_cast<int32_t>(height);
    SetGlyph(character, page, x, y, width, height, advance, xOffset, yOffset);
  }
  return true;
}

void Font::SetGlyph(uint8_t character, int32_t page, float x, float y, float width, float height,
                    int32_t advance, int32_t xOffset, int32_t yOffset) {
  FontGlyph& g = mGlyphs[character];
  g.present = true;
  // A space keeps only its advance and gets no sprite, so drawing must handle it before looking at
  // g.sprite.
  if (character == ' ') {
    mSpaceAdvance = advance;
    return;
  }
  g.advance = advance;
  g.xOffset = xOffset;
  g.yOffset = yOffset;
  // A page number outside the loaded pages becomes a null texture instead of indexing past the
  // list.
  Texture* texture =
      page >= 0 && page < mPages.Count() ? static_cast<Texture*>(mPages.At(page)) : nullptr;
  g.sprite = std::make_unique<Sprite>(mGraphics, texture, static_cast<int32_t>(x),
                                      static_cast<int32_t>(y), static_cast<int32_t>(width) + 1,
                                      static_cast<int32_t>(height) + 1);
}

// ---------------------------------------------------------------------------
// Drawing and measuring

void Font::Draw(const char* text, int32_t x, int32_t y, const Color& color) {
  if (!text) return;
  float penX = static_cast<float>(x);
  float penY = static_cast<float>(y);
  for (const char* c = text; *c; ++c) {
    const uint8_t b = static_cast<uint8_t>(*c);
    // Line breaks are handled before the glyph lookup, which would otherwise skip them in a font
    // without a glyph for that byte.
    if (b == '\n') {
      penX = static_cast<float>(x);
      penY += static_cast<float>(mLineHeight);
      continue;
    }
    const FontGlyph& g = mGlyphs[b];
    if (!g.present) continue;
    if (b == ' ') {
      penX = static_cast<float>(WholePixels(penX + static_cast<float>(mSpaceAdvance) * mScale));
      continue;
    }
    if (g.sprite) {
      if (mScale == 1.0f) {
        g.sprite->Draw(penX + static_cast<float>(g.xOffset), penY + static_cast<float>(g.yOffset), color);
      } else {
        const float xo = static_cast<float>(g.xOffset) * mScale;
        const float yo = static_cast<float>(g.yOffset) * mScale;
        g.sprite->DrawPart(penX + xo, penY + yo, (static_cast<float>(g.advance) - xo) * mScale,
                           (static_cast<float>(mLineHeight) - yo) * mScale, color);
      }
    }
    // The pen drops its fraction after each character. An advance of 7 at scale 1.5 moves it from
    // 0 to 10 and then 20, while GetWidth adds the fractions first and gives 21 for the same two
    // characters.
    penX = static_cast<float>(WholePixels(penX + static_cast<float>(g.advance) * mScale));
  }
}

void Font::DrawCentered(const char* text, int32_t x, int32_t y, const Color& color) {
  // GetWidth adds up the whole text across line breaks, so this centres single lines. Half of an
  // odd width is cut: 25 moves the text 12 pixels left.
  Draw(text, x - GetWidth(text) / 2, y, color);
}

float Font::ByteWidth(uint8_t c) const {
  if (c == ' ') return static_cast<float>(mSpaceAdvance);
  const FontGlyph& g = mGlyphs[c];
  return g.present ? static_cast<float>(g.advance) * mScale : 0.0f;
}

int32_t Font::GetWidth(const char* text) const {
  if (!text) return 0;
  float sum = 0.0f;
  for (const char* c = text; *c; ++c) {
    const uint8_t b = static_cast<uint8_t>(*c);
    if (b == ' ' || mGlyphs[b].present) sum += ByteWidth(b);
  }
  // Adding one half before truncation rounds to the nearest pixel: 20.6 becomes 21.
  return WholePixels(sum + 0.5f);
}

void Font::GetExtent(const char* text, float* width, float* height) const {
  float w = 0.0f, h = 0.0f;
  float lineWidth = 0.0f;
  float runningHeight = static_cast<float>(mLineHeight);
  for (const char* c = text ? text : ""; *c; ++c) {
    const uint8_t b = static_cast<uint8_t>(*c);
    if (b == '\n') {
      lineWidth = 0.0f;
      runningHeight += static_cast<float>(mLineHeight);
      continue;
    }
    if (b == ' ') {
      lineWidth += static_cast<float>(mSpaceAdvance);
      continue;
    }
    if (!mGlyphs[b].present) continue;
    lineWidth += static_cast<float>(mGlyphs[b].advance) * mScale;
    // Only a visible glyph raises the extents, so trailing spaces and line breaks do not count.
    // With a line height of 20, "A" followed by a line break is 20 high, and with a "B" after it
    // 40.
    if (lineWidth > w) w = lineWidth;
    if (runningHeight > h) h = runningHeight;
  }
  *width = w;
  *height = h;
}

String Font::WordWrap(const char* text, float maxWidth) const {
  const std::string in = text ? text : "";
  std::string out;
  std::vector<size_t> outPos(in.size(), 0);  // where each input byte went in `out`
  float w = 0.0f;
  size_t lineStart = 0;
  size_t i = 0;
  while (i < in.size()) {
    const uint8_t c = static_cast<uint8_t>(in[i]);
    if (c == '\n') {
      w = 0.0f;
      lineStart = i + 1;
      outPos[i] = out.size();
      out.push_back('\n');
      ++i;
      continue;
    }
    const float b = ByteWidth(c);
    // Example with 10 per character, spaces included, and a maxWidth of 50: in "abc defg" the "e"
    // would reach 60, so the output is cut back to "abc", a break is added and reading resumes at
    // "d".
    if (w + b > maxWidth) {
      size_t space = std::string::npos;
      // The search runs from i - 1 down to lineStart + 1. A space that opens the line is left out,
      // as breaking there would only produce an empty line.
      for (size_t j = i; j-- > lineStart + 1;) {
        if (in[j] == ' ') {
          space = j;
          break;
        }
      }
      if (space != std::string::npos) {
        // The space becomes the break; what follows it is measured again.
        out.resize(outPos[space]);
        out.push_back('\n');
        i = space + 1;
        lineStart = i;
        w = 0.0f;
        continue;
      }
      // With no usable space the word itself is split before this byte. The byte is then appended
      // without another width test, so the loop advances even when one character is wider than
      // maxWidth.
      out.push_back('\n');
      lineStart = i;
      w = 0.0f;
    }
    outPos[i] = out.size();
    out.push_back(static_cast<char>(c));
    w += b;
    ++i;
  }
  return String(out.c_str());
}

void Font::Draw3D(const char* text, const Vec3& position, const Vec3& right, const Vec3& down,
                  const Vec3& normal, const Color& color) {
  if (!text) return;
  Vec3 r = right, d = down;
  // The directions are normalised in copies, so their length does not affect the text size: at
  // scale 1 one pixel of advance is one world unit.
  Vec3Normalize(r);
  Vec3Normalize(d);
  // Culling is off so that the text shows from both sides.
  mGraphics->SetCullMode(kCullSettingNone);
  mGraphics->SetTint(color.r, color.g, color.b, color.a);
  Vec3 p = position;
  for (const char* c = text; *c; ++c) {
    const uint8_t b = static_cast<uint8_t>(*c);
    const FontGlyph& g = mGlyphs[b];
    if (!g.present) continue;
    if (b == ' ') {
      const float s = static_cast<float>(mSpaceAdvance) * mScale;
      p = Vec3(p.x + r.x * s, p.y + r.y * s, p.z + r.z * s);
      continue;
    }
    const float a = static_cast<float>(g.advance) * mScale;
    const float h = static_cast<float>(mLineHeight) * mScale;
    // The quad spans the advance along `right` and the full line height along `down`; p1 is also
    // where the next character starts. The glyph's own offsets are not applied here.
    const Vec3 p1(p.x + a * r.x, p.y + a * r.y, p.z + a * r.z);
    const Vec3 p2(p.x + h * d.x, p.y + h * d.y, p.z + h * d.z);
    const Vec3 p3(p1.x + h * d.x, p1.y + h * d.y, p1.z + h * d.z);
    if (g.sprite) g.sprite->DrawQuad3D(p, p1, p2, p3, normal, nullptr);
    p = p1;
  }
  // The mode is set to a fixed value, not to the one found on entry, so a caller using another
  // mode must set it again.
  mGraphics->SetCullMode(kCullSettingCcw);
  mGraphics->ClearTint();
}
