// The overlays' frame schedules: the race-time pour and its hold on the
// countdown, the race-complete count with its bonuses and fast-forward, the
// time-trial awards, and the party winner's banner.

#include "tests/game/core/BoardFixture.h"

#include "game/core/AddTimeOverlay.h"
#include "game/core/PartyWinnerBanner.h"
#include "game/core/RaceCompleteOverlay.h"
#include "game/core/RaceScore.h"
#include "game/core/TimeTrialResultOverlay.h"
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using testing_game::BoardTest;
using testing_game::kKeyEnter;

// Race 3 pours its time in: the overlay comes at frame 25, holds the
// countdown at READY until its frame 250, pours 25 units per update from its
// frame 200 and finishes 101 updates after the pour ends. A second one (a
// second player's) holds one more unit of its own.
TEST_F(BoardTest, RaceTimeOverlaysHoldTheCountdownUntilBothRelease) {
  GameApp& app = Ready();
  Board* board = StartRace(3);
  ASSERT_EQ(Player().mTimeToAdd, 9500);
  ASSERT_EQ(Player().mTimePool, 0);
  Run(25);
  ASSERT_EQ(board->mOverlays.Count(), 1);
  auto* first = static_cast<AddTimeOverlay*>(board->mOverlays.At(0));
  PlayerSlot& second = app.mPlayerSlots[1];
  second.mTimeToAdd = 2000;
  second.mTimePool = 0;
  auto* other = new AddTimeOverlay(board, &second, "RACE TIME:");
  board->mOverlays.Add(other);
  EXPECT_EQ(board->mBlockingCount, 2);
  Run(249);
  EXPECT_EQ(first->mFrame, 249);
  EXPECT_EQ(board->mBlockingCount, 2);
  EXPECT_EQ(board->mCountdownProgress, 0.0f);
  EXPECT_EQ(Player().mTimePool, 25 * 49);  // poured from its frame 201
  // Both release at their frame 250, and the countdown runs in that update.
  Run(1);
  EXPECT_EQ(board->mBlockingCount, 0);
  EXPECT_FLOAT_EQ(board->mCountdownProgress, 0.03f);
  // Each finishes 101 updates after its last unit was poured.
  while (second.mTimeToAdd > 0) Run();
  EXPECT_EQ(second.mTimePool, 2000);
  Run(100);
  EXPECT_NE(board->mOverlays.IndexOf(other), -1);
  Run(1);
  EXPECT_EQ(board->mOverlays.IndexOf(other), -1);
  while (Player().mTimeToAdd > 0) Run();
  EXPECT_EQ(Player().mTimePool, 9500);
  Run(101);
  EXPECT_EQ(board->mOverlays.Count(), 0);
  second.mOff = true;
}

TEST_F(BoardTest, RaceCompleteCountsTheBonusesAndFastForwardsOnAPress) {
  struct Case {
    const char* name;
    int32_t difficulty;
    int32_t remaining;
    int32_t par;
    bool press;
  } cases[] = {
      {"par reached exactly, counted through", 1, 3009, 3009, false},
      {"short of par, fast-forwarded", 1, 1234, 3009, true},
      {"pipsqueak halves the time bonus", 0, 1234, 1000, true},
  };
  GameApp& app = Ready();
  Board* board = StartRace(1);
  Player().mFinishState = 4;  // as when the overlay is made: no pause check takes the presses
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.mDifficulty = c.difficulty;
    board->mPar = c.par;
    Player().mTimePool = c.remaining;
    Player().mScore = 100.0f;
    plat::ClearRecordedMessageBoxes();
    RaceCompleteOverlay overlay(board, &Player());
    int updates = 0;
    while (!overlay.mWaiting && updates < 1000) {
      mInput.SetKey(kKeyEnter, c.press && updates == 10);
      if (c.press && updates == 11) mInput.SetKey(kKeyEnter, false);
      overlay.Update();
      app.Update();  // the latches
      ++updates;
    }
    ASSERT_TRUE(overlay.mWaiting);
    if (c.press) {
      EXPECT_LT(updates, 60);
    } else {
      EXPECT_GT(updates, 440);
    }
    EXPECT_FLOAT_EQ(Player().mScore, 100.0f + RaceCompleteBonus(c.difficulty, c.remaining, c.par));
    // No rank picture in this folder: a log line, never a message box.
    EXPECT_EQ(overlay.mRankPicture, nullptr);
    EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
    EXPECT_TRUE(overlay.mBlocking);
    mInput.SetKey(kKeyEnter, true);
    app.Update();
    overlay.Update();
    mInput.SetKey(kKeyEnter, false);
    app.Update();
    overlay.Update();
    EXPECT_TRUE(overlay.mBlocking);
    overlay.Update();
    EXPECT_FALSE(overlay.mBlocking);
  }
}

TEST_F(BoardTest, TimeTrialResultGrantsEachAwardOnceAndKeepsTheBestTime) {
  GameApp& app = Ready();
  app.mParty = false;
  Board* board = StartRace(1, 1, false, true);
  ASSERT_TRUE(board->IsTimeTrial());
  struct Case {
    const char* name;
    int32_t time;
    bool weasel;
    bool bronze;
    bool gold;
    int32_t bestAfter;
  } cases[] = {
      // Award times of the course: weasel 2009, gold 2509, silver 3009, bronze 4009.
      {"slower than the weasel, faster than bronze", 3500, false, true, false, 3500},
      {"a slower run changes nothing", 3900, false, true, false, 3500},
      {"every award", 2000, true, true, true, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player().mTimePool = c.time;
    TimeTrialResultOverlay overlay(&Player(), board);
    EXPECT_EQ(app.mBestTime[0], c.bestAfter);
    bool skipped = false;
    for (int i = 0; i < 1100 && !overlay.mWaiting; ++i) {
      const int32_t before = overlay.mFrame;
      overlay.Update();
      if (before == 424 && overlay.mFrame == 495) skipped = true;
    }
    EXPECT_EQ(skipped, c.time > board->mWeaselTime);
    EXPECT_TRUE(overlay.mWaiting);
    EXPECT_EQ(app.mMedals[0][static_cast<int>(Medal::Weasel)] != 0, c.weasel);
    EXPECT_EQ(app.mMedals[0][static_cast<int>(Medal::Bronze)] != 0, c.bronze);
    EXPECT_EQ(app.mMedals[0][static_cast<int>(Medal::Gold)] != 0, c.gold);
  }
}

TEST_F(BoardTest, PartyWinnerBannerEndsTheRaceOfBothPlayers) {
  GameApp& app = Ready();
  Board* board = StartRace(1);
  app.mPlayerSlots[0].mFinishState = 4;
  app.mPlayerSlots[1].mFinishState = 4;
  PartyWinnerBanner slow(board, &Player());
  for (int i = 0; i < 499; ++i) slow.Update();
  EXPECT_EQ(app.mPlayerSlots[1].mFinishState, 4);
  slow.Update();
  EXPECT_EQ(app.mPlayerSlots[0].mFinishState, 5);
  EXPECT_EQ(app.mPlayerSlots[1].mFinishState, 5);
  // Once in place a press runs it eleven times faster.
  PartyWinnerBanner fast(board, &Player());
  for (int i = 0; i < 40; ++i) fast.Update();
  ASSERT_EQ(fast.mSlide, 0.0f);
  app.mPlayerSlots[0].mFinishState = 4;
  mInput.SetKey(kKeyEnter, true);
  Run();
  fast.Update();
  mInput.SetKey(kKeyEnter, false);
  EXPECT_EQ(fast.mFrame, 41 + 10);
}

}  // namespace
