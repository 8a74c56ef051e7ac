// The party lists start their games as the front end does: the arena list
// a fight of every taking-part player at NORMAL, the party race list a
// two-player race at NORMAL, mirrored or not at random each time.

#include "tests/game/boards/ArenaFixture.h"

#include "engine/util/Random.h"
#include "game/app/ArenaMenu.h"
#include "game/app/PartyRaceMenu.h"
#include "game/boards/IntermediateArenaBoard.h"
#include "game/core/Ball.h"

#include <set>

namespace testing_game {
namespace {

TEST_F(ArenaTest, TheArenaListStartsAFightOfTheTakingPartPlayers) {
  GameApp& app = ReadyArenas();
  app.mControllerChoice[0] = 1;
  app.mControllerChoice[1] = kOff;
  app.mControllerChoice[2] = kComputer;
  app.mControllerChoice[3] = kOff;
  app.mDifficulty = 0;
  app.mParty = false;
  ArenaMenu menu(&app);
  menu.OnItemChosen("2");
  ASSERT_NE(app.mSession, nullptr);
  auto* board = dynamic_cast<IntermediateArenaBoard*>(app.mSession->mBoard);
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(app.mArena);
  EXPECT_TRUE(app.mParty);
  EXPECT_EQ(app.mDifficulty, 1);
  EXPECT_EQ(app.mSession->mRaceNumber, 3);
  EXPECT_TRUE(app.mSession->mSingleRace);
  const bool off[4] = {false, true, false, true};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(app.mPlayerSlots[i].mOff, off[i]) << "player " << i + 1;
  ASSERT_EQ(board->mBalls.Count(), 2);
  // Each ball on its player's own start spot.
  const Vec3 start3 = board->mWorld->FindSpot("START2-3");
  EXPECT_EQ(BallOf(2)->mPosition.x, start3.x);
  EXPECT_EQ(BallOf(2)->mPosition.z, start3.z);
}

TEST_F(ArenaTest, ThePartyRaceListStartsATwoPlayerRaceMirroredAtRandom) {
  GameApp& app = ReadyArenas();
  Random::Global().Seed(7);
  std::set<bool> mirrored;
  for (int i = 0; i < 12; ++i) {
    app.mParty = false;
    app.mDifficulty = 2;
    app.mPlayerSlots[1].mOff = true;
    PartyRaceMenu menu(&app);
    menu.OnItemChosen("0");
    ASSERT_NE(app.mSession, nullptr);
    Board* board = app.mSession->mBoard;
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->IsPartyRace());
    EXPECT_EQ(app.mDifficulty, 1);
    EXPECT_EQ(board->mPlayerCount, 2);
    mirrored.insert(app.mMirror);
  }
  EXPECT_EQ(mirrored.size(), 2u);
}

}  // namespace
}  // namespace testing_game
