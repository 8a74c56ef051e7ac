// The tournament's end: the last race leads to the winner screen over its
// frozen board; the screen's bonuses by difficulty and broken balls, its
// pour schedule, the press it waits for and the high scores after it; the
// mirror tournament it unlocks, which then plays mirrored.

#include "tests/game/core/BoardFixture.h"

#include "engine/graphics/Graphics.h"
#include "engine/gui/GadgetManager.h"
#include "game/app/DifficultyMenu.h"
#include "game/app/GameMenu.h"
#include "game/app/GameSession.h"
#include "game/app/HighScoreEntryGadget.h"
#include "game/app/HighScoreTableGadget.h"
#include "game/app/TourneyMenu.h"
#include "game/app/TourneyWinScreen.h"
#include "game/core/RaceCompleteOverlay.h"
#include "game/core/RaceData.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using testing_game::BoardTest;
using testing_game::kKeyEnter;

class TourneyWinTest : public BoardTest {
 protected:
  // A tournament at its last race, won, with the screen over it.
  TourneyWinScreen* WinScreen(int32_t difficulty, int32_t brokenBalls, float score) {
    GameApp& app = App();
    app.mDifficulty = difficulty;
    app.mSession = new GameSession(&app, false);
    app.mSession->mRaceNumber = 12;
    Player().mOff = false;
    Player().mBrokenBalls = brokenBalls;
    Player().mScore = score;
    auto* screen = new TourneyWinScreen(&app);
    Add(screen);
    return screen;
  }
};

TEST_F(TourneyWinTest, BonusesByDifficultyAndBrokenBalls) {
  GameApp& app = ReadyWithRaceTimes();
  struct Case {
    int32_t difficulty, broken, superBonus, survival;
  } cases[] = {
      {0, 0, 50000, 10000},   {1, 0, 100000, 20000}, {2, 0, 200000, 40000},
      {2, 5, 200000, 30000},  {1, 19, 100000, 1000}, {1, 20, 100000, 0},
      {0, 35, 50000, 0},      {0, 7, 50000, 6500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty << ", " << c.broken << " broken");
    app.mDifficulty = c.difficulty;
    EXPECT_EQ(TourneyWinScreen::SuperBonusOf(c.difficulty), c.superBonus);
    EXPECT_EQ(TourneyWinScreen::SurvivalBonusOf(app, c.broken), c.survival);
  }
}

TEST_F(TourneyWinTest, ScreenPoursOnItsScheduleAndLeadsToTheHighScores) {
  GameApp& app = ReadyWithRaceTimes();
  GameSession* session = nullptr;
  {
    // A saved tournament that the win removes.
    GameSession saved(&app, false);
    ASSERT_TRUE(saved.Save(GameSession::kSaveFile));
  }
  TourneyWinScreen* screen = WinScreen(1, 5, 1234.0f);
  session = app.mSession;
  EXPECT_TRUE(session->mFinished);
  EXPECT_TRUE(app.mMirrorUnlocked);
  EXPECT_FALSE(plat::FileExists(GameSession::kSaveFile));
  EXPECT_EQ(screen->mSuperBonus, 100000);
  EXPECT_EQ(screen->mSurvivalBonus, 15000);

  // Enter held from the start: the screen takes no press before it may.
  mInput.SetKey(kKeyEnter, true);
  int slideUpdates = 0;
  while (screen->mStep == 0 && slideUpdates < 200) {
    Run();
    ++slideUpdates;
  }
  EXPECT_EQ(screen->mSlide, 0);
  EXPECT_GT(slideUpdates, 40);
  // The super bonus pours from step 326: 1298 updates of 77 points, one of 54.
  while (screen->mStep < TourneyWinScreen::kPourSuper) Run();
  int superUpdates = 0;
  while (screen->mStep < TourneyWinScreen::kSuperDone) {
    const float before = Player().mScore;
    Run();
    if (Player().mScore != before) ++superUpdates;
  }
  EXPECT_EQ(superUpdates, 1299);
  EXPECT_EQ(screen->mStep, TourneyWinScreen::kSuperDone);
  EXPECT_FLOAT_EQ(Player().mScore, 1234.0f + 100000.0f);
  // The survival bonus pours 38 a step once the step passes 100624.
  int survivalUpdates = 0;
  while (screen->mStep < TourneyWinScreen::kSurvivalDone) {
    const float before = Player().mScore;
    Run();
    if (Player().mScore != before) {
      ++survivalUpdates;
      EXPECT_GT(screen->mStep, TourneyWinScreen::kPourSurvival);
    }
  }
  EXPECT_EQ(survivalUpdates, 395);  // 394 of 38 and one of 28
  EXPECT_FLOAT_EQ(Player().mScore, 1234.0f + 115000.0f);
  while (screen->mStep < TourneyWinScreen::kShowRank) Run();
  EXPECT_EQ(screen->mRank, RankOfScore(Player().mScore));
  while (screen->mStep < TourneyWinScreen::kAcceptPress) Run();
  EXPECT_FALSE(screen->mLeaving);
  // The key held all along counts from the first step that takes a press.
  Run();
  EXPECT_TRUE(screen->mLeaving);
  mInput.SetKey(kKeyEnter, false);
  // The veil fades, then the high scores: the score ranks in the table.
  for (int i = 0; i < 200 && Listed<TourneyWinScreen>().size() == 1; ++i) Run();
  EXPECT_EQ(Listed<TourneyWinScreen>().size(), 0u);
  EXPECT_NE(Only<HighScoreEntryGadget>(), nullptr);
}

TEST_F(TourneyWinTest, LastRaceEndsAtTheWinnerScreenAndUnlocksTheMirrorTournament) {
  GameApp& app = ReadyWithRaceTimes();
  app.mDifficulty = 0;
  Board* board = StartRace(12, 0);
  ASSERT_TRUE(board->mLastRace);
  RunUntilRacing(board);
  PushPlayerToGoal();
  ASSERT_GT(Player().mFinishState, 0) << "the goal was not reached";
  for (int i = 0; i < 400 && board->mOverlays.Count() == 0; ++i) Run();
  auto* tally = dynamic_cast<RaceCompleteOverlay*>(static_cast<Overlay*>(board->mOverlays.At(0)));
  ASSERT_NE(tally, nullptr);
  for (int i = 0; i < 1200 && !tally->mWaiting; ++i) Run();
  Tap(kKeyEnter);
  for (int i = 0; i < 100 && Listed<TourneyWinScreen>().empty(); ++i) Run();
  TourneyWinScreen* screen = Only<TourneyWinScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Focus(), screen);
  EXPECT_TRUE(board->mFrozen);
  EXPECT_EQ(board->mOverlays.Count(), 0);
  EXPECT_EQ(Listed<TourneyMenu>().size(), 0u);
  // Won at PIPSQUEAK, the mirror tournament is open all the same.
  EXPECT_TRUE(app.mMirrorUnlocked);
  EXPECT_TRUE(app.mSession->mFinished);

  // The mirror tournament can now be chosen, and its races play mirrored.
  app.EndGame(false);
  for (Gadget* gadget : Listed<Gadget>()) gadget->Kill();
  Run();
  auto* games = new GameMenu(&app);
  Add(games);
  Run();
  games->OnItemChosen("1PMT");
  Run();
  DifficultyMenu* difficulty = Only<DifficultyMenu>();
  ASSERT_NE(difficulty, nullptr);
  difficulty->OnItemChosen("NORMAL");
  Run();
  ASSERT_NE(app.mSession, nullptr);
  EXPECT_TRUE(app.mMirror);
  EXPECT_TRUE(app.mGraphics->mMirror);
  app.mSession->Advance(false);
  ASSERT_NE(app.mSession->mBoard, nullptr);
  EXPECT_EQ(app.mSession->mRaceNumber, 1);
  EXPECT_TRUE(app.mGraphics->mMirror);
}

}  // namespace
