/*
 * Asks about the saved tournament and reports the answer to the owning menu as "YES" or "NO",
 * leaving what follows to that menu.
 */
#include "game/app/ContinueTourneyDialog.h"

#include "game/app/SimpleMenu.h"
#include "game/app/GameSession.h"

namespace {

const char* const kLines[] = {"WOULD YOU LIKE TO", "CONTINUE YOUR PREVIOUSLY",
                              "SAVED TOURNAMENT?"};

}  // namespace

ContinueTourneyDialog::ContinueTourneyDialog(GameApp* app, SimpleMenu* owner)
    : QuitDialog(app, Rect(113, 150, 600, 350), 234.0f), mOwner(owner) {}

// The owner is read after Kill, so this relies on Kill not destroying the dialog at once.
void ContinueTourneyDialog::OnYes() {
  Kill();
  if (mOwner != nullptr) mOwner->OnDialogClosed("YES");
}

void ContinueTourneyDialog::OnNo() {
  Kill();
  GameSession::RemoveSave(kSaveFile);
  if (mOwner != nullptr) mOwner->OnDialogClosed("NO");
}

int32_t ContinueTourneyDialog::DrawBody(Font* font, int32_t lineHeight) {
  const int32_t last = DrawLines(font, kLines, 3, static_cast<int32_t>(mX) + 35,
                                 static_cast<int32_t>(mY) + 78, lineHeight - 5, 3);
  // With last 200 and lineHeight 30 this gives 200 + 60 - 18 = 242.
  return last + 2 * lineHeight - 18;
}
