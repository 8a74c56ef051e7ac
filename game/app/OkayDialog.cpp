/*
 * Sizes a message box to its wrapped text once, at construction, then waits for a confirm press or
 * a click on its button. The button's rectangle is kept relative to the dialog, so drawing adds
 * the dialog's position to it. Both ways out end in the virtual Close, so a subclass that
 * overrides it is told of either.
 */
#include "game/app/OkayDialog.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "game/app/DialogFrame.h"
#include "game/app/GameApp.h"
#include "game/app/GameTypes.h"

#include <cstring>

namespace {

constexpr const char* kButtonText = "OKAY!";

using dialog::kShadow;
using dialog::kWhite;
const Color kButtonTextColour(0.75f, 1.0f, 0.75f, 1.0f);

}  // namespace

OkayDialog::OkayDialog(GameApp* app, const char* title, const char* message, int32_t wrapWidth)
    : Gadget(app), mGameApp(app), mTitle(title != nullptr ? title : "") {
  mName = "Okay Dialog";
  const Font* font = app != nullptr ? app->mFont28 : nullptr;
  float textWidth = 0.0f, textHeight = 0.0f;
  int32_t lineHeight = 0;
  int32_t buttonTextWidth = 0;
  if (font != nullptr) {
    String wrapped = font->WordWrap(message, static_cast<float>(wrapWidth));
    // The message buffer holds 1023 bytes and the end of the text.
    if (wrapped.Length() >= kWrapBufferBytes) wrapped.Truncate(kWrapBufferBytes - 1);
    mMessage.AssignString(wrapped);
    font->GetExtent(mMessage.Text(), &textWidth, &textHeight);
    lineHeight = font->mLineHeight;
    buttonTextWidth = font->GetWidth(kButtonText);
  } else {
    mMessage.Assign(message != nullptr ? message : "");
  }
  // The box is centred on (400, 300). A text 300 wide and 56 high with a line height of 28 gives a
  // width of 360 and a height of 56 + 56 + 105 = 217, placed at x 220 and y 191.5.
  mW = textWidth + 60.0f;
  mH = textHeight + static_cast<float>(2 * lineHeight) + 105.0f;
  mX = 400.0f - mW / 2.0f;
  mY = 300.0f - mH / 2.0f;

  const int32_t buttonWidth = buttonTextWidth + 40;
  mButton.x = mW / 2.0f - static_cast<float>(buttonWidth / 2);
  // The line height cancels out between top and height, so the button ends 20 pixels above the
  // dialog's lower edge in any font: with a height of 217 and a line height of 28 it runs from 159
  // to 197.
  mButton.y = mH - 30.0f - static_cast<float>(lineHeight);
  mButton.w = static_cast<float>(buttonWidth);
  mButton.h = static_cast<float>(lineHeight + 10);
  mRegions.Add(&mButton);
}

void OkayDialog::OnAdded(GadgetManager* manager) {
  manager->mModalGadget = this;
  SetFocus(true);
}

void OkayDialog::Update() {
  if (mGameApp == nullptr) return;
  // The confirm that opened the dialog may still be reported in its first updates; the flag drops
  // only in an update without a press, and a later press then closes.
  if (!mGameApp->AnyButtonPressed(static_cast<int32_t>(ControllerSlot::Joystick1))) {
    mIgnorePress = false;
    return;
  }
  if (!mIgnorePress) Close();
}

void OkayDialog::MouseDown(int32_t x, int32_t y, int32_t button) {
  Gadget::MouseDown(x, y, button);
  // Other buttons, and left presses away from the button, leave the dialog open.
  if (button == plat::kMouseLeft && mHoveredRegion == &mButton) Close();
}

void OkayDialog::Close() {
  Kill();
  if (mGameApp == nullptr) return;
  for (int32_t& latch : mGameApp->mButtonLatch) latch = GameApp::kLatchHold;
}

void OkayDialog::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  Font* font = mGameApp != nullptr ? mGameApp->mFont28 : nullptr;
  const int32_t lineHeight = font != nullptr ? font->mLineHeight : 0;
  const int32_t x = static_cast<int32_t>(mX), y = static_cast<int32_t>(mY);
  const int32_t w = static_cast<int32_t>(mW), h = static_cast<int32_t>(mH);
  // Culling is off only while the dialog draws. The null check comes before this line and no
  // return follows it, so the counter-clockwise setting is put back at the end each time.
  graphics->SetCullMode(kCullSettingNone);
  dialog::DrawFrame(graphics, font, x, y, w, h, 20, 25, mTitle.Text());
  DrawShadowText(font, x + 30, y + lineHeight + 50, mMessage.Text(), 5, 5, kWhite, kShadow);
  dialog::DrawButton(graphics, static_cast<int32_t>(mButton.x + mX),
                     static_cast<int32_t>(mButton.y + mY), static_cast<int32_t>(mButton.w),
                     static_cast<int32_t>(mButton.h), mHoveredRegion == &mButton);
  DrawShadowTextCentered(font, static_cast<int32_t>(mButton.x + mX + mButton.w / 2.0f),
                         static_cast<int32_t>(mButton.y + mY) + 2, kButtonText, 5, 5,
                         kButtonTextColour, kShadow);
  graphics->SetCullMode(kCullSettingCcw);
}
