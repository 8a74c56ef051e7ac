#pragma once
// TourneyMenu: the standings screen between tournament races. It lists the
// twelve races with the time left after each one played, shows the next
// race with its introduction, the score and the time pool (or, once the
// tournament is won, the final rank), the race-unlocked banner, and the
// rows PLAY!, ROLLBACK and MAIN MENU. GameSession opens it after each race
// and when a saved tournament is continued; a roll back rebuilds it.
//
// Every construction saves the tournament to "DATA\TOURNAMENT.SAV" (a won
// tournament removes the file instead, so that it cannot be continued as a
// lost one). A race is unlocked only by the standings opened after a race
// was played: rebuilding them (a roll back, a continued file, the return
// after a lost race) opens nothing.

#include "engine/util/Blinker.h"
#include "engine/util/String.h"
#include "game/app/SimpleMenu.h"

#include <cstdint>
#include <memory>

class Sprite;

class TourneyMenu : public SimpleMenu {
 public:
  static constexpr int32_t kRowSpacing = 155;  // logical pixels between race rows

  // With playMusic the standings song fades in; afterRace marks the visit
  // that follows a race just played (the only one that unlocks races).
  TourneyMenu(GameApp* app, bool playMusic, bool afterRace = false);
  ~TourneyMenu() override;

  void Update() override;
  void Draw(Graphics* graphics) override;
  void OnItemChosen(const char* id) override;
  // The save notice (or a won tournament's MAIN MENU) leads to the title
  // and the main menu.
  void OnDialogClosed(const char* answer) override;

  // Player 1's time pool and score from the session's snapshots of the
  // index (race number - 1 of the race to come); an index below 0 gives 0
  // for both. At index 0 or below ROLLBACK is greyed.
  void RestoreSnapshot(int32_t index);
  // Undoes the last race (or, for a lost tournament, the loss), marks the
  // tournament disqualified and replaces this menu by a new one, which is
  // returned.
  TourneyMenu* RollBack();

  // The introduction of race index 0..11 (empty for any other).
  static const char* RaceIntroduction(int32_t index);
  // The name of race index 0..11 ("WARM-UP RACE" ..; empty for any other).
  static const char* RaceName(int32_t index);

 private:
  void UpdateBanner();
  void DrawRaceList(Graphics* graphics);

 public:
  Blinker mBlinker{25};
  float mFade = 0.0f;                    // fade to the next race once leaving
  bool mLeaving = false;                 // PLAY was chosen
  float mPhase = 0.0f;                   // animation phase, 0..3
  int32_t mScroll = 0;                   // race list scroll, logical pixels
  int32_t mRank = 0;                     // rank index of a won tournament
  std::unique_ptr<Sprite> mRankPicture;  // its picture, or none
  String mHintText;                      // the next race's introduction, wrapped
  bool mUnlockBanner = false;            // a race was unlocked by this visit
  int32_t mBannerState = 0;              // 0 growing, 1 holding, 2 shrinking, 3 done
  float mBannerScale = 0.0f;
  float mBannerRise = 0.0f;
  int32_t mBannerTimer = 0;              // updates the banner holds
};
