#include "game/app/AbortRaceDialog.h"

namespace {

const char* const kLines[] = {
    "BY ABORTING THIS RACE, YOU WILL GO BACK TO",
    "THE TOURNAMENT SCREEN.  HOWEVER, ABORTING A",
    "RACE WILL RESET YOUR SCORE TO ZERO, AND",
    "DISQUALIFIES YOU FROM POSTING A HIGH SCORE",
    "AFTER YOU WIN OR LOSE A TOURNAMENT!",
};

}  // namespace

AbortRaceDialog::AbortRaceDialog(GameApp* app, SimpleMenu* owner)
    : QuitDialog(app, Rect(113, 150, 575, 350), 259.0f), mOwner(owner) {}

int32_t AbortRaceDialog::DrawBody(Font* font, int32_t lineHeight) {
  return DrawWarning(kLines, 5, lineHeight);
}

void AbortRaceDialog::OnYes() {
  Kill();
  // Giving the race up (the pause menu closed, the music faded, the session
  // rolled back and the standings shown with the score reset) is done here
  // once the tournament standings screen exists.
}
