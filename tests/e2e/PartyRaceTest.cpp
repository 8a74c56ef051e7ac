// The party race from the menus: players 1 and 2 each take a joystick in
// the party games menu, choose the Warm-Up race (mirrored or not), and
// race it with their sticks held along the course; the first at the goal wins, both races end
// with the winner's banner and 4 on the winner's tally, and the party race
// list follows.

#include "tests/e2e/HarnessRun.h"

#include "engine/report/DebugLog.h"
#include "game/app/GameSession.h"
#include "game/app/PartyRaceMenu.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/Overlay.h"
#include "game/core/PartyWinnerBanner.h"
#include "engine/gui/GadgetManager.h"
#include "engine/mesh/MeshWorld.h"
#include "tools/harness/CourseDriver.h"
#include "tools/harness/Harness.h"
#include "tools/harness/HarnessGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

DebugLog gLog;  // the program's log object, as main builds it

class PartyRace : public e2e::InProcessTest<> {
 protected:
  // A key held for one update and let go for one.
  void Tap(harness::Harness& run, const char* key) {
    const int32_t code = harness::KeyCodeOfName(key);
    ASSERT_GE(code, 0) << key;
    run.Key(code, true);
    ASSERT_TRUE(run.Wait(1));
    run.Key(code, false);
    ASSERT_TRUE(run.Wait(1));
  }
};

TEST_F(PartyRace, TwoPlayersRaceFromThePartyMenuToTheWinnersBanner) {
  std::ostringstream out, err;
  harness::Harness run(out, err);
  harness::Options options;
  options.dataDir = mRoot + "/data";
  options.recording = true;
  options.joysticks = 2;
  ASSERT_TRUE(run.Start(options));
  ASSERT_TRUE(run.Wait(300));
  Tap(run, "ENTER");                                 // the loading screen
  Tap(run, "ENTER");                                 // PLAY
  for (int i = 0; i < 3; ++i) Tap(run, "DOWN ARROW");
  Tap(run, "ENTER");                                 // PARTY GAMES
  harness::HarnessGame& game = run.Game();
  // Player 1 from the mouse to the first joystick, player 2 from the
  // keyboard to the second.
  Tap(run, "DOWN ARROW");
  Tap(run, "DOWN ARROW");
  Tap(run, "ENTER");
  Tap(run, "DOWN ARROW");
  for (int i = 0; i < 3; ++i) Tap(run, "ENTER");
  EXPECT_EQ(game.mControllerChoice[0], 2);
  EXPECT_EQ(game.mControllerChoice[1], 3);
  for (int i = 0; i < 3; ++i) Tap(run, "UP ARROW");
  Tap(run, "ENTER");                                 // PARTY RACE
  Tap(run, "ENTER");                                 // WARM-UP RACE
  ASSERT_NE(game.mSession, nullptr);
  Board* board = game.mSession->mBoard;
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->IsPartyRace());
  Path* locus = board->mWorld->FindPath("CAMERALOCUS");
  ASSERT_NE(locus, nullptr);
  while (!board->mRacing && run.Wait(1)) {
  }

  PlayerSlot* players[2] = {&game.mPlayerSlots[0], &game.mPlayerSlots[1]};
  int first = -1;
  int updates = 0;
  while (!(players[0]->mFinished && players[1]->mFinished) && updates < 20000) {
    for (int p = 0; p < 2; ++p) {
      int32_t x = 0, y = 0;
      if (const Ball* ball = players[p]->mBall; ball != nullptr && !players[p]->mFinished) {
        harness::StickFor(harness::CourseDirection(*locus, ball->mPosition), board->mCameraYaw, x, y);
        // A mirrored race shows the world flipped left to right.
        if (game.mMirror) x = -x;
      }
      run.Joystick(p, x, y, 0);
    }
    ASSERT_TRUE(run.Wait(1));
    ++updates;
    for (int p = 0; p < 2 && first < 0; ++p) {
      if (players[p]->mFinished) first = p;
    }
  }
  ASSERT_GE(first, 0) << "a player reached the goal";
  const int other = 1 - first;
  EXPECT_TRUE(players[first]->mWon);
  EXPECT_FALSE(players[other]->mWon);
  // Both races end once the winner's banner is up.
  bool banner = false;
  for (int i = 0; i < 400 && !banner; ++i) {
    run.Joystick(0, 0, 0, 0);
    run.Joystick(1, 0, 0, 0);
    ASSERT_TRUE(run.Wait(1));
    for (int k = 0; k < board->mOverlays.Count(); ++k) {
      banner = banner || dynamic_cast<PartyWinnerBanner*>(static_cast<Overlay*>(board->mOverlays.At(k)));
    }
  }
  ASSERT_TRUE(banner);
  EXPECT_TRUE(players[0]->mFinished);
  EXPECT_TRUE(players[1]->mFinished);
  EXPECT_EQ(game.mPartyScore[first], 4);
  EXPECT_EQ(game.mPartyScore[other], 0);
  for (int i = 0; i < 3000 && game.mSession != nullptr; ++i) ASSERT_TRUE(run.Wait(1));
  ASSERT_TRUE(run.Wait(2));
  EXPECT_TRUE(run.HasGadgetNamed("Time Trial Menu"));
  bool list = false;
  const PointerList& gadgets = game.mGadgets->mGadgets;
  for (int i = 0; i < gadgets.Count(); ++i) list = list || dynamic_cast<PartyRaceMenu*>(static_cast<Gadget*>(gadgets.At(i)));
  EXPECT_TRUE(list);
}

}  // namespace
