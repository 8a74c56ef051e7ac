/*
 * Clears mMirror before StartSingleRace, so a flag left set cannot carry into the restarted race.
 */
#include "game/app/SingleRacePauseMenu.h"

#include "game/app/GameApp.h"

SingleRacePauseMenu::SingleRacePauseMenu(GameApp* app) : RacePauseMenu(app, "PAUSETT") {}

void SingleRacePauseMenu::Restart(int32_t race) {
  mGameApp->mMirror = false;
  mGameApp->StartSingleRace(race);
}
