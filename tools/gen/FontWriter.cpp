/*
 * Rasterises printable ASCII with FreeType, packs the glyphs row by row into square pages, and
 * stores the pages as PNG files beside a binary table saying where each glyph lies.
 * WriteTrueTypeFont draws a glyph and fills its FontRecord in the same pass. EncodeFontDescription
 * runs last, because its header needs the final number of pages.
 */
#include "tools/gen/FontWriter.h"

#include "tools/gen/Generator.h"
#include "tools/gen/ImageWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace gen {
namespace {

// Appends the value's bytes in host order. Callers name T explicitly, so the width in the file
// doesn't hang on the argument's type.
template <typename T>
void Put(std::vector<uint8_t>& out, T value) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

}  // namespace

// Fields go out one by one because copying the whole struct would bring in the padding after the
// one-byte character. With 95 records the result is 8 + 95 * 33 = 3143 bytes.
std::vector<uint8_t> EncodeFontDescription(int32_t pageCount, const std::vector<FontRecord>& records) {
  std::vector<uint8_t> out;
  Put<int32_t>(out, pageCount);
  Put<int32_t>(out, static_cast<int32_t>(records.size()));
  for (const FontRecord& r : records) {
    Put<uint8_t>(out, r.character);
    Put<int32_t>(out, r.page);
    Put<float>(out, r.x);
    Put<float>(out, r.y);
    Put<float>(out, r.width);
    Put<float>(out, r.height);
    Put<int32_t>(out, r.advance);
    Put<int32_t>(out, r.xOffset);
    Put<int32_t>(out, r.yOffset);
  }
  return out;
}

bool WriteTrueTypeFont(const DataTree& tree, std::string_view gamePath, const std::string& ttfPath,
                       int pixelSize) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(library, ttfPath.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "datagen: cannot open the font %s\n", ttfPath.c_str());
    FT_Done_FreeType(library);
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  // FreeType metrics are in 1/64 pixel: an ascender of 840 is 13.125 and rounds up to 14. The
  // descender is negative below the baseline, hence the sign change.
  const int ascent = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0));
  const int descent = static_cast<int>(std::ceil(-face->size->metrics.descender / 64.0));
  const int lineHeight = ascent + descent;
  const int pageSize = pixelSize > 40 ? 512 : 256;

  std::vector<Image> pages;
  pages.emplace_back(pageSize, pageSize, Rgba{255, 255, 255, 0});
  std::vector<FontRecord> records;
  // The pen is the top left corner of the next glyph, and shelf is the tallest bitmap in the
  // current row. Starting at 1 leaves a clear margin.
  int penX = 1, penY = 1, shelf = 0;
  bool ok = true;
  for (int c = 32; c < 127; ++c) {
    // A character that fails to render gets no record, and the result stays true.
    if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const int advance = static_cast<int>(std::lround(g->advance.x / 64.0));
    FontRecord r;
    r.character = static_cast<uint8_t>(c);
    // It takes no room on a page: page, position and width stay zero.
    if (c == ' ') {
      // The space carries the line height, so every line is as tall.
      r.advance = advance;
      r.height = static_cast<float>(lineHeight) + 0.5f;
      records.push_back(r);
      continue;
    }
    const int bw = std::max(1, static_cast<int>(g->bitmap.width));
    const int bh = std::max(1, static_cast<int>(g->bitmap.rows));
    // The extra 1 keeps a clear column at the edge. On a 256 page with penX 240, a 15 wide glyph
    // fits exactly (256) and a 16 wide one starts a new row.
    if (penX + bw + 1 > pageSize) {
      penX = 1;
      penY += shelf + 1;
      shelf = 0;
    }
    if (penY + bh + 1 > pageSize) {
      pages.emplace_back(pageSize, pageSize, Rgba{255, 255, 255, 0});
      penX = penY = 1;
      shelf = 0;
    }
    // Taken only after a page may have been added, since growing the vector can move the images.
    Image& page = pages.back();
    for (unsigned y = 0; y < g->bitmap.rows; ++y) {
      for (unsigned x = 0; x < g->bitmap.width; ++x) {
        const uint8_t a = g->bitmap.buffer[y * static_cast<unsigned>(g->bitmap.pitch) + x];
        page.Set(penX + static_cast<int>(x), penY + static_cast<int>(y), Rgba{255, 255, 255, a});
      }
    }
    r.page = static_cast<int32_t>(pages.size() - 1);
    r.x = static_cast<float>(penX);
    r.y = static_cast<float>(penY);
    // The sprite is trunc(size) + 1 pixels: store the size just under the
    // bitmap's last pixel.
    r.width = static_cast<float>(bw) - 0.5f;
    // A height of 9 is stored as 8.5, and trunc(8.5) + 1 gives 9 back.
    r.height = static_cast<float>(bh) - 0.5f;
    r.advance = advance;
    r.xOffset = g->bitmap_left;
    // bitmap_top counts up from the baseline, while the record counts down from the line's top:
    // ascent 14 and bitmap_top 11 give 3.
    r.yOffset = ascent - g->bitmap_top;
    records.push_back(r);
    penX += bw + 1;
    shelf = std::max(shelf, bh);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  const std::string folder(gamePath);
  for (size_t i = 0; i < pages.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "\\data%zu.png", i);
    // The write stands before ok, so a failed page doesn't stop the later ones.
    ok = pages[i].WriteTo(tree, folder + name) && ok;
  }
  return tree.Write(folder + "\\font.description",
                    EncodeFontDescription(static_cast<int32_t>(pages.size()), records)) && ok;
}

}  // namespace gen
