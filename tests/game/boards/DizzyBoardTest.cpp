// The Dizzy race: which machines its spots build at each difficulty, the
// glue on player balls, the tar that swallows a ball, the wheel's carry and
// the swirl's carry and release; and that a board without a sound device
// or tar-bubble places runs as well.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "game/boards/DizzyRaceBoard.h"
#include "game/core/Gluebie.h"
#include "game/core/Tipper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_game::BoardTest;
using testing_game::CourseSpot;

int CountOf(const PointerList& list, bool (*is)(void*)) {
  int count = 0;
  for (int i = 0; i < list.Count(); ++i) count += is(list.At(i)) ? 1 : 0;
  return count;
}

bool IsTipper(void* item) { return dynamic_cast<Tipper*>(static_cast<MeshWorld*>(item)) != nullptr; }
bool IsGluebie(void* item) {
  return dynamic_cast<Gluebie*>(static_cast<MeshWorld*>(item)) != nullptr;
}

class DizzyTest : public BoardTest {
 protected:
  DizzyRaceBoard* StartDizzy(int32_t difficulty = 1) {
    WriteCourseWith("levels\\level3",
                    {CourseSpot("TIPPER", 300, 0, 150), CourseSpot("GLUEBIE", 500, 0, 0),
                     CourseSpot("WATERWHEEL", 2000, -200, 0), CourseSpot("SWIRL", 3000, 0, 0)});
    return dynamic_cast<DizzyRaceBoard*>(StartRace(4, difficulty));
  }
};

TEST_F(DizzyTest, MachinesByDifficultyAndAQuietBoardWithoutBubbles) {
  Ready();
  struct Case {
    const char* name;
    int32_t difficulty;
    int tippers, gluebies;
    float swirlStep;
  } cases[] = {{"normal", 1, 1, 1, 0.5f}, {"frenzied", 2, 1, 1, 0.5f}, {"pipsqueak", 0, 0, 0, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App().EndGame(false);
    Run();
    DizzyRaceBoard* board = StartDizzy(c.difficulty);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(CountOf(board->mActiveMachines, IsTipper), c.tippers);
    EXPECT_EQ(CountOf(board->mActiveMachines, IsGluebie), c.gluebies);
    EXPECT_EQ(board->mGluebies.Count(), c.gluebies);
    EXPECT_EQ(board->mWheelPosition.x, 2000.0f);
    EXPECT_EQ(board->mSwirlPosition.x, 3000.0f);
    const float before = board->mSwirlAngle;
    board->TurnSwirl();
    EXPECT_EQ(board->mSwirlAngle - before, c.swirlStep);
  }
  // No sound device: no creak voice, and the wheel turns all the same. No
  // "TarBubble" groups: the tar never bubbles.
  DizzyRaceBoard* board = static_cast<DizzyRaceBoard*>(App().mSession->mBoard);
  EXPECT_EQ(board->mCreakVoice, nullptr);
  EXPECT_TRUE(board->mTarBubbles.empty());
  const int effects = board->mEffects.Count();
  for (int i = 0; i < 400; ++i) {
    board->BubbleTar();
    board->TurnWheel();
  }
  EXPECT_EQ(board->mEffects.Count(), effects);
  EXPECT_FLOAT_EQ(board->mWheelAngle, -200.0f);
}

TEST_F(DizzyTest, GlueSlowsPlayerBallsOnlyAndSticksOnceOnTheWayIn) {
  Ready();
  DizzyRaceBoard* board = StartDizzy();
  ASSERT_EQ(board->mGluebies.Count(), 1);
  auto* glue = static_cast<Gluebie*>(board->mGluebies.At(0));
  glue->Update();  // its centre
  Ball* ball = PlayerBall();
  auto enemy = std::make_unique<Ball>(board);
  Ball* other = enemy.get();
  board->mBalls.Add(enemy.release());
  struct Case {
    const char* name;
    Ball* ball;
    Vec3 offset;  // from the glue's centre
    bool held;
    bool inTar;
  } cases[] = {
      {"a player ball in the glue", ball, {0, -29, 20}, true, false},
      {"just out of reach", ball, {glue->mSize * 60.0f + 0.5f, 0, 0}, false, false},
      {"a ball of no player", other, {0, -29, 20}, false, false},
      {"a ball in tar", ball, {0, -29, 20}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3Add(c.ball->mPosition, glue->mCentre, c.offset);
    c.ball->mBody->mVelocity = Vec3(4, 0, 0);
    c.ball->mGlued = false;
    c.ball->mHeld = c.inTar;
    const int specks = c.ball->mSpecks.Count();
    board->ApplyGlue();
    EXPECT_EQ(c.ball->mGlued, c.held);
    EXPECT_EQ(glue->mStuck, c.held);
    EXPECT_FLOAT_EQ(c.ball->mBody->mVelocity.x, c.held ? 3.8f : 4.0f);
    EXPECT_EQ(c.ball->mSpecks.Count(), specks + (c.held ? 3 : 0));
    c.ball->mHeld = false;
  }
  // Held on: slowed again, no more specks; stuck once the ball leaves, no more.
  Vec3Add(ball->mPosition, glue->mCentre, Vec3(0, -29, 20));
  ball->mGlued = false;
  board->ApplyGlue();
  const int specks = ball->mSpecks.Count();
  board->ApplyGlue();
  EXPECT_EQ(ball->mSpecks.Count(), specks);
  ball->mPosition.x += 500.0f;
  board->ApplyGlue();
  EXPECT_FALSE(ball->mGlued);
  EXPECT_FALSE(glue->mStuck);
}

TEST_F(DizzyTest, TarSwallowsABallAndItComesBack) {
  Ready();
  DizzyRaceBoard* board = StartDizzy();
  Ball* ball = PlayerBall();
  ball->mPosition = Vec3(600, 20, 0);
  ball->mTarLevel = 20.0f;
  ball->mHeld = true;
  ball->mInPlay = false;
  // 2.5 radii (65) at 0.25 per update: on the 261st it is below.
  for (int i = 0; i < 260; ++i) board->SinkTar();
  EXPECT_TRUE(ball->mHeld);
  EXPECT_FLOAT_EQ(ball->mPosition.y, 20.0f - 65.0f);
  board->SinkTar();
  EXPECT_FALSE(ball->mHeld);
  EXPECT_TRUE(ball->mAwaitingInput);
}

TEST_F(DizzyTest, WheelAndSwirlCarryTheirBallsAndTheSwirlLetsGoAtSpeed) {
  Ready();
  DizzyRaceBoard* board = StartDizzy();
  Ball* ball = PlayerBall();
  const Vec3 wheel = board->mWheelPosition;
  // The wheel turns a marked ball with it, 0.5 degrees about x.
  ball->mPosition = Vec3(wheel.x + 10, wheel.y + 226, wheel.z);
  ball->mContactFlags[DizzyRaceBoard::kOnWheel] = 1;
  board->TurnWheel();
  Vec3 expect(10, 226, 0);
  Matrix turn;
  turn.RotateX(-0.5f);
  Vec3RotateByMatrix(expect, turn);
  EXPECT_NEAR(ball->mPosition.z - wheel.z, expect.z, 1e-3f);
  EXPECT_LT(ball->mPosition.z, wheel.z);  // the top runs toward -z
  ball->mContactFlags[DizzyRaceBoard::kOnWheel] = 0;
  // A ball sunk into the wheel's hub is turned out of it, without control.
  MeshGroup hub;
  hub.SetName("N:WHEELEMBED", false);
  GroupContact contact;
  contact.mGroup = &hub;
  ball->mPosition = Vec3(wheel.x, wheel.y + 30, wheel.z);
  board->OnTrigger(ball, contact);
  EXPECT_TRUE(ball->mPendingMove);
  EXPECT_EQ(ball->mNoControlTimer, 50);
  EXPECT_NEAR(ball->mPendingPosition.z - wheel.z, -30.0f * std::sin(5.0f * 3.1415927f / 180.0f), 1e-3f);
  ball->mPendingMove = false;
  ball->mNoControlTimer = 0;

  // The swirl: a marked ball is carried round and remembers the speed.
  const Vec3 swirl = board->mSwirlPosition;
  struct Case {
    const char* name;
    float speedAfter;  // the ball's own speed when it leaves
    bool raised;       // brought up to the carried speed on the 5th update off
  } cases[] = {{"slower than the swirl", 0.1f, true}, {"faster keeps its own", 4.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ball->mPosition = Vec3(swirl.x + 200, 27, swirl.z);
    ball->mBody->mVelocity = Vec3(0, 0, 1);
    ball->mContactFlags[DizzyRaceBoard::kOnSwirl] = 1;
    board->TurnSwirl();
    EXPECT_NEAR(Vec3Distance(ball->mPosition, Vec3(swirl.x, 27, swirl.z)), 200.0f, 1e-2f);
    const float carried = 200.0f * 2.0f * std::sin(0.25f * 3.1415927f / 180.0f);
    EXPECT_NEAR(DizzyRaceBoard::SwirlSpeed(*ball) / 10000.0f, carried, 1e-3f);
    EXPECT_EQ(DizzyRaceBoard::SwirlCountdown(*ball), 5);
    EXPECT_NEAR(Vec3Length(ball->mBody->mVelocity), 1.0f, 1e-5f);  // turned, not sped up
    ball->mContactFlags[DizzyRaceBoard::kOnSwirl] = 0;
    ball->mBody->mVelocity = Vec3(c.speedAfter, 0, 0);
    for (int i = 0; i < 4; ++i) board->TurnSwirl();
    EXPECT_FLOAT_EQ(Vec3Length(ball->mBody->mVelocity), c.speedAfter);
    board->TurnSwirl();
    EXPECT_NEAR(Vec3Length(ball->mBody->mVelocity), c.raised ? carried : c.speedAfter, 1e-4f);
  }
}

}  // namespace
