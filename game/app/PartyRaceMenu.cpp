/*
 * Turns the race list into the one for party races, with the series' win counts drawn beside it. A
 * chosen race closes the list, prepares the party through PartyGamesMenu, draws the mirror setting
 * and starts. Draw puts its own pictures between BeginPage and EndPage, so they get the page's
 * drawing state and lie under the menu panel.
 */
#include "game/app/PartyRaceMenu.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "engine/util/Format.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"
#include "game/app/PartyGamesMenu.h"

#include <cstring>

namespace {

constexpr int32_t kWinsPerTally = 4;  // the tally rises by 4 per race won
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlue(0.0f, 0.5f, 1.0f, 1.0f);
const Color kShadow(0.0f, 0.0f, 0.0f, 1.0f);

}  // namespace

PartyRaceMenu::PartyRaceMenu(GameApp* app) : PracticeMenu(app) {
  mName = "Time Trial Menu";
  mTitle = "CHOOSE A PARTY RACE!";
}

void PartyRaceMenu::OnItemChosen(const char* id) {
  // Locked rows are dealt with first and leave the list open.
  if (id == nullptr || OpenLockedMessage(id)) return;
  if (std::strcmp(id, "BACK") == 0) {
    Kill();
    mGameApp->mGadgets->AddGadget(new PartyGamesMenu(mGameApp));
    return;
  }
  const int32_t index = RaceIndexOfId(id);
  if (index < 0) return;
  Kill();
  PartyGamesMenu::PrepareParty(*mGameApp);
  // Set before StartSingleRace, so the race starts with this draw.
  mGameApp->mMirror = Random::Global().Next(2) == 1;
  mGameApp->StartSingleRace(index);
}

void PartyRaceMenu::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  BeginPage(graphics);
  if (Sprite* picture = mGameApp->mPartyRacePicture) picture->DrawCentered(75, 300, kWhite);
  if (Sprite* ball = mGameApp->mScoreBall) {
    ball->DrawCentered(75, 75, kWhite);
    ball->DrawCentered(75, 525, kBlue);
  }
  // Whole-number division turns the tally into races won: 8 shows as 2.
  DrawShadowTextCentered(mGameApp->mFont72, 75, 20, Format("%d", mGameApp->mPartyScore[0] / kWinsPerTally), 4,
                         4, kWhite, kShadow);
  DrawShadowTextCentered(mGameApp->mFont72, 75, 470,
                         Format("%d", mGameApp->mPartyScore[1] / kWinsPerTally), 4, 4, kWhite, kShadow);
  EndPage(graphics);
}
