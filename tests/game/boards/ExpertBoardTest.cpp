// The Expert race: its machines by spot and difficulty (no hammer, fans or
// saws at PIPSQUEAK, and their triggers then do nothing), the markers in a
// fan's or a saw's name, the judges' alert and scores, the bell that pays
// once a touch in a tournament only, and triggers whose machines the world
// does not have.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "game/app/PlayerSlot.h"
#include "game/boards/ExpertRaceBoard.h"
#include "game/core/AddTimeOverlay.h"
#include "game/core/Bell.h"
#include "game/core/BonkHammer.h"
#include "game/core/BridgeSection.h"
#include "game/core/Fan.h"
#include "game/core/Judge.h"
#include "game/core/SawBlade.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using testing_game::BoardTest;
using testing_game::CourseSpot;
using testing_game::ExtraTimeOverlays;
using testing_game::MachinesOf;

class ExpertTest : public BoardTest {
 protected:
  ExpertRaceBoard* StartExpert(int32_t difficulty = 1, bool practice = false, bool withMachines = true) {
    std::vector<gen::SpotModel> spots;
    if (withMachines) {
      spots = {CourseSpot("BONK", 0, 0, -300),          CourseSpot("FAN1", 100, 90, 300),
               CourseSpot("FANSLOW1", 200, 90, 300),    CourseSpot("FANSUPER1", 300, 90, 300),
               CourseSpot("SAWBLADE1", 200, 0, -100),   CourseSpot("SAWBLADE2", 400, 0, 100),
               CourseSpot("SAW1-BREAK", 200, 0, -600),  CourseSpot("SAW2-BREAK", 900, 0, 100),
               CourseSpot("BRIDGE1-A", 200, 0, -500),   CourseSpot("BRIDGE1-B-NEG", 250, 0, -500),
               CourseSpot("BRIDGE2-A", 600, 0, 100, 90), CourseSpot("BRIDGE2-B", 600, 0, 150, 90),
               CourseSpot("JUDGE1", 650, 20, 250),      CourseSpot("JUDGE2", 700, 20, 250),
               CourseSpot("BELL", 300, 170, 0)};
    }
    WriteCourseWith("levels\\level5", spots);
    return dynamic_cast<ExpertRaceBoard*>(StartRace(7, difficulty, practice));
  }
  void Touch(Ball& ball, const char* group) { testing_game::Touch(*App().mSession->mBoard, ball, group); }
};

TEST_F(ExpertTest, MachinesBySpotAndDifficulty) {
  Ready();
  struct Case {
    const char* name;
    int32_t difficulty;
    bool hunting;  // hammer, fans and saws
  } cases[] = {{"normal", 1, true}, {"frenzied", 2, true}, {"pipsqueak", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App().EndGame(false);
    Run();
    ExpertRaceBoard* board = StartExpert(c.difficulty);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mHammer != nullptr, c.hunting);
    EXPECT_EQ(MachinesOf<Fan>(board->mActiveMachines).size(), c.hunting ? 3u : 0u);
    EXPECT_EQ(MachinesOf<SawBlade>(board->mActiveMachines).size(), c.hunting ? 2u : 0u);
    EXPECT_EQ(board->mSaw1 != nullptr, c.hunting);
    // Bridges, judges and the bell at every difficulty; the bridges solid,
    // waiting off the active list, the judges too until alerted.
    EXPECT_EQ(board->mBridgeList1.Count(), 2);
    EXPECT_EQ(board->mBridgeList2.Count(), 2);
    EXPECT_EQ(MachinesOf<BridgeSection>(board->mActiveMachines).size(), 0u);
    EXPECT_EQ(board->mEntityCollisions.Count(), c.hunting ? 5 : 4);
    EXPECT_EQ(board->mJudges.Count(), 2);
    EXPECT_EQ(MachinesOf<Judge>(board->mActiveMachines).size(), 0u);
    EXPECT_NE(board->mBell, nullptr);
    // The hunters' triggers do nothing without them.
    Ball* ball = PlayerBall();
    for (const char* trigger : {"E:CALLHAMMER", "E:HAMMERCHASE", "E:ALERTSAW1", "E:ALERTSAW2",
                                "E:ACTIVATESAW1", "E:ACTIVATESAW2"}) {
      Touch(*ball, trigger);
    }
    if (!c.hunting) continue;
    EXPECT_FALSE(board->mHammer->mCallable);
    EXPECT_TRUE(board->mHammer->mChasing);
    EXPECT_FALSE(board->mSaw1->mWaiting);
    EXPECT_TRUE(board->mSaw2->mActive);
  }

  // The markers: "SUPER" (which holds "UP") starts a fan at once, "SLOW"
  // slows one; a saw takes its number's bridge and break spot.
  App().EndGame(false);
  Run();
  ExpertRaceBoard* board = StartExpert();
  const auto fans = MachinesOf<Fan>(board->mActiveMachines);
  ASSERT_EQ(fans.size(), 3u);
  EXPECT_TRUE(fans[0]->mIdle);
  EXPECT_FALSE(fans[0]->mSlow || fans[0]->mSuper);
  EXPECT_TRUE(fans[1]->mSlow);
  EXPECT_TRUE(fans[1]->mIdle);
  EXPECT_TRUE(fans[2]->mSuper);
  EXPECT_FALSE(fans[2]->mIdle);
  EXPECT_EQ(board->mSaw1->mNumber, 1);
  EXPECT_EQ(board->mSaw1->mBridges, &board->mBridgeList1);
  EXPECT_EQ(board->mSaw1->mBreakPoint.z, -600.0f);
  EXPECT_EQ(board->mSaw2->mYaw, -90.0f);
  EXPECT_EQ(board->mSaw2->mBreakPoint.x, 900.0f);
  EXPECT_EQ(static_cast<BridgeSection*>(board->mBridgeList1.At(1))->mDirection, -1.0f);
  EXPECT_EQ(static_cast<BridgeSection*>(board->mBridgeList2.At(0))->mYaw, 90.0f);
}

TEST_F(ExpertTest, JudgesWakeOnceAndHoldUpTheScore) {
  Ready();
  ExpertRaceBoard* board = StartExpert();
  Ball* ball = PlayerBall();
  Touch(*ball, "E:ALERTJUDGES");
  Touch(*ball, "e:alertjudges");
  EXPECT_EQ(MachinesOf<Judge>(board->mActiveMachines).size(), 2u);
  for (int i = 0; i < 20; ++i) {
    Touch(*ball, "E:SCORE7");
    for (int j = 0; j < board->mJudges.Count(); ++j) {
      const float shown = static_cast<float>(std::atof(static_cast<Judge*>(board->mJudges.At(j))->mCard));
      EXPECT_GE(shown, 5.5f);
      EXPECT_LE(shown, 9.0f);
    }
  }
}

TEST_F(ExpertTest, TheBellRingsAndPaysOnceATouchInATournament) {
  Ready();
  struct Case {
    const char* name;
    bool practice;
    int32_t paid;
  } cases[] = {{"tournament", false, 500}, {"practice", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App().EndGame(false);
    Run();
    ExpertRaceBoard* board = StartExpert(1, c.practice);
    Ball* ball = PlayerBall();
    PlayerSlot& player = Player();
    const int32_t before = player.mTimeToAdd;
    // A ball reports the group on every update it is in it: one touch.
    Touch(*ball, "E:BELL");
    for (int i = 0; i < 10; ++i) board->mBell->Update();
    Touch(*ball, "E:BELL");
    EXPECT_EQ(player.mTimeToAdd - before, c.paid);
    EXPECT_EQ(ExtraTimeOverlays(*board), c.paid > 0 ? 1 : 0);
    EXPECT_NEAR(board->mBell->mAmplitude, 0.9f, 1e-4f);  // rung once, swinging since
    // Out of the group for a while, a new touch rings and pays again.
    ball->mTriggerTimers[ExpertRaceBoard::kBellTimer] = 0;
    Touch(*ball, "E:BELL2");
    EXPECT_EQ(player.mTimeToAdd - before, 2 * c.paid);
    EXPECT_EQ(board->mBell->mAmplitude, 1.0f);
    if (c.paid > 0) {
      auto* overlay = static_cast<AddTimeOverlay*>(board->mOverlays.At(board->mOverlays.Count() - 1));
      EXPECT_EQ(overlay->mFrame, 100);
      EXPECT_EQ(overlay->mX, 50.0f);
      EXPECT_EQ(overlay->mY, 200.0f);
    }
  }
}

TEST_F(ExpertTest, TriggersWithoutTheirMachinesDoNothing) {
  Ready();
  ExpertRaceBoard* board = StartExpert(1, false, false);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->mHammer, nullptr);
  EXPECT_EQ(board->mBell, nullptr);
  Ball* ball = PlayerBall();
  const int32_t before = Player().mTimeToAdd;
  for (const char* trigger : {"E:CALLHAMMER", "E:HAMMERCHASE", "E:ALERTSAW1", "E:ALERTSAW2",
                              "E:ACTIVATESAW1", "E:ACTIVATESAW2", "E:ALERTJUDGES", "E:SCORE5"}) {
    Touch(*ball, trigger);
  }
  EXPECT_EQ(board->mActiveMachines.Count(), 0);
  // The bell's group still pays without a bell to swing.
  Touch(*ball, "E:BELL");
  EXPECT_EQ(Player().mTimeToAdd - before, 500);
}

}  // namespace
