/*
 * Extends the practice list with medal icons on the race rows and starts the chosen race
 * unmirrored. The constructor adds the icons to rows the base class has already built, and Draw
 * puts its pictures between BeginPage and EndPage.
 */
#include "game/app/TimeTrialMenu.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/util/Format.h"
#include "game/app/GameApp.h"
#include "game/core/RaceScore.h"

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

}  // namespace

TimeTrialMenu::TimeTrialMenu(GameApp* app) : PracticeMenu(app) {
  mName = "Time Trial Menu";
  mTitle = "CHOOSE A TIME TRIAL RACE!";
  Sprite* const icons[kMedalKindCount] = {app->mBronzeIcon, app->mSilverIcon, app->mGoldIcon,
                                          app->mGoldenWeaselIcon};
  // Locked rows have other ids, so they show no awards.
  for (int32_t index = 0; index < kRaceRowCount; ++index) {
    for (int32_t medal = 0; medal < kMedalKindCount; ++medal) {
      if (app->mMedals[index][medal] == 0 || icons[medal] == nullptr) continue;
      // The row id is the race index in decimal, so index 3 looks for "3"; without such a row
      // nothing is added.
      AddItemSprite(Format("%d", index), icons[medal]);
    }
  }
}

void TimeTrialMenu::OnItemChosen(const char* id) {
  const int32_t index = TakeRaceChoice(id);
  // A negative index means no race was taken, so nothing starts.
  if (index < 0) return;
  mGameApp->mMirror = false;
  mGameApp->StartSingleRace(index);
}

void TimeTrialMenu::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  BeginPage(graphics);
  if (Sprite* picture = mGameApp->mTimeTrialsPicture) {
    const SpriteRect r = picture->GetRect();
    // The picture is cut at the middle of its u range, 0.5 for 0 to 1, and its right half is drawn
    // below the left.
    const float middle = (r.ua + r.ub) / 2.0f;
    picture->DrawStretched(25, 125, 128, 256, r.ua, r.va, middle, r.vb, kWhite);
    picture->DrawStretched(25, 345, 128, 256, middle, r.va, r.ub, r.vb, kWhite);
  }
  if (Sprite* loader = mGameApp->mLoaderPicture) loader->DrawCentered(72, 82, kWhite);
  EndPage(graphics);
}
