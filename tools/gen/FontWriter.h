#pragma once
// Bitmap fonts for the sample data and the test fixtures: "font.description"
// (page and glyph counts, then 33-byte glyph records) and its page images
// "data%d.png", rendered with FreeType from a TrueType file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gen {

class DataTree;

// One glyph record of "font.description".
struct FontRecord {
  uint8_t character = 0;
  int32_t page = 0;
  float x = 0, y = 0, width = 0, height = 0;  // pixels in the page
  int32_t advance = 0;
  int32_t xOffset = 0, yOffset = 0;
};

// The bytes of a "font.description" with the given counts and records (the
// page count is written as given, so fixtures can lie about it).
std::vector<uint8_t> EncodeFontDescription(int32_t pageCount, const std::vector<FontRecord>& records);

// Renders the printable ASCII characters of `ttfPath` at `pixelSize` into
// the folder `gamePath` ("fonts\name"): "font.description" and as many
// "data%d.png" pages (white glyphs on transparency) as needed.
bool WriteTrueTypeFont(const DataTree& tree, std::string_view gamePath, const std::string& ttfPath,
                       int pixelSize);

}  // namespace gen
