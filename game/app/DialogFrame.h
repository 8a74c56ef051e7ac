#pragma once
// What every modal dialog draws alike: the colours (the screen shade
// behind it, its two-tone frame, the title band and text, shadowed white
// text and the idle and lit buttons), the shaded screen with the framed
// box and its title, and a button's face.

#include "engine/util/Color.h"

#include <cstdint>

class Font;
class Graphics;

namespace dialog {

inline const Color kScreenShade(0.0f, 0.0f, 0.0f, 0.75f);
inline const Color kFrameOuter(0.0f, 0.0f, 1.0f, 0.5f);
inline const Color kFrameInner(0.0f, 0.0f, 1.0f, 1.0f);
inline const Color kTitleBand(0.0f, 1.0f, 1.0f, 0.5f);
inline const Color kTitleText(1.0f, 1.0f, 0.0f, 1.0f);
inline const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
inline const Color kShadow(0.0f, 0.0f, 0.0f, 1.0f);
inline const Color kButtonLit(0.5f, 0.5f, 1.0f, 1.0f);
inline const Color kButtonIdle(0.0f, 0.0f, 0.5f, 0.75f);

// Shades the whole logical screen, frames the box (x, y, w, h) in its outer
// and inner blue and draws the title band, `bandInset` in from the box's
// sides and `bandTop` below its top, 55 high, with the title centred at its
// top in yellow with a black shadow.
void DrawFrame(Graphics* graphics, Font* font, int32_t x, int32_t y, int32_t w, int32_t h,
               int32_t bandInset, int32_t bandTop, const char* title);

// A button's face: lit while hovered or chosen, else idle.
void DrawButton(Graphics* graphics, int32_t x, int32_t y, int32_t w, int32_t h, bool lit);

}  // namespace dialog
