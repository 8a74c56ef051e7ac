/*
 * Lets a player put a name to a score that ranks in the shared table, or skip that.
 * OpenHighScoreScreen chooses between this screen and the plain table. Update moves the two
 * animation values from which Draw places the panel, band and headline, while KeyDown and
 * MouseDown edit mTypedName or end the screen through Accept or Cancel. Both exits kill the screen
 * first and go on through OpenTable, which latches the controller buttons before it adds the
 * table.
 */
#include "game/app/HighScoreEntryGadget.h"

#include "engine/audio/MusicModule.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "engine/util/Color.h"
#include "engine/util/HighScoreTable.h"
#include "game/app/GameApp.h"
#include "game/app/HighScoreTableGadget.h"
#include "game/app/PlayerSlot.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kSong = "HIGH SCORES";
constexpr float kVeilStep = 0.01f;
constexpr float kVeilMax = 0.75f;
// At 0.01 per update the veil gets here after about 50 updates, some ten after the headline band
// has come to rest (800 / 20 = 40 updates).
constexpr float kVeilShowsDetails = 0.5f;  // the score, name and buttons appear
constexpr float kSlideStep = 20.0f;
constexpr float kScoreScale = 1.25f;
constexpr int32_t kShadow = 3;
constexpr int32_t kButtonShadow = 2;
constexpr float kButtonDrop = 10.0f;

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kYellow(1.0f, 1.0f, 0.0f, 1.0f);

// Cuts toward zero, so 1234.9 counts as 1234, and a null player counts as 0. Ranking, drawing and
// inserting all use this, so the number shown is the number entered.
int32_t TruncatedScore(const PlayerSlot* player) {
  return player != nullptr ? static_cast<int32_t>(std::trunc(player->mScore)) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

HighScoreEntryGadget::HighScoreEntryGadget(GameApp* app, PlayerSlot* player)
    : Gadget(app), mGameApp(app), mPlayer(player) {
  mTypedName[0] = '\0';
  mName = "High Score Entry";
  if (app->mRaceMusic != nullptr) app->mRaceMusic->PlaySong(kSong, true);
  mRegions.Add(&mOkayRegion);
  mRegions.Add(&mCancelRegion);
  mX = 0.0f;
  mY = 0.0f;
  mW = 800.0f;
  mH = 600.0f;
}

// The list holds the addresses of two members of this object, which are destroyed before the base
// class part, so it is emptied first.
HighScoreEntryGadget::~HighScoreEntryGadget() { mRegions.Clear(); }

void HighScoreEntryGadget::OnAdded(GadgetManager* manager) {
  Gadget::OnAdded(manager);
  SetFocus(true);
}

// ---------------------------------------------------------------------------
// Update and input

void HighScoreEntryGadget::Update() {
  mVeil += kVeilStep;
  if (mVeil > kVeilMax) mVeil = kVeilMax;
  mSlide -= kSlideStep;
  if (mSlide < 0.0f) mSlide = 0.0f;
  mScoreBlinker.Update();
  mCursorBlinker.Update();
}

void HighScoreEntryGadget::KeyDown(int32_t key) {
  if (mKilled) return;  // a second key in the same pass finds the screen ended
  switch (key) {
    case kKeyEnter: Accept(); return;
    case kKeyEscape: Cancel(); return;
    case kKeyBackspace: {
      const size_t length = std::strlen(mTypedName);
      if (length > 0) mTypedName[length - 1] = '\0';
      return;
    }
    default: break;
  }
  // A key code is a character only within a byte; the navigation codes and
  // the like are not.
  if (key <= 0 || key > 255) return;
  // The range test above makes the cast to a byte lossless. Without the font no character is
  // accepted, while Enter, Esc and Backspace still work.
  const Font* font = mGameApp->mFont28;
  if (font == nullptr || !font->Glyph(static_cast<uint8_t>(key)).present) return;
  const size_t length = std::strlen(mTypedName);
  // At 12 characters further ones are dropped. With 11 typed, the new one goes to index 11 and the
  // terminator to index 12, the last element.
  if (length >= static_cast<size_t>(kMaxNameLength)) return;
  mTypedName[length] = static_cast<char>(key);
  mTypedName[length + 1] = '\0';
}

void HighScoreEntryGadget::MouseDown(int32_t x, int32_t y, int32_t button) {
  Gadget::MouseDown(x, y, button);
  if (mKilled) return;
  if (mHoveredRegion == &mOkayRegion) {
    Accept();
  } else if (mHoveredRegion == &mCancelRegion) {
    Cancel();
  }
}

void HighScoreEntryGadget::Accept() {
  Kill();
  // The entry goes in before the table screen is made, as that screen reads the same table object
  // when it draws. Saving comes last and its result is dropped, so a failed write does not hold up
  // the table.
  mGameApp->mHighScores->Insert(mTypedName, TruncatedScore(mPlayer));
  OpenTable();
  (void)mGameApp->mHighScores->Save(GameApp::kHighScoreFile);
}

void HighScoreEntryGadget::Cancel() {
  Kill();
  OpenTable();
}

void HighScoreEntryGadget::OpenTable() {
  LatchControllers();
  auto table = std::make_unique<HighScoreTableGadget>(mGameApp, true);
  mGameApp->mGadgets->AddGadget(table.release());
}

void HighScoreEntryGadget::LatchControllers() {
  for (int32_t& latch : mGameApp->mButtonLatch) latch = GameApp::kLatchHold;
}

// ---------------------------------------------------------------------------
// Drawing

void HighScoreEntryGadget::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  const Color panel(0.0f, 0.0f, 1.0f, mVeil);
  graphics->FillTriangle(23, 69, 130, 551, 725, 493, panel);
  graphics->FillTriangle(23, 69, 725, 493, 760, 189, panel);
  graphics->FillColorRect(mSlide, 195.0f, 800.0f, 50.0f, kYellow);
  Font* font = mGameApp->mFont28;
  if (font == nullptr) return;
  // The headline comes from the left at twice the band's speed: its centre starts at 400 - 1600 =
  // -1200 and stops at 400 when mSlide reaches 0.
  DrawShadowTextCentered(font, static_cast<int32_t>(400.0f - 2.0f * mSlide), 195,
                         "A NEW HIGH SCORE!!", kShadow, kShadow, kWhite, kBlack);
  if (mVeil < kVeilShowsDetails) return;

  char text[64];
  std::snprintf(text, sizeof(text), "%.6d", TruncatedScore(mPlayer));
  // The font object belongs to the app and other screens draw with it too, so the scale must
  // return to 1 right after the score.
  font->mScale = kScoreScale;
  DrawShadowTextCentered(font, 400, 245, text, kShadow, kShadow,
                         mScoreBlinker.IsOn() ? Color(0.75f, 0.75f, 1.0f, 1.0f) : kWhite, kBlack);
  font->mScale = 1.0f;
  DrawShadowTextCentered(font, 400, 320, "ENTER YOUR NAME!", kShadow, kShadow, kWhite, kBlack);
  graphics->FillColorRect(200.0f, 370.0f, 400.0f, 100.0f, Color(1.0f, 1.0f, 1.0f, 0.5f));
  // The name stays centred on its own width, so the cursor sits right of it.
  const int32_t halfWidth = font->GetWidth(mTypedName) / 2;
  if (mCursorBlinker.IsOn()) {
    std::snprintf(text, sizeof(text), "%s*", mTypedName);
  } else {
    std::snprintf(text, sizeof(text), "%s", mTypedName);
  }
  DrawShadowText(font, 400 - halfWidth, 395, text, kShadow, kShadow, kWhite, kBlack);
  DrawButton(graphics, mOkayRegion, "OKAY");
  DrawButton(graphics, mCancelRegion, "CANCEL");
}

void HighScoreEntryGadget::DrawButton(Graphics* graphics, const HotspotRegion& region,
                                      const char* caption) {
  graphics->FillColorRect(region.x, region.y, region.w, region.h, Color(0.5f, 0.5f, 1.0f, 1.0f));
  // The shadow is an L of two strips, each 10 thick. For OKAY at (250, 490), sized 150 by 50, the
  // right one starts at (400, 500) and the lower one at (260, 540).
  graphics->FillRect(static_cast<int32_t>(region.x + region.w),
                     static_cast<int32_t>(region.y + kButtonDrop), static_cast<int32_t>(kButtonDrop),
                     static_cast<int32_t>(region.h), kBlack);
  graphics->FillRect(static_cast<int32_t>(region.x + kButtonDrop),
                     static_cast<int32_t>(region.y + region.h), static_cast<int32_t>(region.w),
                     static_cast<int32_t>(kButtonDrop), kBlack);
  const bool hovered = mHoveredRegion == &region;
  DrawShadowTextCentered(mGameApp->mFont28, static_cast<int32_t>(region.x + region.w / 2.0f),
                         static_cast<int32_t>(region.y), caption, kButtonShadow, kButtonShadow,
                         hovered ? kYellow : kWhite, kBlack);
}

// ---------------------------------------------------------------------------

void OpenHighScoreScreen(GameApp* app, PlayerSlot* player, bool disqualified) {
  // A rank of 0 means that the score has no place in the table; a disqualified player skips the
  // name entry whatever the rank.
  const int32_t rank = app->mHighScores->Rank(TruncatedScore(player));
  std::unique_ptr<Gadget> next;
  if (rank != 0 && !disqualified) {
    next = std::make_unique<HighScoreEntryGadget>(app, player);
  } else {
    next = std::make_unique<HighScoreTableGadget>(app, true);
  }
  app->mGadgets->AddGadget(next.release());
}
