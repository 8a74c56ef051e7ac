/*
 * Draws simple shapes and bitmap text into an RGBA pixel buffer and encodes it as PNG, JPEG or
 * BMP. The drawing methods all end in Set, which clips to the image and overwrites instead of
 * blending, so they need no bounds checks of their own and later calls cover earlier ones. WriteTo
 * picks the encoder from the file extension and hands the bytes to the DataTree; an empty byte
 * vector is the encoders' sign of failure.
 */
#include "tools/gen/ImageWriter.h"

#include "tools/gen/Generator.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace gen {
namespace {

// A 5 by 7 pixel font: seven rows per character, bit 4 the leftmost column.
struct Glyph5x7 {
  char c;
  // The top row of 'A' is 0x0E, binary 01110, which lights the three middle columns.
  uint8_t rows[7];
};

constexpr Glyph5x7 kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}}, {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
};

// Lower case is looked up as upper case. Characters not in the table, the space among them, give
// null.
const Glyph5x7* FindGlyph(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph5x7& g : kFont) {
    if (g.c == upper) return &g;
  }
  return nullptr;
}

// The stb writers may deliver a file in several pieces, so each call appends to the vector passed
// as context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const uint8_t* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

}  // namespace

// Sizes below 1 become 1, so there is always at least one pixel. The buffer size comes from the
// arguments, not from mWidth and mHeight, and so doesn't depend on the order in which members are
// initialised.
Image::Image(int width, int height, Rgba fill)
    : mPixels(static_cast<size_t>(std::max(width, 1)) * std::max(height, 1) * 4),
      mWidth(std::max(width, 1)), mHeight(std::max(height, 1)) {
  Fill(fill);
}

// Reading outside the image gives a default Rgba instead of touching the buffer.
Rgba Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Rgba{};
  const uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
  return Rgba{p[0], p[1], p[2], p[3]};
}

// Pixels lie row by row from the top, four bytes each. A point outside is ignored, which the
// drawing methods count on for shapes that overlap the edge.
void Image::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
  uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::Fill(Rgba c) { FillRect(0, 0, mWidth, mHeight, c); }

// A zero or negative width or height draws nothing.
void Image::FillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) Set(i, j, c);
  }
}

// The top left cell has colour a. With cell 8, pixel (8, 0) gives 1 + 0, which is odd, so it takes
// b. The clamp prevents a division by zero.
void Image::Checker(int cell, Rgba a, Rgba b) {
  cell = std::max(cell, 1);
  for (int y = 0; y < mHeight; ++y) {
    for (int x = 0; x < mWidth; ++x) Set(x, y, ((x / cell + y / cell) % 2) ? b : a);
  }
}

void Image::VerticalGradient(Rgba top, Rgba bottom) {
  for (int y = 0; y < mHeight; ++y) {
    // t runs from 0 on the first row to 1 on the last. A single row would divide by zero, so it
    // just takes the top colour.
    const float t = mHeight > 1 ? static_cast<float>(y) / static_cast<float>(mHeight - 1) : 0.0f;
    auto mix = [t](uint8_t a, uint8_t b) {
      // Adding 0.5 makes the cast round to nearest: halfway from 0 to 255 is 127.5, stored as 128.
      return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t + 0.5f);
    };
    const Rgba c{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
    FillRect(0, y, mWidth, 1, c);
  }
}

void Image::Disc(float cx, float cy, float radius, Rgba c) {
  for (int y = 0; y < mHeight; ++y) {
    for (int x = 0; x < mWidth; ++x) {
      // Distances are measured from pixel centres, so a disc centred at (8, 8) is symmetric in a
      // 16 by 16 image.
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      const float edge = radius - std::sqrt(dx * dx + dy * dy);
      if (edge <= 0.0f) continue;
      Rgba p = c;
      // The outermost pixel of the rim fades by how far its centre lies inside: alpha 255 at 0.25
      // becomes 63. That alpha replaces the old pixel and isn't mixed with it.
      if (edge < 1.0f) p.a = static_cast<uint8_t>(static_cast<float>(c.a) * edge);
      Set(x, y, p);
    }
  }
}

void Image::Border(int thickness, Rgba c) {
  FillRect(0, 0, mWidth, thickness, c);
  FillRect(0, mHeight - thickness, mWidth, thickness, c);
  FillRect(0, 0, thickness, mHeight, c);
  FillRect(mWidth - thickness, 0, thickness, mHeight, c);
}

// Each character takes five columns and a gap, and the last gap is left off: four characters at
// scale 2 are 4 * 12 - 2 = 46 wide.
int Image::LabelWidth(std::string_view text, int scale) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

void Image::Label(int x, int y, std::string_view text, int scale, Rgba c) {
  for (char ch : text) {
    if (const Glyph5x7* g = FindGlyph(ch)) {
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
          // Bit 4 is column 0, so the mask moves right as col grows. Each lit bit becomes a square
          // of scale by scale pixels.
          if (g->rows[row] & (0x10 >> col)) FillRect(x + col * scale, y + row * scale, scale, scale, c);
        }
      }
    }
    // Characters without a glyph advance too and leave a blank cell, which keeps the text in step
    // with LabelWidth.
    x += 6 * scale;
  }
}

// Uses the largest scale that stays within 4/5 of the width and 3/5 of the height. For "GO" on 64
// by 64 the limits are 51 and 38: scale 4 is 44 wide and 28 high, scale 5 would be 55 wide, so 4
// is used and the text starts at (10, 18). Scale 1 is the minimum even where it doesn't fit; the
// overhang is clipped.
void Image::CentredLabel(std::string_view text, Rgba c) {
  int scale = 1;
  while (LabelWidth(text, scale + 1) <= mWidth * 4 / 5 && 7 * (scale + 1) <= mHeight * 3 / 5) ++scale;
  Label((mWidth - LabelWidth(text, scale)) / 2, (mHeight - 7 * scale) / 2, text, scale, c);
}

std::vector<uint8_t> Image::EncodePng() const {
  // An image without transparency is written without an alpha channel, so
  // that it loads as an opaque texture (which never blends).
  bool opaque = true;
  // Alpha is every fourth byte from index 3, and the scan stops at the first one below 255.
  for (size_t i = 3; i < mPixels.size() && opaque; i += 4) opaque = mPixels[i] == 255;
  std::vector<uint8_t> out;
  if (opaque) {
    std::vector<uint8_t> rgb(static_cast<size_t>(mWidth) * mHeight * 3);
    for (size_t i = 0, n = static_cast<size_t>(mWidth) * mHeight; i < n; ++i) {
      for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = mPixels[i * 4 + k];
    }
    // Clearing the output on failure drops any partial data, so callers see an empty vector. The
    // last argument is the row length in bytes.
    if (!stbi_write_png_to_func(AppendBytes, &out, mWidth, mHeight, 3, rgb.data(), mWidth * 3)) out.clear();
    return out;
  }
  if (!stbi_write_png_to_func(AppendBytes, &out, mWidth, mHeight, 4, mPixels.data(), mWidth * 4)) out.clear();
  return out;
}

// JPEG has no alpha, so the alpha bytes are dropped and a transparent pixel shows its stored
// colour in full.
std::vector<uint8_t> Image::EncodeJpeg(int quality) const {
  std::vector<uint8_t> rgb(static_cast<size_t>(mWidth) * mHeight * 3);
  for (size_t i = 0, n = static_cast<size_t>(mWidth) * mHeight; i < n; ++i) {
    for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = mPixels[i * 4 + k];
  }
  std::vector<uint8_t> out;
  if (!stbi_write_jpg_to_func(AppendBytes, &out, mWidth, mHeight, 3, rgb.data(), quality)) out.clear();
  return out;
}

// Three components are passed, so alpha is lost here as well.
std::vector<uint8_t> Image::EncodeBmp() const {
  std::vector<uint8_t> rgb(static_cast<size_t>(mWidth) * mHeight * 3);
  for (size_t i = 0, n = static_cast<size_t>(mWidth) * mHeight; i < n; ++i) {
    for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = mPixels[i * 4 + k];
  }
  std::vector<uint8_t> out;
  if (!stbi_write_bmp_to_func(AppendBytes, &out, mWidth, mHeight, 3, rgb.data())) out.clear();
  return out;
}

// The extension is matched without regard to case, and anything other than .jpg or .bmp is written
// as PNG. The lowered copy serves only this test; the file keeps the spelling of gamePath.
bool Image::WriteTo(const DataTree& tree, std::string_view gamePath) const {
  std::string lower(gamePath);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<uint8_t> bytes;
  // The length test comes first because size() - 4 would wrap round on a shorter name and make
  // compare throw.
  if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".jpg") == 0) {
    bytes = EncodeJpeg();
  } else if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".bmp") == 0) {
    bytes = EncodeBmp();
  } else {
    bytes = EncodePng();
  }
  if (bytes.empty()) {
    std::fprintf(stderr, "datagen: cannot encode %.*s\n", static_cast<int>(gamePath.size()), gamePath.data());
    return false;
  }
  return tree.Write(gamePath, bytes);
}

}  // namespace gen
