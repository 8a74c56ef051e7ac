/*
 * Paints the common dialog parts from back to front, so that each translucent rectangle blends
 * over what is already there.
 */
#include "game/app/DialogFrame.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"

namespace dialog {

void DrawFrame(Graphics* graphics, Font* font, int32_t x, int32_t y, int32_t w, int32_t h,
               int32_t bandInset, int32_t bandTop, const char* title) {
  graphics->FillRect(0, 0, 800, 600, kScreenShade);
  graphics->FillRect(x, y, w, h, kFrameOuter);
  // The inset of 10 on each side leaves a rim of the half-transparent outer blue, giving the
  // two-tone frame.
  graphics->FillRect(x + 10, y + 10, w - 20, h - 20, kFrameInner);
  graphics->FillRect(x + bandInset, y + bandTop, w - 2 * bandInset, 55, kTitleBand);
  DrawShadowTextCentered(font, x + w / 2, y + bandTop, title, 5, 5, kTitleText, kShadow);
}

void DrawButton(Graphics* graphics, int32_t x, int32_t y, int32_t w, int32_t h, bool lit) {
  graphics->FillRect(x, y, w, h, lit ? kButtonLit : kButtonIdle);
}

}  // namespace dialog
