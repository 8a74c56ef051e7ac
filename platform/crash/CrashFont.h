#pragma once
// A built-in 5 by 7 pixel font for the crash window, which must not depend
// on the game's data files. Printable ASCII (32..126); every glyph sits in
// a 6 by 9 cell.

#include <cstdint>

namespace plat {

constexpr int kCrashGlyphWidth = 5;
constexpr int kCrashGlyphHeight = 7;
constexpr int kCrashCellWidth = 6;
constexpr int kCrashLineHeight = 10;
constexpr int kCrashFirstGlyph = 32;
constexpr int kCrashGlyphCount = 95;

// Seven rows, top first; bit 4 is the leftmost pixel. Bytes outside the
// printable range show as '?'.
const uint8_t* CrashGlyph(unsigned char character);

}  // namespace plat
