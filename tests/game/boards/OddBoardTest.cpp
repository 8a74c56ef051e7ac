// The Odd race: gravity switches and the limits that count only under their
// own gravity or pipe, the jump pipes, shrinking and growing, the ratchet
// lifter's release (and a world without one), the random pipe at NORMAL and
// PIPSQUEAK with its sticky pipe flags, and the stream of launched balls.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "game/boards/OddRaceBoard.h"
#include "game/core/FadingBall.h"
#include "game/core/RatchetLifter.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using testing_game::BoardTest;
using testing_game::CourseSpot;
using testing_game::Touch;

// The tests run the Odd race on a generated course whose spots sit at coordinates that are easy to
// recognise, so that a pending position tells which pipe or centre was used. Gravity, pipes and
// size are checked by touching named groups and reading the ball at once, before an update carries
// out the requested move. The launch tests instead run many updates and watch the board's launch
// count, timer and list of balls.
class OddTest : public BoardTest {
 protected:
  OddRaceBoard* StartOdd(int32_t difficulty = 1, bool withLifter = true) {
    // The lifter world is loaded only when the app has none yet, so a second start within one test
    // reuses it. It is in place before the race starts.
    App().mLifterWorld = App().mLifterWorld != nullptr ? App().mLifterWorld
                                                        : LoadDeclaredWorld("Levels\\Level6-Lifter");
    std::vector<gen::SpotModel> spots = {
        CourseSpot("JUMPPIPE1", 300, 60, 100),    CourseSpot("JUMPPIPE2", 350, 60, -100),
        CourseSpot("SHRINKCENTER", 200, 14, 0),   CourseSpot("PIPERANDOM1", 500, 30, 120),
        CourseSpot("PIPERANDOM2", 500, 30, -120), CourseSpot("LAUNCH01", 100, 0, 150),
        CourseSpot("LAUNCH02", 300, 0, 150),      CourseSpot("LAUNCH03", 500, 0, 150)};
    if (withLifter) spots.push_back(CourseSpot("LIFTER", 600, 0, 0));
    WriteCourseWith("levels\\level6", spots);
    return dynamic_cast<OddRaceBoard*>(StartRace(8, difficulty));
  }
};

TEST_F(OddTest, GravitySwitchesAndLimitsByGravityAndPipe) {
  Ready();
  OddRaceBoard* board = StartOdd();
  ASSERT_NE(board, nullptr);
  Ball& ball = *PlayerBall();
  // Each row is one contact under a given gravity. The plain limit counts under normal gravity and
  // LIMITX or LIMITZ only under its own; LIMITX, for example, puts the ball out at axis 1 but not
  // at axis 0. A pipe's limit also needs that pipe's flag on the ball. The lower-case row shows
  // that the case of a group name does not matter.
  struct Case {
    const char* name;
    int32_t axis;        // the ball's gravity before the contact
    bool pipeOne;        // it came out of pipe 1
    const char* group;
    int32_t axisAfter;
    bool out;            // put out of play
  } cases[] = {
      {"X gravity", 0, false, "E:GRAVITY<TYPE>X</TYPE>", 1, false},
      {"Z gravity", 1, false, "E:GRAVITY<TYPE>Z</TYPE>", 2, false},
      {"normal again", 2, false, "e:gravity<type>normal</type>", 0, false},
      {"an unknown type changes nothing", 1, false, "E:GRAVITY<TYPE>Y</TYPE>", 1, false},
      {"the limit under X gravity", 1, false, "E:LIMIT", 1, false},
      {"the Z limit under X gravity", 1, false, "E:LIMITZ", 1, false},
      {"the X limit under X gravity", 1, false, "E:LIMITX", 1, true},
      {"the Z limit under Z gravity", 2, false, "E:LIMITZ", 2, true},
      {"the X limit under normal gravity", 0, false, "E:LIMITX", 0, false},
      {"the limit under normal gravity", 0, false, "E:LIMIT", 0, true},
      {"pipe 1's limit, after pipe 1", 0, true, "E:LIMITPIPE1", 0, true},
      {"pipe 1's limit, never through pipe 1", 0, false, "E:LIMITPIPE1", 0, false},
      {"pipe 2's limit, after pipe 1 only", 0, true, "E:LIMITPIPE2", 0, false},
  };
  // Indexed by gravity axis: 0 pulls down, 1 towards negative x and 2 towards positive z.
  const Vec3 directions[3] = {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    switch (c.axis) {
      case 1: ball.SetGravityX(); break;
      case 2: ball.SetGravityZ(); break;
      default: ball.SetGravityDown(); break;
    }
    // A row that puts the ball out would otherwise leave it so for the next one, so both flags are
    // reset before each contact.
    ball.mInPlay = true;
    ball.mFalling = false;
    ball.mBoardState[OddRaceBoard::kPipeOneTaken] = c.pipeOne ? 1 : 0;
    Touch(*board, ball, c.group);
    EXPECT_EQ(ball.mGravityAxis, c.axisAfter);
    // The gravity is held in three places, the ball, its roll and its body. All of them have to
    // agree after a switch.
    EXPECT_EQ(ball.mRoll.mGravityAxis, c.axisAfter);
    const Vec3& g = ball.mBody->mGravityDirection;
    EXPECT_EQ(g.x, directions[c.axisAfter].x);
    EXPECT_EQ(g.y, directions[c.axisAfter].y);
    EXPECT_EQ(g.z, directions[c.axisAfter].z);
    EXPECT_EQ(!ball.mInPlay, c.out);
    EXPECT_EQ(ball.mFalling, c.out);
  }
}

TEST_F(OddTest, PipesShrinkingGrowingAndTheLifter) {
  Ready();
  OddRaceBoard* board = StartOdd();
  Ball& ball = *PlayerBall();
  Touch(*board, ball, "N:JUMPFIRST");
  EXPECT_TRUE(ball.mPendingMove);
  EXPECT_EQ(ball.mPendingPosition.x, 300.0f);
  EXPECT_EQ(ball.mBody->mVelocity.y, 16.0f);
  Touch(*board, ball, "N:JUMPSECOND");
  // No update runs between the two jumps, so the second request replaces the first: z is now that
  // of JUMPPIPE2.
  EXPECT_EQ(ball.mPendingPosition.z, -100.0f);
  Touch(*board, ball, "E:SHRINK");
  EXPECT_TRUE(ball.mShrunk);
  // Shrinking halves both the radius, 26 to 13, and the speed limit, 5 to 2.5. The ball is also
  // sent to SHRINKCENTER with a slight downward speed, and growing later restores both values.
  EXPECT_EQ(ball.mRadius, 13.0f);
  EXPECT_EQ(ball.mSpeedLimit, 2.5f);
  EXPECT_EQ(ball.mPendingPosition.x, 200.0f);
  EXPECT_EQ(ball.mBody->mVelocity.y, -1.0f);
  Touch(*board, ball, "E:GROWSOUND");
  EXPECT_EQ(ball.mTriggerTimers[OddRaceBoard::kGrowSoundTimer], 100);
  Touch(*board, ball, "E:GROW");
  EXPECT_FALSE(ball.mShrunk);
  EXPECT_EQ(ball.mRadius, 26.0f);
  EXPECT_EQ(ball.mSpeedLimit, 5.0f);

  ASSERT_NE(board->mLifter, nullptr);
  EXPECT_EQ(board->mActiveMachines.IndexOf(board->mLifter) >= 0, true);
  Touch(*board, ball, "E:DROPLIFT");
  EXPECT_EQ(board->mLifter->mState, RatchetLifter::kDropping);

  // A world without a lifter: the release has nothing to drop.
  App().EndGame(false);
  Run();
  OddRaceBoard* bare = StartOdd(1, false);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->mLifter, nullptr);
  // There is nothing to check afterwards; the touch only has to return with mLifter null.
  Touch(*bare, *PlayerBall(), "E:DROPLIFT");
}

TEST_F(OddTest, TheRandomPipeMovesTheBallAndStartsLaunchesOnlyAbovePipsqueak) {
  Ready();
  for (int32_t difficulty : {0, 1}) {
    SCOPED_TRACE(difficulty);
    App().EndGame(false);
    Run();
    OddRaceBoard* board = StartOdd(difficulty);
    Ball& ball = *PlayerBall();
    std::set<float> exits;
    // The exit is drawn at random, so forty touches are made to have both turn up. The set keeps
    // each exit's z once. The ball is shrunk before each touch because the pipe must also give it
    // back its full size.
    for (int i = 0; i < 40; ++i) {
      ball.mRadius = 13.0f;
      ball.mShrunk = true;
      Touch(*board, ball, "E:PIPERANDOM");
      EXPECT_TRUE(ball.mPendingMove);
      exits.insert(ball.mPendingPosition.z);
      EXPECT_EQ(ball.mBody->mVelocity.x, 0.0f);
      EXPECT_EQ(ball.mRadius, 26.0f);
      EXPECT_FALSE(ball.mShrunk);
    }
    EXPECT_EQ(exits, (std::set<float>{-120.0f, 120.0f}));
    // Both pipes taken by now, and the flags stay.
    EXPECT_NE(ball.mBoardState[OddRaceBoard::kPipeOneTaken], 0);
    EXPECT_NE(ball.mBoardState[OddRaceBoard::kPipeTwoTaken], 0);
    // The last requested move is cancelled so that the updates below do not carry it out.
    ball.mPendingMove = false;
    EXPECT_EQ(board->mLaunching, difficulty != 0);
    // Long enough for the first launch to come due. At PIPSQUEAK the player's ball must still be
    // the only one.
    Run(400);
    EXPECT_EQ(board->mLaunchedCount > 0, difficulty != 0);
    if (difficulty == 0) {
      EXPECT_EQ(board->mBalls.Count(), 1);
    }
  }
}

TEST_F(OddTest, LaunchesTakeTurnsPauseAtTenBallsAndStopAfterAHundred) {
  Ready();
  OddRaceBoard* board = StartOdd();
  // Launching is switched on by hand instead of through the random pipe, with the timer about to
  // run out so that the first launch comes soon.
  board->mLaunching = true;
  board->mLaunchTimer = 1;
  std::vector<int32_t> points;
  int32_t launched = 0;
  // The limit on updates ends the loop if launches stop coming; the size check after it then fails
  // instead of the test hanging.
  for (int i = 0; i < 2000 && points.size() < 12; ++i) {
    Run();
    if (board->mLaunchedCount == launched) continue;
    launched = board->mLaunchedCount;
    points.push_back(board->mLastLaunchPoint);
    // Launched balls are added at the end of the list, so the last one is the newest. It belongs
    // to no player, hence the -1.
    auto* newest = dynamic_cast<FadingBall*>(static_cast<Ball*>(board->mBalls.At(board->mBalls.Count() - 1)));
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->mPlayer, -1);
    EXPECT_EQ(newest->mRadius, 24.0f);
    // Keep the board below ten balls: the newest goes at once.
    if (board->mBalls.Count() >= 9) board->DeleteBall(newest);
  }
  ASSERT_EQ(points.size(), 12u);
  // The choice of launch point may vary, but the same point must not serve twice running.
  for (size_t i = 1; i < points.size(); ++i) EXPECT_NE(points[i], points[i - 1]) << i;

  // Ten balls on the board (held still, so that none goes): no launch,
  // however long it waits.
  auto clear = [&] {
    // Deletes from the end, so the player's ball at the front is the one that stays.
    while (board->mBalls.Count() > 1) {
      board->DeleteBall(static_cast<Ball*>(board->mBalls.At(board->mBalls.Count() - 1)));
    }
  };
  clear();
  while (board->mBalls.Count() < OddRaceBoard::kMostBallsOnBoard) {
    auto* still = new Ball(board);
    still->mFrozen = true;
    board->mBalls.Add(still);
  }
  const int32_t before = board->mLaunchedCount;
  for (int i = 0; i < 300; ++i) Run();
  EXPECT_EQ(board->mLaunchedCount, before);
  // The timer is not restarted while the board is full: the launch stays due and waits for room.
  EXPECT_LT(board->mLaunchTimer, 1) << "due all along";
  // A hundred launched: never again.
  clear();
  // The count is set straight to its limit. With only the player's ball left, the number on the
  // board can no longer be what holds launches back.
  board->mLaunchedCount = OddRaceBoard::kMostLaunches;
  for (int i = 0; i < 300; ++i) Run();
  EXPECT_EQ(board->mLaunchedCount, OddRaceBoard::kMostLaunches);
  EXPECT_EQ(board->mBalls.Count(), 1);
}

}  // namespace
