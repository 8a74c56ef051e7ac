#include "game/app/RollBackDialog.h"

namespace {

const char* const kLines[] = {
    "YOU CAN ROLL BACK A RACE TO UNDO YOUR",
    "MISTAKES.  HOWEVER, ROLLING BACK WILL RESET",
    "YOUR SCORE TO ZERO AND DISQUALIFIES YOU FROM",
    "POSTING HIGH SCORES WHEN YOU WIN OR LOSE THE",
    "TOURNAMENT!",
};

}  // namespace

RollBackDialog::RollBackDialog(GameApp* app, SimpleMenu* owner)
    : QuitDialog(app, Rect(113, 150, 575, 350), 259.0f), mOwner(owner) {}

int32_t RollBackDialog::DrawBody(Font* font, int32_t lineHeight) {
  return DrawWarning(kLines, 5, lineHeight);
}

void RollBackDialog::OnYes() {
  Kill();
  // Undoing the last race (the session rolled back, its snapshot restored
  // and the score reset) is done here once the tournament standings screen
  // exists.
}
