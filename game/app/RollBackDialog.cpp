#include "game/app/RollBackDialog.h"

#include "engine/graphics/Font.h"
#include "game/app/GameApp.h"

namespace {

const char* const kLines[] = {
    "YOU CAN ROLL BACK A RACE TO UNDO YOUR",
    "MISTAKES.  HOWEVER, ROLLING BACK WILL RESET",
    "YOUR SCORE TO ZERO AND DISQUALIFIES YOU FROM",
    "POSTING HIGH SCORES WHEN YOU WIN OR LOSE THE",
    "TOURNAMENT!",
};
constexpr const char* kClosingLine = "ARE YOU SURE THIS IS WHAT YOU WANT TO DO?";

}  // namespace

RollBackDialog::RollBackDialog(GameApp* app, SimpleMenu* owner)
    : QuitDialog(app, Rect(113, 150, 575, 350), 259.0f), mOwner(owner) {}

int32_t RollBackDialog::DrawBody(Font* font, int32_t lineHeight) {
  Font* small = mGameApp != nullptr ? mGameApp->mFont16 : nullptr;
  const int32_t smallHeight = small != nullptr ? small->mLineHeight : 0;
  const int32_t x = static_cast<int32_t>(mX) + 35;
  const int32_t last = DrawLines(small, kLines, 5, x, static_cast<int32_t>(mY) + 78,
                                 smallHeight - 5, 3);
  const int32_t closing = last + 2 * smallHeight - 10;
  (void)DrawLines(small, &kClosingLine, 1, x, closing, 0, 3);
  return closing + smallHeight + lineHeight - 18;
}

void RollBackDialog::OnYes() {
  Kill();
  // Undoing the last race (the session rolled back, its snapshot restored
  // and the score reset) is done here once the tournament standings screen
  // exists.
}
