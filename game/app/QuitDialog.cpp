/*
 * Runs a modal yes/no box and serves as the base for others. Mouse clicks, window keys and
 * controller presses all end in OnYes or OnNo, which derived dialogs can override along with Title
 * and DrawBody. The mouse side works through mHoveredRegion and the controller side through
 * mChosen, which Update sets and KeyDown and Draw read. DrawBody decides how far down the drawn
 * buttons sit.
 */
#include "game/app/QuitDialog.h"

#include "engine/app/App.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "engine/input/PlayerController.h"
#include "game/app/DialogFrame.h"
#include "game/app/GameApp.h"
#include "game/app/GameTypes.h"

namespace {

constexpr float kButtonWidth = 96.0f;   // the mouse regions, logical pixels
constexpr float kButtonHeight = 55.0f;
constexpr float kYesLeft = 144.0f;
constexpr float kNoLeft = 342.0f;

using dialog::kShadow;
using dialog::kWhite;
const Color kYesText(0.75f, 1.0f, 0.75f, 1.0f);
const Color kNoText(1.0f, 0.75f, 0.75f, 1.0f);

}  // namespace

QuitDialog::QuitDialog(GameApp* app) : QuitDialog(app, Rect(113, 150, 575, 300), 182.0f) {}

// Derived dialogs pass their own size and button height through here. mRegions is given the
// addresses of mYes and mNo, so the dialog must not move in memory while they are listed.
QuitDialog::QuitDialog(GameApp* app, const Rect& rect, float buttonY)
    : Gadget(app),
      mGameApp(app),
      mYes(kYesLeft, buttonY, kButtonWidth, kButtonHeight),
      mNo(kNoLeft, buttonY, kButtonWidth, kButtonHeight) {
  mName = "Quit Dialog";
  mX = rect.x;
  mY = rect.y;
  mW = rect.w;
  mH = rect.h;
  mRegions.Add(&mYes);
  mRegions.Add(&mNo);
}

void QuitDialog::OnAdded(GadgetManager* manager) {
  Gadget::OnAdded(manager);
  manager->mModalGadget = this;
  // Update accepts a confirm press only while this dialog has the manager's focus.
  SetFocus(true);
}

// ---------------------------------------------------------------------------
// Input

void QuitDialog::Update() {
  if (mHoveredRegion != nullptr) mChosen = nullptr;
  if (mGameApp == nullptr) return;
  // Tested before the directions are read below, so a confirm answers with a choice made in an
  // earlier pass.
  if (mManager != nullptr && mManager->mFocusGadget == this &&
      mGameApp->AnyButtonPressed(static_cast<int32_t>(ControllerSlot::Joystick1))) {
    if (mChosen != nullptr) {
      KeyDown(kKeyChosen);
    } else {
      OnYes();
    }
  }
  // Needs no focus. A centred control leaves the choice as it was, and if two controllers push
  // opposite ways, the higher slot wins.
  for (int32_t slot = 0; slot < kControllerSlotCount; ++slot) {
    const PlayerController* controller = mGameApp->Controller(slot);
    if (controller == nullptr || controller->mKind == ControllerKind::Mouse) continue;
    float x = 0.0f, y = 0.0f;
    controller->GetDirection(x, y);
    if (x < 0.0f) mChosen = &mYes;
    if (x > 0.0f) mChosen = &mNo;
  }
}

void QuitDialog::KeyDown(int32_t key) {
  switch (key) {
    case kKeyYes: OnYes(); break;
    case kKeyNo:
    case kKeyEscape: OnNo(); break;
    case kKeyChosen:
      if (mChosen == &mYes) OnYes();
      if (mChosen == &mNo) OnNo();
      break;
    default: break;
  }
}

void QuitDialog::MouseDown(int32_t x, int32_t y, int32_t button) {
  Gadget::MouseDown(x, y, button);
  if (button != plat::kMouseLeft) return;
  // The answer depends on the hovered region, not on x and y directly; a click outside both
  // buttons does nothing.
  if (mHoveredRegion == &mYes) OnYes();
  if (mHoveredRegion == &mNo) OnNo();
}

void QuitDialog::OnYes() {
  if (mApp != nullptr) mApp->Quit();
}

void QuitDialog::OnNo() { Kill(); }

// ---------------------------------------------------------------------------
// Drawing

void QuitDialog::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  Font* font = mGameApp != nullptr ? mGameApp->mFont28 : nullptr;
  // Without a font the layout goes on with heights and widths of zero.
  const int32_t lineHeight = font != nullptr ? font->mLineHeight : 0;
  const int32_t x = static_cast<int32_t>(mX), y = static_cast<int32_t>(mY);
  const int32_t w = static_cast<int32_t>(mW), h = static_cast<int32_t>(mH);
  dialog::DrawFrame(graphics, font, x, y, w, h, 15, 15, Title());

  const int32_t row = DrawBody(font, lineHeight);
  // The drawn buttons are placed from the text; the mouse regions keep
  // their fixed places.
  const int32_t centre = x + w / 2;
  const int32_t yesWidth = font != nullptr ? font->GetWidth("YES") : 0;
  const int32_t noWidth = font != nullptr ? font->GetWidth("NO") : 0;
  const bool anyHovered = mHoveredRegion != nullptr;
  // A hovered button outranks the one chosen by controller, so the two are not lit together.
  const bool yesLit = mHoveredRegion == &mYes || (!anyHovered && mChosen == &mYes);
  const bool noLit = mHoveredRegion == &mNo || (!anyHovered && mChosen == &mNo);
  dialog::DrawButton(graphics, centre - 110 - yesWidth / 2, row, yesWidth + 30, 55, yesLit);
  // Uses the width of YES for this box too, so both buttons are the same size; only the text is
  // placed by its own width. With centre 400 and a YES 60 wide, the boxes start at 260 and 458,
  // each 90 wide.
  dialog::DrawButton(graphics, centre + 88 - yesWidth / 2, row, yesWidth + 30, 55, noLit);
  DrawShadowText(font, centre - 100 - yesWidth / 2, row, "YES", 5, 5, kYesText, kShadow);
  DrawShadowText(font, centre + 100 - noWidth / 2, row, "NO", 5, 5, kNoText, kShadow);
}

// For a dialog at y 150 and a line height of 40, the lines stand at 228 and 260 and the button row
// at 313.
int32_t QuitDialog::DrawBody(Font* font, int32_t lineHeight) {
  const int32_t x = static_cast<int32_t>(mX), y = static_cast<int32_t>(mY);
  DrawShadowText(font, x + 40, y + 78, "ARE YOU SURE YOU WANT", 5, 5, kWhite, kShadow);
  DrawShadowText(font, x + 40, y + 70 + lineHeight, "TO QUIT TUMBLEWISP?", 5, 5, kWhite, kShadow);
  return y + 3 * lineHeight + 43;
}

// The step is added only between lines, so the result is the last line's own y: three lines from
// 100, 20 apart, return 140. With a count of 0 it returns the y it was given.
int32_t QuitDialog::DrawLines(Font* font, const char* const* lines, int32_t count, int32_t x,
                              int32_t y, int32_t step, int32_t shadow) {
  int32_t lineY = y;
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) lineY += step;
    DrawShadowText(font, x, lineY, lines[i], shadow, shadow, kWhite, kShadow);
  }
  return lineY;
}

int32_t QuitDialog::DrawWarning(const char* const* lines, int32_t count, int32_t lineHeight) {
  static const char* const kClosingLine = "ARE YOU SURE THIS IS WHAT YOU WANT TO DO?";
  Font* small = mGameApp != nullptr ? mGameApp->mFont16 : nullptr;
  const int32_t smallHeight = small != nullptr ? small->mLineHeight : 0;
  const int32_t x = static_cast<int32_t>(mX) + 35;
  const int32_t last = DrawLines(small, lines, count, x, static_cast<int32_t>(mY) + 78,
                                 smallHeight - 5, 3);
  // With a small font 20 high, a line height of 40 and the dialog at y 150, two warning lines
  // stand at 228 and 243, the closing line at 273 and the button row at 315.
  const int32_t closing = last + 2 * smallHeight - 10;
  (void)DrawLines(small, &kClosingLine, 1, x, closing, 0, 3);
  return closing + smallHeight + lineHeight - 18;
}
