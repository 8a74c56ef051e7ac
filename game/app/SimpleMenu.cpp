/*
 * Keeps a column of text rows and spacers, and turns mouse, button and direction input into one
 * selected row whose id goes to OnItemChosen. Adding rows sums their heights and sets
 * mNeedsLayout; the next Update runs Relayout, which fixes the width, places the mouse regions,
 * selects the first row and takes the focus. Draw repeats the layout's position arithmetic from
 * mWidth and mHeight, so the two must change together. Mouse and direction controls share
 * mSelected: hovering and stepping both move it, and a click or button press chooses it.
 */
#include "game/app/SimpleMenu.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "engine/gui/HotspotRegion.h"
#include "engine/input/PlayerController.h"
#include "game/app/GameApp.h"
#include "game/app/MenuItem.h"

#include <cmath>

namespace {

// The panel hugs the lower right corner: its right edge 10 logical pixels
// from the right of the screen, its bottom edge 10 from the bottom.
constexpr int32_t kPanelRight = 790;
constexpr int32_t kPanelBottom = 590;
constexpr int32_t kPanelMargin = 10;       // inside the panel, around the rows
constexpr int32_t kTitleBarHeight = 20;
constexpr int32_t kIconGap = 5;            // between icon, text and sprites
constexpr int32_t kTextPad = 2;            // added to every measured text
constexpr int32_t kPictureDrop = 10;       // icons and sprites sit this far below the row's top
constexpr float kRowHeightOfLine = 0.8f;   // row height per font line height
constexpr float kRegionTopOfLine = 0.23f;  // region top below the row's top, per line height
// With a line height of 40, rows are 32 apart and a region runs from 9.2 to 39.2 below its row's
// top; the next one starts at 41.2, so neighbouring plain rows do not overlap under the mouse.
constexpr float kRegionHeightOfLine = 0.75f;

const Color kPanelColour(0.0f, 0.0f, 1.0f, 0.75f);
const Color kTitleBarColour(0.5f, 0.5f, 1.0f, 0.75f);
const Color kTitleTextColour(1.0f, 1.0f, 1.0f, 0.65f);
const Color kHighlightColour(0.5f, 0.5f, 1.0f, 0.95f);
const Color kShadowColour(0.0f, 0.0f, 0.0f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// A missing font measures as 0 here and in TextWidthOf, so rows can be added and laid out without
// one.
int32_t LineHeightOf(const Font* font) { return font != nullptr ? font->mLineHeight : 0; }

int32_t TextWidthOf(const Font* font, const char* text) {
  return font != nullptr ? font->GetWidth(text) : 0;
}

int32_t Max3(int32_t a, int32_t b, int32_t c) {
  const int32_t ab = a > b ? a : b;
  return ab > c ? ab : c;
}

}  // namespace

SimpleMenu::SimpleMenu(GameApp* app)
    : Gadget(app), mGameApp(app), mFont(app != nullptr ? app->mFont28 : nullptr) {
  mName = "Simple Menu";
  mX = 0.0f;
  mY = 0.0f;
  mW = 800.0f;
  mH = 600.0f;
}

SimpleMenu::~SimpleMenu() {
  // The inherited region list points at regions the rows own, so it is emptied before the rows are
  // deleted. The item list holds untyped pointers; the cast back to MenuItem makes delete run the
  // right destructor.
  mRegions.Clear();
  mHoveredRegion = nullptr;
  for (int32_t i = 0; i < mItems.Count(); ++i) delete static_cast<MenuItem*>(mItems.At(i));
  mItems.Clear();
}

// ---------------------------------------------------------------------------
// Rows

void SimpleMenu::AddTextRow(const char* text, const char* id, const Color& colour, Sprite* icon,
                            bool small) {
  auto* item = new MenuItem();
  item->mText.Assign(text != nullptr ? text : "");
  if (id != nullptr) item->mId.Assign(id);
  item->mColour = colour;
  item->mIcon = icon;
  item->mIsSmall = small;
  item->mRegion = std::make_unique<HotspotRegion>();  // placed by the next layout
  mRegions.Add(item->mRegion.get());
  mItems.Add(item);

  // A font line of 40 gives a row of 32; a taller icon, say 48, raises the row to 48.
  int32_t height = static_cast<int32_t>(static_cast<float>(LineHeightOf(RowFont(*item))) *
                                        kRowHeightOfLine);
  if (icon != nullptr && icon->mHeight > height) height = icon->mHeight;
  item->mHeight = height;
  mHeight += height;
  // This is a provisional width for drawing before the first layout. Sprites are left out because
  // a new row has none yet.
  mWidth = Max3(mMinWidth, mWidth, RowWidth(*item, false));
  mNeedsLayout = true;
}

void SimpleMenu::AddItem(const char* text, const char* id, const Color& colour, Sprite* icon) {
  AddTextRow(text, id, colour, icon, false);
}

void SimpleMenu::AddSmallItem(const char* text, const char* id, const Color& colour, Sprite* icon) {
  AddTextRow(text, id, colour, icon, true);
}

void SimpleMenu::AddSpacer(int32_t height) {
  auto* item = new MenuItem();
  item->mHeight = height;
  // A spacer gets no text and no region here, so it adds height but cannot be hovered or stepped
  // onto.
  mItems.Add(item);
  mHeight += height;
  mNeedsLayout = true;
}

void SimpleMenu::SetItemText(const char* text, const char* id) {
  for (int32_t i = 0; i < mItems.Count(); ++i) {
    MenuItem* item = ItemAt(i);
    // No layout is requested, because Relayout would move the selection back to the first row; a
    // menu can therefore change a row's text while the player is on it.
    if (item->IdMatches(id)) item->mText.Assign(text != nullptr ? text : "");
  }
}

void SimpleMenu::SetItemColour(const Color& colour, const char* id) {
  for (int32_t i = 0; i < mItems.Count(); ++i) {
    MenuItem* item = ItemAt(i);
    if (item->IdMatches(id)) item->mColour = colour;
  }
}

void SimpleMenu::AddItemSprite(const char* id, Sprite* sprite) {
  for (int32_t i = 0; i < mItems.Count(); ++i) {
    MenuItem* item = ItemAt(i);
    if (item->IdMatches(id)) item->mSprites.Add(sprite);
  }
  // Sprites widen a row, so the panel must be measured again. That layout also resets the
  // selection to the first row and takes the focus.
  mNeedsLayout = true;
}

Rect SimpleMenu::GetItemRect(const char* id) const {
  const MenuItem* item = FirstItemWithId(id);
  if (item == nullptr || item->mRegion == nullptr) return Rect();
  const HotspotRegion& r = *item->mRegion;
  return Rect(r.x, r.y, r.w, r.h);
}

Rect SimpleMenu::GetItemTextRect(const char* id) const {
  const MenuItem* item = FirstItemWithId(id);
  if (item == nullptr || item->mRegion == nullptr) return Rect();
  const HotspotRegion& r = *item->mRegion;
  return Rect(r.x, r.y, static_cast<float>(TextWidthOf(mFont, item->mText.Text())), r.h);
}

MenuItem* SimpleMenu::ItemAt(int32_t index) const {
  if (index < 0 || index >= mItems.Count()) return nullptr;
  return static_cast<MenuItem*>(mItems.At(index));
}

MenuItem* SimpleMenu::FirstItemWithId(const char* id) const {
  for (int32_t i = 0; i < mItems.Count(); ++i) {
    MenuItem* item = ItemAt(i);
    if (item->IdMatches(id)) return item;
  }
  return nullptr;
}

MenuItem* SimpleMenu::ItemOfRegion(const HotspotRegion* region) const {
  if (region == nullptr) return nullptr;
  for (int32_t i = 0; i < mItems.Count(); ++i) {
    MenuItem* item = ItemAt(i);
    if (item->mRegion.get() == region) return item;
  }
  return nullptr;
}

Font* SimpleMenu::RowFont(const MenuItem& item) const { return item.mIsSmall ? mSmallFont : mFont; }

// This sum must match the spacing in Draw. Text of 200 with a 32 wide icon and two 16 wide sprites
// gives 200 + 2, + 32 + 5, + 5 + 32 = 276; the sprites share one gap before the first.
int32_t SimpleMenu::RowWidth(const MenuItem& item, bool withSprites) const {
  int32_t width = TextWidthOf(RowFont(item), item.mText.Text()) + kTextPad;
  if (item.mIcon != nullptr) width += item.mIcon->mWidth + kIconGap;
  if (withSprites && item.mSprites.Count() > 0) {
    width += kIconGap;
    for (int32_t i = 0; i < item.mSprites.Count(); ++i) {
      width += static_cast<const Sprite*>(item.mSprites.At(i))->mWidth;
    }
  }
  return width;
}

// ---------------------------------------------------------------------------
// Layout

void SimpleMenu::Relayout() {
  mNeedsLayout = false;
  mRegions.Clear();  // the regions stay owned by their rows
  mHoveredRegion = nullptr;
  // The width is rebuilt from nothing so it can shrink after a text change. The height is not,
  // since it is kept up to date as rows are added.
  mWidth = 0;
  for (int32_t i = 0; i < mItems.Count(); ++i) {
    const MenuItem* item = ItemAt(i);
    if (item->HasText()) mWidth = Max3(mMinWidth, mWidth, RowWidth(*item, true));
  }
  if (mWidth < mMinWidth) mWidth = mMinWidth;

  const int32_t left = kPanelRight - (mWidth + kPanelMargin);
  // For a height of 200 the rows start at 590 - 210 - 5 = 375, while Draw puts the panel's top at
  // 370. The extra 5 shifts the rows up, leaving 5 above them and 15 below; Draw uses the same
  // start.
  const int32_t top = kPanelBottom - (mHeight + kPanelMargin) - 5;
  mSelected = ItemAt(0);
  int32_t y = top;
  for (int32_t i = 0; i < mItems.Count(); ++i) {
    MenuItem* item = ItemAt(i);
    if (item->HasText() && item->mRegion != nullptr) {
      const float lineHeight = static_cast<float>(LineHeightOf(RowFont(*item)));
      HotspotRegion& region = *item->mRegion;
      region.x = static_cast<float>(left);
      region.y = static_cast<float>(y + mRegionOffsetY) + kRegionTopOfLine * lineHeight;
      region.w = static_cast<float>(mWidth);
      region.h = kRegionHeightOfLine * lineHeight;
      mRegions.Add(&region);
    }
    y += item->mHeight;
  }
  SetFocus(true);
}

// ---------------------------------------------------------------------------
// Update and input

void SimpleMenu::Update() {
  if (mNeedsLayout) Relayout();
  // Layout comes before this check because Relayout is what asks for the focus; a new menu would
  // otherwise wait for a focus it had not requested.
  if (mManager == nullptr || mManager->mFocusGadget != this) return;

  // The lookup in mItems makes sure the selection is still a row of this menu before its id is
  // read. DirectionControls runs even after a choice, so a handler must not delete the menu on the
  // spot.
  if (mGameApp != nullptr && mGameApp->AnyButtonPressed(static_cast<int32_t>(ControllerSlot::Joystick1)) &&
      mSelected != nullptr && mItems.IndexOf(mSelected) >= 0) {
    OnItemChosen(mSelected->Id());
  }
  DirectionControls();
}

void SimpleMenu::DirectionControls() {
  if (mGameApp == nullptr) return;
  // Each slot is asked once an update; the mouse slot is never asked (its
  // direction read moves the cursor back to the centre).
  float vertical[kControllerSlotCount] = {};
  bool anyVertical = false;
  for (int32_t slot = 0; slot < kControllerSlotCount; ++slot) {
    const PlayerController* controller = mGameApp->Controller(slot);
    if (controller == nullptr || controller->mKind == ControllerKind::Mouse) continue;
    float x = 0.0f, y = 0.0f;
    controller->GetDirection(x, y);
    // Diagonal pushes are ignored: a step needs a vertical direction with no horizontal part.
    if (y != 0.0f && x == 0.0f) {
      vertical[slot] = y;
      anyVertical = true;
    }
  }
  // A release lets the next push act at once.
  if (mNavDelay != 0 && !anyVertical) mNavDelay = 0;
  // A direction held since opening first acts on the 75th update, then on every 15th. With nothing
  // pushed, the delay goes 0, -1 and back to 0, so a new push steps at once. The delay is shared
  // by the slots, so a second controller must wait while the first is held.
  --mNavDelay;
  if (mNavDelay > 0) return;
  mNavDelay = 0;
  for (float y : vertical) {
    if (y == 0.0f) continue;
    // Each pushing slot sends its own step, so two controllers pushing opposite ways in the same
    // update undo each other.
    KeyDown(y > 0.0f ? kNavDown : kNavUp);
    mNavDelay = kRepeatNavDelay;
  }
}

void SimpleMenu::KeyDown(int32_t code) {
  switch (code) {
    case kNavDown: StepSelection(1); break;
    case kNavUp: StepSelection(-1); break;
    case kNavLeft: OnItemAdjust(mSelected != nullptr ? mSelected->Id() : nullptr, -1); break;
    case kNavRight: OnItemAdjust(mSelected != nullptr ? mSelected->Id() : nullptr, 1); break;
    default: break;
  }
}

void SimpleMenu::StepSelection(int32_t step) {
  const int32_t count = mItems.Count();
  if (count == 0) return;
  // A selection that is missing or no longer in the list restarts at the top instead of stepping.
  const int32_t at = mItems.IndexOf(mSelected);
  if (at < 0) {
    mSelected = ItemAt(0);
    return;
  }
  // At most one lap: a menu of spacers only keeps its selection.
  for (int32_t moved = 1; moved <= count; ++moved) {
    // The added count keeps the index in range when stepping up, as % can give a negative result.
    // With 9 rows, up from 0 gives (-1 + 9) % 9 = 8; with a spacer at 4, down from 3 tries 4, then
    // lands on 5.
    MenuItem* item = ItemAt(((at + step * moved) % count + count) % count);
    if (item->HasText()) {
      mSelected = item;
      return;
    }
  }
}

void SimpleMenu::MouseMove(int32_t x, int32_t y) {
  Gadget::MouseMove(x, y);
  // The base call must come first, as the hovered region is read after it. Over no row the lookup
  // gives null and the selection stays.
  if (MenuItem* item = ItemOfRegion(mHoveredRegion)) mSelected = item;
}

void SimpleMenu::MouseDown(int32_t x, int32_t y, int32_t button) {
  Gadget::MouseDown(x, y, button);
  if (button != plat::kMouseLeft || mSelected == nullptr || mHoveredRegion == nullptr) return;
  // Both must agree, so a click on empty screen does not choose the row selected by keyboard, nor
  // does a click on a hovered row that the selection has left.
  if (mSelected->mRegion.get() == mHoveredRegion) OnItemChosen(mSelected->Id());
}

// ---------------------------------------------------------------------------
// Drawing (from the stored size; drawing never lays out)

void SimpleMenu::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  const int32_t panelLeft = kPanelRight - (mWidth + 2 * kPanelMargin);
  const int32_t panelTop = kPanelBottom - (mHeight + 2 * kPanelMargin);
  graphics->FillRect(panelLeft, panelTop, mWidth + 2 * kPanelMargin, mHeight + 2 * kPanelMargin,
                     kPanelColour);
  if (mTitle != nullptr) {
    graphics->FillRect(panelLeft, panelTop - kTitleBarHeight, mWidth + 2 * kPanelMargin,
                       kTitleBarHeight, kTitleBarColour);
    Font* titleFont = mGameApp != nullptr ? mGameApp->mFont14 : nullptr;
    if (titleFont != nullptr) {
      titleFont->Draw(mTitle, kPanelRight - (mWidth + kPanelMargin), panelTop - 22,
                      kTitleTextColour);
    }
  }

  const int32_t x = kPanelRight - (mWidth + kPanelMargin);
  int32_t y = kPanelBottom - (mHeight + kPanelMargin) - 5;
  for (int32_t i = 0; i < mItems.Count(); ++i) {
    MenuItem* item = ItemAt(i);
    if (item->HasText()) {
      if (item == mSelected && item->mRegion != nullptr) {
        const HotspotRegion& r = *item->mRegion;
        // The highlight grows the region by 2 on the left, right and top but keeps its bottom
        // edge: y - 2 with height + 2 ends where the region ends.
        graphics->FillColorRect(r.x - 2.0f, r.y - 2.0f, r.w + 4.0f, r.h + 2.0f, kHighlightColour);
      }
      int32_t textX = x;
      if (item->mIcon != nullptr) {
        item->mIcon->Draw(static_cast<float>(x), static_cast<float>(y + kPictureDrop), kWhite);
        textX += item->mIcon->mWidth + kIconGap;
      }
      Font* font = RowFont(*item);
      DrawShadowText(font, textX, y, item->mText.Text(), 2, 1, item->mColour, kShadowColour);
      // Sprites start one gap after the text and then touch each other, as RowWidth counts them.
      float spriteX = static_cast<float>(textX + TextWidthOf(font, item->mText.Text()) + kIconGap);
      for (int32_t s = 0; s < item->mSprites.Count(); ++s) {
        auto* sprite = static_cast<Sprite*>(item->mSprites.At(s));
        sprite->Draw(spriteX, static_cast<float>(y + kPictureDrop), kWhite);
        spriteX += static_cast<float>(sprite->mWidth);
      }
    }
    y += item->mHeight;
  }
}
