/*
 * Restarts as a practice run and names its own options caller.
 */
#include "game/app/PracticePauseMenu.h"

#include "game/app/GameApp.h"

PracticePauseMenu::PracticePauseMenu(GameApp* app) : RacePauseMenu(app, "PAUSEPRACTICE") {}

void PracticePauseMenu::Restart(int32_t race) { mGameApp->StartPractice(race); }
