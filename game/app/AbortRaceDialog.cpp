#include "game/app/AbortRaceDialog.h"

#include "engine/audio/MusicModule.h"
#include "engine/gui/GadgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/TourneyMenu.h"

namespace {

constexpr float kMenuMusicFadeSeconds = 1.0f;
constexpr float kRaceMusicFadeSeconds = 0.5f;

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
  if (mOwner != nullptr) mOwner->Kill();
  GameApp& app = *mGameApp;
  if (app.mMusicModule != nullptr) app.mMusicModule->FadeOut(kMenuMusicFadeSeconds);
  if (app.mRaceMusic != nullptr) app.mRaceMusic->FadeOut(kRaceMusicFadeSeconds);
  GameSession* session = app.mSession;
  if (session == nullptr) return;
  // The frozen board stays under the standings until the next race
  // replaces it. Rolling back undoes the race just abandoned and marks the
  // tournament disqualified.
  auto* standings = new TourneyMenu(&app, true);
  app.mGadgets->AddGadget(standings);
  TourneyMenu* rebuilt = standings->RollBack();
  if (rebuilt != nullptr) rebuilt->RestoreSnapshot(session->mRaceNumber);
  app.mPlayerSlots[0].mScore = 0.0f;
  // The standings saved the tournament before its pool and score were put
  // back; the file gets the restored values.
  (void)session->Save(GameSession::kSaveFile);
}
