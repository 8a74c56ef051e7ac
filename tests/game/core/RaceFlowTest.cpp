// Whole races on the test course: a tournament race to the goal with its
// score and the standings after it, a fall that shatters the ball and
// brings it back at its safe spot, and a time-out that leads to the
// high-score screens.

#include "tests/game/core/BoardFixture.h"

#include "engine/gui/GadgetManager.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "game/app/HighScoreEntryGadget.h"
#include "game/app/MainMenu.h"
#include "game/app/PartyRaceMenu.h"
#include "game/app/TitleGadget.h"
#include "game/core/PartyWinnerBanner.h"
#include "game/app/HighScoreTableGadget.h"
#include "game/app/TourneyMenu.h"
#include "game/boards/WarmUpRaceBoard.h"
#include "game/core/OutOfTimeOverlay.h"
#include "game/core/RaceCompleteOverlay.h"
#include "game/core/RaceScore.h"

#include <gtest/gtest.h>

namespace {

using testing_game::BoardTest;
using testing_game::kKeyEnter;

// Holds Enter for one update and lets it go for one.
void Confirm(BoardTest& test) { test.Tap(kKeyEnter); }

TEST_F(BoardTest, TournamentRaceToTheGoalScoresAndOpensTheNextStandings) {
  GameApp& app = Ready();
  Board* board = StartRace(1);
  ASSERT_NE(dynamic_cast<WarmUpRaceBoard*>(board), nullptr);
  // NORMAL adds 500 units to the 90 seconds and to par (30 s, 3009 units).
  EXPECT_EQ(Player().mTimePool, 9500);
  EXPECT_EQ(board->mPar, 3509);
  EXPECT_EQ(board->mFade, 1.0f);

  const int countdown = RunUntilRacing(board);
  // 25 updates before the countdown may start, then READY and SET about 100
  // updates each and GO about 167.
  EXPECT_GE(countdown, 385);
  EXPECT_LE(countdown, 400);
  EXPECT_EQ(board->mFade, 0.0f);
  EXPECT_FALSE(board->mWhistlePending);

  // Roll along +x to the goal floor.
  Ball* ball = PlayerBall();
  ASSERT_NE(ball, nullptr);
  const float startX = ball->mPosition.x;
  int updates = 0;
  while (Player().mFinishState == 0 && updates < 2000) {
    ball->Push(0.12f, 0.0f, 0.0f, ball->mPushStrength);
    Run();
    ++updates;
  }
  ASSERT_EQ(Player().mFinishState, 2) << "the goal was not reached";
  EXPECT_TRUE(board->mGoalReached);
  EXPECT_TRUE(Player().mFinished);
  const int32_t remaining = Player().mTimePool;
  const float rolled = ball->mPosition.x - startX;
  const float distanceBonus = Player().mScore;
  // One point at NORMAL each time the ball is more than 50 units from its
  // anchor (anchored afresh the update after).
  EXPECT_GE(distanceBonus, rolled / 70.0f);
  EXPECT_LE(distanceBonus, rolled / 50.0f + 1.0f);

  // 150 updates of waiting, then the race-complete count, closed by a press.
  Run(160);
  ASSERT_EQ(Player().mFinishState, 4);
  auto* overlay = static_cast<RaceCompleteOverlay*>(board->mOverlays.At(0));
  ASSERT_NE(dynamic_cast<RaceCompleteOverlay*>(overlay), nullptr);
  for (int i = 0; i < 600 && !overlay->mWaiting; ++i) Run();
  ASSERT_TRUE(overlay->mWaiting);
  EXPECT_FLOAT_EQ(Player().mScore,
                  distanceBonus + static_cast<float>(RaceCompleteBonus(1, remaining, board->mPar)));
  Confirm(*this);
  for (int i = 0; i < 400 && Only<TourneyMenu>() == nullptr; ++i) Run();
  ASSERT_NE(Only<TourneyMenu>(), nullptr);
  EXPECT_EQ(Listed<Board>().size(), 0u);  // the race board was killed and removed
  EXPECT_EQ(app.mSession->mRaceNumber, 1);
  EXPECT_EQ(app.mSession->mPoolSnapshots[0], remaining);
  EXPECT_EQ(Player().mTimeToAdd, remaining);  // the time left carries into the next race
  EXPECT_EQ(Player().mBall, nullptr);
}

TEST_F(BoardTest, AFallShattersTheBallWhichComesBackAtItsSafeSpot) {
  Ready();
  Board* board = StartRace(1);
  RunUntilRacing(board);
  Ball* ball = PlayerBall();
  // Off the side of the course at x of about 120: it falls through the limit
  // zone onto the catch floor and breaks there.
  int updates = 0;
  while (!ball->mFalling && updates < 400) {
    ball->Push(0.03f, 0.0f, -0.12f, ball->mPushStrength);
    Run();
    ++updates;
  }
  ASSERT_TRUE(ball->mFalling);
  EXPECT_FALSE(ball->mInPlay);
  const Vec3 lastFloor = ball->mLastFloor;
  for (int i = 0; i < 400 && board->mExtraBalls.Count() == 0; ++i) Run();
  ASSERT_EQ(board->mExtraBalls.Count(), 3);  // two shell halves and the rodent
  EXPECT_EQ(Player().mBrokenBalls, 1);
  // Back one radius above the nearest untagged spot no lower than the last
  // floor contact: SAFESPOT1 at (100, 0, 0) or SAFESPOT2 at (400, 0, 0).
  const float toFirst = Vec3Distance(lastFloor, Vec3(100, 0, 0));
  const float toSecond = Vec3Distance(lastFloor, Vec3(400, 0, 0));
  const Vec3 expect(toFirst < toSecond ? 100.0f : 400.0f, 26.0f, 0.0f);
  EXPECT_EQ(ball->mPosition.x, expect.x);
  EXPECT_EQ(ball->mPosition.y, expect.y);
  EXPECT_EQ(ball->mPosition.z, expect.z);
  EXPECT_TRUE(ball->mAwaitingInput);
  EXPECT_TRUE(ball->mFadingIn);
  EXPECT_TRUE(ball->mInPlay);
  EXPECT_FALSE(ball->mBroken);

  // It waits where it is until the player pushes...
  Run(30);
  EXPECT_EQ(ball->mPosition.x, expect.x);
  EXPECT_TRUE(ball->mAwaitingInput);
  // ... and the shards fade out and are gone after about 134 updates.
  Run(110);
  EXPECT_EQ(board->mExtraBalls.Count(), 0);
  // The first input clears the wait once the ball has faded in, and stops it.
  Run(10);
  EXPECT_FALSE(ball->mFadingIn);
  mInput.SetKey(testing_game::kKeyUp, true);
  Run();
  mInput.SetKey(testing_game::kKeyUp, false);
  EXPECT_FALSE(ball->mAwaitingInput);
}

TEST_F(BoardTest, OutOfTimeFreezesTheRaceAndLeadsToTheHighScoreScreens) {
  struct Case {
    const char* name;
    float score;
    bool disqualified;
    bool expectEntry;
  } cases[] = {
      {"score that does not rank", 0.0f, false, false},
      {"score that ranks", 50000.0f, false, true},
      {"ranking score of a rolled-back tournament", 50000.0f, true, false},
  };
  GameApp& app = Ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.EndGame(false);
    Run();
    Board* board = StartRace(1);
    app.mSession->mDisqualified = c.disqualified;
    Player().mTimePool = 50;
    Player().mScore = c.score;
    RunUntilRacing(board);
    Run(49);
    EXPECT_EQ(board->mOverlays.Count(), 0);
    Run(2);  // the clock passes 0 and the player is out of time, once
    ASSERT_EQ(board->mOverlays.Count(), 1);
    auto* overlay = dynamic_cast<OutOfTimeOverlay*>(static_cast<Overlay*>(board->mOverlays.At(0)));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Player().mTimePool, 0);
    EXPECT_TRUE(Player().mFinished);
    EXPECT_NE(Player().mFinishState, 1);
    EXPECT_TRUE(PlayerBall()->mFrozen);
    EXPECT_TRUE(board->mNoPause);
    const int32_t frame = board->mFrame;
    const Vec3 frozenAt = PlayerBall()->mPosition;
    for (int i = 0; i < 700 && !overlay->mWaiting; ++i) Run();
    ASSERT_TRUE(overlay->mWaiting);
    EXPECT_EQ(board->mOverlays.Count(), 1);  // still the only overlay: no second time-out
    EXPECT_GT(board->mFrame, frame);
    EXPECT_EQ(PlayerBall()->mPosition.x, frozenAt.x);
    Confirm(*this);
    for (int i = 0; i < 100 && board->mOverlays.Count() > 0; ++i) Run();
    EXPECT_EQ(board->mOverlays.Count(), 0);
    EXPECT_EQ(Listed<HighScoreEntryGadget>().size(), c.expectEntry ? 1u : 0u);
    EXPECT_EQ(Listed<HighScoreTableGadget>().size(), c.expectEntry ? 0u : 1u);
    if (!c.expectEntry) {
      // The table leads back to the standings of the lost race, one race back.
      Listed<HighScoreTableGadget>()[0]->OnItemChosen("BACK2TOURNAMENT");
      Run();
      ASSERT_NE(Only<TourneyMenu>(), nullptr);
      EXPECT_TRUE(app.mSession->mLost);
      EXPECT_EQ(app.mSession->mRaceNumber, 0);
      Only<TourneyMenu>()->Kill();
    }
    for (Gadget* screen : Listed<HighScoreEntryGadget>()) screen->Kill();
    for (Gadget* screen : Listed<HighScoreTableGadget>()) screen->Kill();
  }
}

// A party race: the first at the goal wins; both players' races end with
// the winner's banner (and 4 on the winner's tally), then the title and the
// party race list follow.
TEST_F(BoardTest, PartyRaceEndsWithTheWinnersBanner) {
  GameApp& app = Ready();
  app.mParty = true;
  Board* board = StartRace(1, 1, false, true, 2);
  ASSERT_TRUE(board->IsPartyRace());
  RunUntilRacing(board);
  MeshGroup goal;
  goal.SetName("N:GOAL", false);
  GroupContact contact;
  contact.mGroup = &goal;
  board->OnTrigger(app.mPlayerSlots[1].mBall, contact);
  board->OnTrigger(app.mPlayerSlots[0].mBall, contact);
  EXPECT_TRUE(app.mPlayerSlots[1].mWon);
  EXPECT_FALSE(app.mPlayerSlots[0].mWon);
  Run(152);
  ASSERT_EQ(board->mOverlays.Count(), 1);
  EXPECT_NE(dynamic_cast<PartyWinnerBanner*>(static_cast<Overlay*>(board->mOverlays.At(0))), nullptr);
  EXPECT_EQ(app.mPartyScore[1], 4);
  EXPECT_EQ(app.mPartyScore[0], 0);
  for (int i = 0; i < 1000 && app.mSession != nullptr; ++i) Run();
  EXPECT_EQ(app.mSession, nullptr);
  Run();
  EXPECT_EQ(Listed<Board>().size(), 0u);
  EXPECT_EQ(Listed<TitleGadget>().size(), 1u);
  EXPECT_EQ(Listed<PartyRaceMenu>().size(), 1u);
  EXPECT_EQ(app.mPlayerSlots[0].mBall, nullptr);
  EXPECT_EQ(app.mPlayerSlots[1].mBall, nullptr);
}

}  // namespace
