// The Toob race: which machines its spots build at each difficulty, the
// branches (their exits, the speed of "(B)", the big saw they set going,
// a missing exit), the small saw's alert, the saw teeth, the disc and the
// bumpers through the board, and the in-play gate over all of them.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "game/boards/ToobRaceBoard.h"
#include "game/core/Blockdawg.h"
#include "game/core/FalloutPanel.h"
#include "game/core/PathSaw.h"
#include "game/core/SmallPathSaw.h"
#include "game/core/Spinny.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace {

using testing_game::BoardTest;
using testing_game::CountOf;
using testing_game::CourseSpot;
using testing_game::Touch;

gen::PathModel PathOf(const char* name, const std::vector<std::pair<float, float>>& keys) {
  gen::PathModel path;
  path.name = name;
  for (const auto& [x, z] : keys) {
    gen::VertexModel key;
    key.x = x;
    key.z = z;
    path.keys.push_back(key);
  }
  return path;
}

class ToobTest : public BoardTest {
 protected:
  ToobRaceBoard* StartToob(int32_t difficulty = 1) {
    gen::WorldModel course = testing_game::MakeCourse();
    for (const gen::SpotModel& spot :
         {CourseSpot("SPINNY", 250, 0, 0), CourseSpot("SAW", 100, 0, 150),
          CourseSpot("SAW2", 400, 0, -150), CourseSpot("FALLOUT1", 500, 0, 0),
          CourseSpot("BLOCKDAWG1", 0, 0, 0), CourseSpot("BLOCKDAWG2", 0, 0, 0),
          CourseSpot("BLOCKDAWG3", 0, 0, 0), CourseSpot("BRANCH(A)-POS01", 300, 0, 100),
          CourseSpot("BRANCH(A)-VECTOR01", 400, 0, 100), CourseSpot("BRANCH(A)-POS02", 300, 0, -100),
          CourseSpot("BRANCH(A)-VECTOR02", 300, 0, -200), CourseSpot("BRANCH(B)-POS01", 600, 0, 0),
          CourseSpot("BRANCH(B)-VECTOR01", 700, 0, 0), CourseSpot("BRANCH(C)-VECTOR01", 0, 0, 0)}) {
      course.spots.push_back(spot);
    }
    course.paths.push_back(PathOf("SAWPATH", {{100, 150}, {300, 150}, {500, 150}}));
    course.paths.push_back(PathOf("SMALLSAWPATH", {{400, -150}, {600, -150}}));
    // The blocks trot far from the start, so that no ball stops them.
    for (const char* name : {"DAWGPATH1", "DAWGPATH2", "DAWGPATH3"}) {
      course.paths.push_back(PathOf(name, {{3000, 3000}, {3100, 3000}, {3100, 3100}, {3000, 3000}}));
    }
    EXPECT_TRUE(gen::WriteWorldFile(gen::DataTree(mRoot), "levels\\level8", course));
    return dynamic_cast<ToobRaceBoard*>(StartRace(9, difficulty));
  }
};

TEST_F(ToobTest, SawsAndBlockdawgsOnlyAbovePipsqueak) {
  Ready();
  struct Case {
    const char* name;
    int32_t difficulty;
    int saws, dawgs;
  } cases[] = {{"normal", 1, 1, 3}, {"pipsqueak", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App().EndGame(false);
    Run();
    ToobRaceBoard* board = StartToob(c.difficulty);
    ASSERT_NE(board, nullptr);
    const PointerList& machines = board->mActiveMachines;
    EXPECT_EQ(CountOf<Spinny>(machines), 1);
    EXPECT_EQ(CountOf<FalloutPanel>(machines), 1);
    EXPECT_EQ(CountOf<PathSaw>(machines), c.saws);
    EXPECT_EQ(CountOf<SmallPathSaw>(machines), c.saws);
    EXPECT_EQ(CountOf<Blockdawg>(machines), c.dawgs);
    EXPECT_EQ(board->mSaw1 != nullptr, c.saws > 0);
    EXPECT_NE(board->mFallout, nullptr);
    if (board->mSaw2 != nullptr) {
      EXPECT_EQ(board->mSaw2->mFallout, board->mFallout);
    }
    int longDawgs = 0;
    for (int i = 0; i < machines.Count(); ++i) {
      if (auto* dawg = dynamic_cast<Blockdawg*>(static_cast<MeshWorld*>(machines.At(i)))) {
        longDawgs += dawg->mLong ? 1 : 0;
      }
    }
    EXPECT_EQ(longDawgs, c.dawgs > 0 ? 1 : 0);
    // The branches work at every difficulty.
    Ball& ball = *PlayerBall();
    ball.mPendingMove = false;
    Touch(*board, ball, "E:BRANCH(B)");
    EXPECT_TRUE(ball.mPendingMove);
  }
}

TEST_F(ToobTest, BranchesShootTheBallOutOfAnExit) {
  Ready();
  ToobRaceBoard* board = StartToob();
  Ball& ball = *PlayerBall();
  struct Case {
    const char* name;
    const char* group;
    bool inPlay;
    bool moves;
    float speed;
  } cases[] = {
      {"tag (A): one of two exits", "E:BRANCH(A)", true, true, 2.0f},
      {"tag (b): twice as fast", "E:BRANCH(b)", true, true, 4.0f},
      {"no POS01 spot: no move", "E:BRANCH(C)", true, false, 0.0f},
      {"a ball out of play", "E:BRANCH(A)", false, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ball.mInPlay = c.inPlay;
    ball.mPendingMove = false;
    ball.mBody->mVelocity = Vec3(0.5f, 0, 0);
    Touch(*board, ball, c.group);
    EXPECT_EQ(ball.mPendingMove, c.moves);
    if (!c.moves) continue;
    EXPECT_FLOAT_EQ(Vec3Length(ball.mBody->mVelocity), c.speed);
    // Out of the exit, raised by the ball's radius and one, toward its vector.
    EXPECT_FLOAT_EQ(ball.mPendingPosition.y, 27.0f);
    // The exits at z 100 and 0 point along +x, the one at z -100 along -z.
    const Vec3& v = ball.mBody->mVelocity;
    if (ball.mPendingPosition.z == -100.0f) {
      EXPECT_FLOAT_EQ(v.z, -c.speed);
    } else {
      EXPECT_FLOAT_EQ(v.x, c.speed);
    }
  }
  // Both exits of (A) are taken in turn, and (A) set the big saw going.
  ball.mInPlay = true;
  std::vector<float> exits;
  for (int i = 0; i < 30; ++i) {
    Touch(*board, ball, "E:BRANCH(A)");
    exits.push_back(ball.mPendingPosition.z);
  }
  EXPECT_NE(std::find(exits.begin(), exits.end(), 100.0f), exits.end());
  EXPECT_NE(std::find(exits.begin(), exits.end(), -100.0f), exits.end());
  ASSERT_NE(board->mSaw1, nullptr);
  EXPECT_TRUE(board->mSaw1->mActive);
  // The small saw is alerted by its own zone, and only in play.
  ball.mInPlay = false;
  Touch(*board, ball, "E:ALERTSAW2");
  EXPECT_FALSE(board->mSaw2->mActive);
  ball.mInPlay = true;
  Touch(*board, ball, "E:ALERTSAW2");
  EXPECT_TRUE(board->mSaw2->mActive);
  // A world without the saws: the alerts have nothing to set going.
  board->mSaw1 = nullptr;
  board->mSaw2 = nullptr;
  Touch(*board, ball, "E:BRANCH(A)");
  Touch(*board, ball, "E:ALERTSAW2");
}

TEST_F(ToobTest, TeethDiscAndBumpersActOnBallsInPlay) {
  Ready();
  ToobRaceBoard* board = StartToob();
  Ball& ball = *PlayerBall();
  PathSaw& saw = *board->mSaw1;
  saw.mDirection = Vec3(0, 0, -1);
  struct Case {
    const char* name;
    int32_t state;
    int32_t cooldown;
    bool bumps;
  } cases[] = {{"sinking, no cooldown", PathSaw::kSinking, 0, true},
               {"sinking, cooling down", PathSaw::kSinking, 5, false},
               {"rising", PathSaw::kRising, 0, false},
               {"waiting low", PathSaw::kWaitingLow, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saw.mState = c.state;
    ball.mTriggerTimers[Ball::kJumpCooldown] = c.cooldown;
    ball.mStunTimer = 0;
    ball.mBody->mVelocity = Vec3(1, 0, 0);
    Touch(*board, ball, "N:SAWTEETH", saw.mCollision);
    EXPECT_EQ(ball.mStunTimer > 0, c.bumps);
    if (c.bumps) {
      EXPECT_EQ(ball.mTriggerTimers[Ball::kJumpCooldown], 50);
      // The kick along the saw's way (3), then the bump halves it.
      EXPECT_FLOAT_EQ(ball.mBody->mVelocity.z, -1.5f);
    }
  }

  Spinny* disc = nullptr;
  for (int i = 0; i < board->mActiveMachines.Count() && disc == nullptr; ++i) {
    disc = dynamic_cast<Spinny*>(static_cast<MeshWorld*>(board->mActiveMachines.At(i)));
  }
  ASSERT_NE(disc, nullptr);
  ball.mInPlay = false;
  Touch(*board, ball, "N:SPINNY", disc->mCollision);
  Touch(*board, ball, "N:BUMPER3");
  EXPECT_EQ(disc->mRecords.Count(), 0);
  EXPECT_EQ(board->mBumpers.Glow(3), 0.0f);
  ball.mInPlay = true;
  Touch(*board, ball, "N:SPINNY", disc->mCollision);
  Touch(*board, ball, "N:BUMPER3");
  EXPECT_EQ(disc->mRecords.Count(), 1);
  EXPECT_EQ(board->mBumpers.Glow(3), 1.0f);
}

}  // namespace
