/*
 * Draws the high-score table as a menu page and leads its one row back to where the page was
 * opened from. The constructor keeps that origin only in the row's id, and OnItemChosen reads it
 * back from there. Update advances the veil, bands and rows until they rest at their end values;
 * Draw places everything from these values and reads names and scores afresh from the shared
 * table.
 */
#include "game/app/HighScoreTableGadget.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "engine/util/Color.h"
#include "engine/util/HighScoreTable.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/MainMenu.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kDoneText = "DONE";
constexpr const char* kBackId = "BACK";
constexpr const char* kBackToTournamentId = "BACK2TOURNAMENT";
constexpr const char* kHeading = "RADICAL RODENT ROLLERS!";
constexpr float kVeilStep = 0.008f;
constexpr float kVeilMax = 0.75f;
constexpr float kBandEnd = 100.0f;
constexpr float kRowSlideStep = 25.0f;
constexpr int32_t kShadow = 2;
constexpr int32_t kRowTop = 150;
constexpr int32_t kRowSpacing = 65;
constexpr int32_t kNameX = 100;
constexpr int32_t kScoreX = 700;

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kBand(1.0f, 1.0f, 0.0f, 0.75f);

}  // namespace

HighScoreTableGadget::HighScoreTableGadget(GameApp* app, bool fromTournament) : SimpleMenu(app) {
  mX = 0.0f;
  mY = 0.0f;
  mW = 800.0f;
  mH = 600.0f;
  if (fromTournament) {
    AddItem(kDoneText, kBackToTournamentId, Color(1.0f, 1.0f, 0.75f, 1.0f));
  } else {
    AddItem(kDoneText, kBackId, Color(1.0f, 0.75f, 0.75f, 1.0f));
  }
}

void HighScoreTableGadget::Update() {
  SimpleMenu::Update();
  mVeil += kVeilStep;
  if (mVeil > kVeilMax) mVeil = kVeilMax;
  mBandPos += 1.0f;
  if (mBandPos > kBandEnd) mBandPos = kBandEnd;
  // Rows start 200 apart and move 25 per update, so each settles 8 updates after the one above it:
  // the first after 72, the last after 104.
  for (float& slide : mRowSlide) {
    slide -= kRowSlideStep;
    if (slide < 0.0f) slide = 0.0f;
  }
}

void HighScoreTableGadget::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  graphics->FillRect(0, 0, 800, 600, Color(0.65f, 0.0f, 1.0f, mVeil));
  const int32_t band = static_cast<int32_t>(mBandPos);
  graphics->FillRect(0, band - 100, 800, 100, kBand);
  graphics->FillRect(0, band - 10, 800, 10, kBand);  // deepens the band's lower edge
  // Rises from 600 to 600 - 100 / 1.25 = 520, so the lower band ends with 80 of its 100 pixels on
  // the screen, while the upper one ends fully in view.
  const int32_t bottom = static_cast<int32_t>(600.0f - mBandPos / 1.25f);
  graphics->FillRect(0, bottom, 800, 100, kBand);
  graphics->FillRect(0, bottom, 800, 10, kBand);

  Font* font = mGameApp->mFont28;
  if (font != nullptr) {
    DrawShadowTextCentered(font, 400, band - 75, kHeading, kShadow, kShadow, kWhite, kBlack);
    const HighScoreTable& table = *mGameApp->mHighScores;
    for (int32_t i = 0; i < kPlaces; ++i) {
      // Even places slide in from the right, odd ones from the left.
      const float slide = (i % 2 == 0) ? mRowSlide[i] : -mRowSlide[i];
      const int32_t y = kRowTop + kRowSpacing * i;
      char text[300];
      // A line too long for the buffer is cut, still with its terminator. The score can reuse the
      // buffer because the name is already drawn.
      std::snprintf(text, sizeof(text), "%d. %s", i + 1, table.GetName(i));
      DrawShadowText(font, static_cast<int32_t>(kNameX + slide), y, text, kShadow, kShadow, kWhite,
                     kBlack);
      std::snprintf(text, sizeof(text), "%d", table.GetScore(i));
      DrawShadowTextRight(font, static_cast<int32_t>(kScoreX + slide), y, text, kShadow, kShadow,
                          kWhite, kBlack);
    }
  }
  // Drawn last so that the DONE row lies over the veil and the bands.
  SimpleMenu::Draw(graphics);
}

void HighScoreTableGadget::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  if (std::strcmp(id, kBackId) == 0) {
    Kill();
    auto menu = std::make_unique<MainMenu>(mGameApp);
    // Taken before release(), after which menu.get() would be null.
    mGameApp->mMenu = menu.get();
    mGameApp->mGadgets->AddGadget(menu.release());
  }
  // After a lost tournament race the standings of the tournament return,
  // where the lost race can be rolled back.
  if (std::strcmp(id, kBackToTournamentId) == 0) {
    Kill();
    // A session that still exists takes over again; without one the player lands in a new main
    // menu, as with BACK.
    if (mGameApp->mSession != nullptr) {
      mGameApp->mSession->Resume();
      return;
    }
    auto menu = std::make_unique<MainMenu>(mGameApp);
    mGameApp->mMenu = menu.get();
    mGameApp->mGadgets->AddGadget(menu.release());
  }
}
