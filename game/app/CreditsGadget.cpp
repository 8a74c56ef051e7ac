/*
 * Scrolls a fixed list of text lines over a slowly brightening ground, with a one-row menu on top.
 * Relayout measures each line and gives it a region, Update moves those regions, and Draw reads
 * the text and height back from them, so the regions are the only record of where a line stands.
 * Each line region is in two lists: mRegions, shared with the base menu, and mLineRegions, which
 * owns it. Relayout must run before the first scroll step has anything to move.
 */
#include "game/app/CreditsGadget.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "engine/gui/HotspotRegion.h"
#include "engine/util/Color.h"
#include "game/app/GameApp.h"
#include "game/app/MainMenu.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kBackId = "BACK";
constexpr float kBlueStep = 0.002f;
constexpr float kBlueMax = 0.75f;
constexpr float kLineAdvance = 0.85f;  // of the line's own font's line height
constexpr int32_t kCentreX = 400;
constexpr int32_t kShadow = 3;

// The credit lines in order; '-' starts a heading.
constexpr const char* kCreditLines[] = {
    "-OAKHOLLOW GAMES PRESENTS",
    "TUMBLEWISP",
    "",
    "",
    "-GAME DESIGN",
    "HOLLIS VANTOR",
    "",
    "-PROGRAMMING",
    "MAREK ODDLEY",
    "",
    "-PHYSICS",
    "PRIYA FENWICK",
    "",
    "-LEVEL AND CREATURE DESIGN",
    "JONAH BRISK",
    "TESSA QUILL",
    "",
    "-MUSIC",
    "OWEN HARROW",
    "",
    "-RODENT MODELS",
    "BURROW WORKS STUDIO",
    "",
    "-LEVEL MODELS",
    "LENA MOSSLEY",
    "",
    "-PLAY BALANCING",
    "DAVE BRANDLE",
    "",
    "",
    "",
    "-AND SPECIAL THANKS TO",
    "-ALL THE FINE FOLKS AT",
    "-THE ROLLING RODENT RING!",
    "",
    "",
};

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kHeadingColour(0.75f, 0.75f, 1.0f, 1.0f);

bool IsHeading(const char* line) { return line[0] == '-'; }
// The text shown for a line: a heading without its '-'.
const char* ShownText(const char* line) { return IsHeading(line) ? line + 1 : line; }

}  // namespace

CreditsGadget::CreditsGadget(GameApp* app) : SimpleMenu(app) {
  mName = "Credits Gadget";
  mX = 0.0f;
  mY = 0.0f;
  mW = 800.0f;
  mH = 600.0f;
  // The list stores plain pointers, hence the const_cast; the texts are string literals and must
  // never be written through it.
  for (const char* line : kCreditLines) mLines.Add(const_cast<char*>(line));
  AddItem("DONE", kBackId, Color(1.0f, 0.75f, 0.75f, 1.0f));
}

// Emptying mRegions first means no list of the base class still points at a line region when these
// are deleted.
CreditsGadget::~CreditsGadget() {
  mRegions.Clear();
  DeleteLineRegions();
  mLines.Clear();
}

// Each region leaves mRegions before it is deleted; otherwise Draw, which walks mRegions, would
// follow a dangling pointer.
void CreditsGadget::DeleteLineRegions() {
  for (int32_t i = 0; i < mLineRegions.Count(); ++i) {
    auto* region = static_cast<HotspotRegion*>(mLineRegions.At(i));
    (void)mRegions.Remove(region);
    delete region;
  }
  mLineRegions.Clear();
}

void CreditsGadget::Relayout() {
  SimpleMenu::Relayout();
  // The rows never change after construction, so this normally runs once;
  // a later layout makes the lines afresh rather than twice.
  DeleteLineRegions();
  Font* bodyFont = mGameApp->mFont28;
  Font* headingFont = mGameApp->mFont16;
  // An empty line has no glyphs to measure and takes the body font's height as its gap.
  const int32_t emptyHeight = bodyFont != nullptr ? bodyFont->mLineHeight : 0;
  int32_t y = kLayoutTop;
  for (int32_t i = 0; i < mLines.Count(); ++i) {
    const char* line = static_cast<const char*>(mLines.At(i));
    Font* font = IsHeading(line) ? headingFont : bodyFont;
    const int32_t width = font != nullptr ? font->GetWidth(ShownText(line)) : 0;
    const int32_t lineHeight =
        line[0] == '\0' ? emptyHeight : (font != nullptr ? font->mLineHeight : 0);
    auto region = std::make_unique<HotspotRegion>(static_cast<float>(kCentreX - width / 2),
                                                  static_cast<float>(y), static_cast<float>(width),
                                                  static_cast<float>(lineHeight));
    region->mEnabled = false;
    region->mHandCursor = false;
    // Even an empty line stores a non-null pointer, which lets Draw tell it from a region without
    // text, whose value is 0.
    region->mUserValue = reinterpret_cast<intptr_t>(line);
    mRegions.Add(region.get());
    // Ownership passes to mLineRegions here; mRegions merely borrows the pointer.
    mLineRegions.Add(region.release());
    // The fraction is dropped at every line: from y 300 a height of 30 advances 25.5, so the next
    // line starts at 325.
    y = static_cast<int32_t>(std::trunc(static_cast<float>(y) +
                                        static_cast<float>(lineHeight) * kLineAdvance));
  }
  // The first line wraps at -101, after 401 steps, when the layout's end has risen to y - 401.
  // Re-entering at y - 200 puts it about 201 pixels below that end. Every line makes the same
  // jump, so the spacing survives each round.
  mWrapY = y - kWrapDistance;
}

void CreditsGadget::Update() {
  SimpleMenu::Update();
  mBlueLevel += kBlueStep;
  // The clamp is reached after about 375 updates.
  if (mBlueLevel > kBlueMax) mBlueLevel = kBlueMax;
  ++mScrollCount;
  // The fade above runs on every update, the scroll on every third, so nothing but scrolling may
  // follow this return.
  if (mScrollCount % kScrollPeriod != 0) return;
  for (int32_t i = 0; i < mLineRegions.Count(); ++i) {
    auto* region = static_cast<HotspotRegion*>(mLineRegions.At(i));
    region->y -= 1.0f;
    if (region->y < static_cast<float>(kWrapAbove)) region->y = static_cast<float>(mWrapY);
  }
}

void CreditsGadget::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  graphics->FillRect(0, 0, 800, 600, Color(0.0f, 0.0f, mBlueLevel, 1.0f));
  for (int32_t i = 0; i < mRegions.Count(); ++i) {
    const auto* region = static_cast<const HotspotRegion*>(mRegions.At(i));
    if (region->mUserValue == 0) continue;  // the DONE row's region carries no text
    const char* line = reinterpret_cast<const char*>(region->mUserValue);
    if (line[0] == '\0') continue;
    // Must pick the same font as Relayout, or the text no longer fits the height reserved for it.
    Font* font = IsHeading(line) ? mGameApp->mFont16 : mGameApp->mFont28;
    if (font == nullptr) continue;
    DrawShadowTextCentered(font, kCentreX, static_cast<int32_t>(std::trunc(region->y)),
                           ShownText(line), kShadow, kShadow,
                           IsHeading(line) ? kHeadingColour : kWhite, kBlack);
  }
  SimpleMenu::Draw(graphics);
}

// Ids other than BACK, and null, are ignored. mMenu is set while the unique_ptr still holds the
// new menu, because release leaves it empty.
void CreditsGadget::OnItemChosen(const char* id) {
  if (id == nullptr || std::strcmp(id, kBackId) != 0) return;
  Kill();
  auto menu = std::make_unique<MainMenu>(mGameApp);
  mGameApp->mMenu = menu.get();
  mGameApp->mGadgets->AddGadget(menu.release());
}
