#include "game/app/RollBackDialog.h"

#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/TourneyMenu.h"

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

// The standings are rebuilt one race back with player 1's time pool from
// that race's snapshot and a score of 0; the rebuilt standings are saved
// again once the values are restored, so the file never keeps the state
// before the roll back.
void RollBackDialog::OnYes() {
  Kill();
  auto* standings = dynamic_cast<TourneyMenu*>(mOwner);
  GameSession* session = mGameApp->mSession;
  if (standings == nullptr || session == nullptr) return;
  TourneyMenu* rebuilt = standings->RollBack();
  if (rebuilt == nullptr) return;
  rebuilt->RestoreSnapshot(session->mRaceNumber - 1);
  mGameApp->mPlayerSlots[0].mScore = 0.0f;
  (void)session->Save(GameSession::kSaveFile);
}
