// The computer players' own steering of the Up, Wobbly and Odd arenas, on
// the small round test arena with a scripted source of random draws: whom
// the height-aware steering picks and drops, its push divisors, the Odd
// arena's picks and the push kept in the floor of the ball's gravity, and
// the Odd arena's gravity zones.

#include "tests/game/boards/ArenaFixture.h"

#include "game/app/PlayerSlot.h"
#include "game/core/Ball.h"

#include <cmath>
#include <deque>
#include <functional>

namespace testing_game {
namespace {

// Player 1 (ball 0, a computer player) is steered; players 2 to 4 are
// balls 1 to 3 of the board's list, all at the origin and without a target
// before a case arranges them.
class ArenaSteeringTest : public ArenaTest {
 public:
  // Public because the case lambdas reach it through an ArenaSteeringTest reference, which
  // protected access would not allow from a test's own derived class. The index counts from 0, so
  // slot 2 goes with ball 2.
  PlayerSlot& Slot(int32_t player) { return App().mPlayerSlots[player]; }

 protected:
  // Gives the cases one known start: four balls at one height with no push, target or wait. Timers
  // and gravity are not reset here. A null return means no board or a wrong ball count, and
  // callers assert on it before touching a ball.
  RumbleBoard* Fight(int32_t arena, std::array<int32_t, 4> choices) {
    RumbleBoard* board = StartFight(arena, choices);
    if (board == nullptr || board->mBalls.Count() != 4) return nullptr;
    for (int i = 0; i < 4; ++i) {
      Ball* ball = BallOf(i);
      ball->mPosition = Vec3();
      ball->mPush = Vec3();
      ball->mAiTarget = nullptr;
      ball->mAwaitingInput = false;
    }
    return board;
  }

  // One steering call with the script; the draws taken, checked to be the
  // whole script.
  void Steer(RumbleBoard& board, std::deque<int32_t> script, int32_t expectDraws) {
    ScriptedDraws draws;
    draws.script = std::move(script);
    board.mSteeringDraw = draws.Source();
    // Starts away from zero, so the zero checks below prove that the call wrote the vector. The
    // computer player's steering shows up in the ball's mPush instead, which ExpectPush checks.
    Vec3 out(7, 7, 7);
    board.GetControlVector(out, 0);
    // The source comes from a local object, so it is unhooked before that object goes out of
    // scope.
    board.mSteeringDraw = nullptr;
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_EQ(out.z, 0.0f);
    EXPECT_EQ(draws.taken, expectDraws);
    EXPECT_TRUE(draws.script.empty());
  }

  // The push toward `at` from the origin, 1/divisor long, its y left out
  // unless kept.
  static Vec3 PushToward(const Vec3& at, float divisor, bool keepY = false) {
    // The length includes y even when y is then left out, so a target higher up gets a weaker flat
    // push. For (60, 40, 0) the length is about 72.1, and at divisor 8 x is about 0.104 rather
    // than 0.125. A zero vector would divide by zero.
    const float length = Vec3Length(at);
    return Vec3(at.x / length / divisor, keepY ? at.y / length / divisor : 0.0f, at.z / length / divisor);
  }

  void ExpectPush(const Vec3& expect) {
    const Ball* ball = BallOf(0);
    // Expected pushes are written for a strength of 1 and scaled here by the ball's own strength.
    const float strength = ball->mPushStrength;
    EXPECT_NEAR(ball->mPush.x, expect.x * strength, 1e-5f);
    EXPECT_NEAR(ball->mPush.y, expect.y * strength, 1e-5f);
    EXPECT_NEAR(ball->mPush.z, expect.z * strength, 1e-5f);
  }
};

TEST_F(ArenaSteeringTest, UpAndWobblyArenasChaseTheBallsHigherUpAndTheHumansAlongside) {
  ReadyArenas();
  const int32_t human = 0;  // a controller slot
  struct Case {
    const char* name;
    std::array<int32_t, 4> choices;
    std::function<void(ArenaTest&)> arrange;
    // The first draw decides whether a target is kept: 4 keeps a valid one, 10 discards it. Each
    // later draw is a pick, an index into the higher balls if there are some, otherwise into the
    // board's whole list.
    std::deque<int32_t> script;
    int32_t expectTarget;  // ball index, -1 none
    int32_t expectDraws;
  };
  const Case cases[] = {
      {"no control: no draw and no push", {kComputer, kComputer, kComputer, kComputer},
       [](ArenaTest& t) {
         // Ball 2 is high enough to be a candidate, so only the timer can explain the missing draw
         // and push.
         t.BallOf(0)->mNoControlTimer = 4;
         t.BallOf(2)->mPosition = Vec3(50, 40, 0);
       },
       {}, -1, 0},
      {"all on the lowest level: anybody, a pick of itself fails, a waiting ball may be picked",
       {kComputer, kComputer, kComputer, kComputer},
       [](ArenaTest& t) {
         // With nobody higher up, the draws index the whole list: 4 finds no target to keep, 0 is
         // the steered ball itself and fails, 3 takes the waiting ball.
         t.BallOf(3)->mAwaitingInput = true;
         t.BallOf(3)->mPosition = Vec3(0, 0, 90);
       },
       {4, 0, 3}, 3, 3},
      {"a ball more than 15 over the lowest is the one candidate",
       {kComputer, kComputer, kComputer, kComputer},
       [](ArenaTest& t) { t.BallOf(2)->mPosition = Vec3(60, 16, 0); }, {4, 0}, 2, 2},
      {"15 over the lowest is one level", {kComputer, kComputer, kComputer, kComputer},
       [](ArenaTest& t) {
         // The limit is strict: ball 2 at exactly 15 is left out, so index 0 of the candidates is
         // ball 3.
         t.BallOf(2)->mPosition = Vec3(60, 15, 0);
         t.BallOf(3)->mPosition = Vec3(0, 40, 60);
       },
       {4, 0}, 3, 2},
      {"a target higher up is kept", {kComputer, kComputer, kComputer, kComputer},
       [](ArenaTest& t) {
         t.BallOf(0)->mAiTarget = t.BallOf(2);
         t.BallOf(2)->mPosition = Vec3(60, 40, 0);
         t.BallOf(3)->mPosition = Vec3(0, 40, 60);
       },
       {4}, 2, 1},
      {"a target now on the lowest level is dropped while others are higher",
       {kComputer, kComputer, kComputer, kComputer},
       [](ArenaTest& t) {
         t.BallOf(0)->mAiTarget = t.BallOf(1);
         t.BallOf(1)->mPosition = Vec3(-60, 0, 0);
         t.BallOf(2)->mPosition = Vec3(60, 40, 0);
       },
       {4, 0}, 2, 2},
      {"unless it is a human player's within 15 of this ball's height",
       {kComputer, human, kComputer, kComputer},
       [](ArenaTest& t) {
         // At 14 over the lowest height of 0, ball 1 would be dropped as too low. Being a human's
         // and only 14 from the steered ball's height keeps it.
         t.BallOf(0)->mAiTarget = t.BallOf(1);
         t.BallOf(1)->mPosition = Vec3(-60, 14, 0);
         t.BallOf(2)->mPosition = Vec3(60, 40, 0);
       },
       {4}, 1, 1},
      {"a human 15 or more away in height is no candidate", {kComputer, human, kComputer, kComputer},
       [](ArenaTest& t) {
         // The heights differ by exactly 15, which is already too far, and ball 1 is also just 15
         // over the lowest ball. Both rules fail, leaving ball 2 as candidate 0.
         t.BallOf(0)->mPosition = Vec3(0, 30, 0);
         t.BallOf(0)->mAiTarget = t.BallOf(1);
         t.BallOf(1)->mPosition = Vec3(-60, 15, 0);
         t.BallOf(2)->mPosition = Vec3(60, 40, 0);
       },
       {4, 0}, 2, 2},
      {"an uncontrolled ball does not set the lowest height (picked only among anybody)",
       {kComputer, kComputer, kComputer, kComputer},
       [](ArenaTest& t) {
         // The steered ball's own height of 0 does not count either. The lowest is therefore 40,
         // balls 1 and 3 share that level, and the draw of 2 indexes the whole list.
         t.BallOf(1)->mPosition = Vec3(0, 40, 60);
         t.BallOf(2)->mNoControlTimer = 5;
         t.BallOf(2)->mPosition = Vec3(-60, 0, 0);
         t.BallOf(3)->mPosition = Vec3(60, 40, 0);
       },
       {4, 2}, 2, 2},
      {"a waiting ball is no candidate and does not set the lowest height",
       {kComputer, kComputer, kComputer, kComputer},
       [](ArenaTest& t) {
         // Without the waiting ball the lowest is 40, so target 2 is dropped and ball 3, 20
         // higher, is the one candidate. Were ball 1 eligible, index 0 would pick it.
         t.BallOf(1)->mAwaitingInput = true;
         t.BallOf(1)->mPosition = Vec3(0, 200, 50);
         t.BallOf(2)->mPosition = Vec3(60, 40, 0);
         t.BallOf(3)->mPosition = Vec3(0, 60, 60);
         t.BallOf(0)->mAiTarget = t.BallOf(2);
       },
       {4, 0}, 3, 2},
      {"a draw of 10 picks anew", {kComputer, kComputer, kComputer, kComputer},
       [](ArenaTest& t) {
         // The old target is still valid, so the draw alone discards it. The candidates are balls
         // 2 and 3, and index 1 is ball 3.
         t.BallOf(0)->mAiTarget = t.BallOf(2);
         t.BallOf(2)->mPosition = Vec3(60, 40, 0);
         t.BallOf(3)->mPosition = Vec3(0, 40, 60);
       },
       {10, 1}, 3, 2},
  };
  for (int32_t arena : {6, 10}) {
    const float divisor = arena == 6 ? 8.0f : 6.0f;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (arena == 6 ? " (Up)" : " (Wobbly)"));
      RumbleBoard* board = Fight(arena, c.choices);
      ASSERT_NE(board, nullptr);
      c.arrange(*this);
      Steer(*board, c.script, c.expectDraws);
      Ball* target = c.expectTarget < 0 ? nullptr : BallOf(c.expectTarget);
      EXPECT_EQ(BallOf(0)->mAiTarget, target);
      Vec3 expect;
      // Without draws the expected push stays zero. Every case with draws names a target away from
      // the steered ball, which keeps PushToward from dividing by zero.
      if (c.expectDraws > 0) {
        Vec3 at = target != nullptr ? target->mPosition : Vec3();
        Vec3Subtract(at, at, BallOf(0)->mPosition);
        expect = PushToward(at, divisor);
      }
      ExpectPush(expect);
    }
  }
}

TEST_F(ArenaSteeringTest, OddArenaPicksBallsStillInTheFightAndPushesInItsOwnFloor) {
  ReadyArenas();
  struct Case {
    const char* name;
    int32_t gravityAxis;
    std::function<void(ArenaSteeringTest&, Board&)> arrange;
    std::deque<int32_t> script;
    int32_t expectTarget;  // ball index (4: the ball of no player), -1 none
    int32_t expectDraws;
  };
  // Its length is 130, since 900 + 1600 + 14400 = 16900. The three parts differ, so leaving out
  // the wrong one would show.
  const Vec3 at(30, 40, 120);
  const Case cases[] = {
      {"normal gravity: no y part", 0, [&](ArenaSteeringTest& t, Board&) {
         t.BallOf(0)->mAiTarget = t.BallOf(1);
         t.BallOf(1)->mPosition = at;
       }, {4}, 1, 1},
      {"X gravity: no x part", 1, [&](ArenaSteeringTest& t, Board&) {
         t.BallOf(0)->mAiTarget = t.BallOf(1);
         t.BallOf(1)->mPosition = at;
       }, {4}, 1, 1},
      {"Z gravity: no z part", 2, [&](ArenaSteeringTest& t, Board&) {
         t.BallOf(0)->mAiTarget = t.BallOf(1);
         t.BallOf(1)->mPosition = at;
       }, {4}, 1, 1},
      {"a waiting ball, a finished player's and one below 0 fail; a ball of no player passes", 0,
       [&](ArenaSteeringTest& t, Board& board) {
         // After the 10, the picks run through the list: 1 is waiting, 2 finished, 3 below 0, 0
         // the steered ball itself, and 4 passes. That makes six draws.
         t.BallOf(1)->mAwaitingInput = true;
         t.Slot(2).mFinished = true;
         t.BallOf(3)->mPosition = Vec3(0, -1, 0);
         ExtraBall(board)->mPosition = at;
       }, {10, 1, 2, 3, 0, 4}, 4, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RumbleBoard* board = Fight(8, {kComputer, kComputer, kComputer, kComputer});
    ASSERT_NE(board, nullptr);
    Ball* ball = BallOf(0);
    // Axis 0 calls no setter and relies on the gravity the ball starts the fight with.
    if (c.gravityAxis == 1) ball->SetGravityX();
    if (c.gravityAxis == 2) ball->SetGravityZ();
    c.arrange(*this, *board);
    Steer(*board, c.script, c.expectDraws);
    Ball* target = c.expectTarget == 4 ? static_cast<Ball*>(board->mBalls.At(4)) : BallOf(c.expectTarget);
    EXPECT_EQ(ball->mAiTarget, target);
    // The full length is taken first and one part removed afterwards, so the rest is not stretched
    // back to 1/8. Under normal gravity z is 120 / 130 / 8, about 0.115.
    Vec3 expect = PushToward(at, 8.0f, true);
    if (c.gravityAxis == 0) expect.y = 0.0f;
    if (c.gravityAxis == 1) expect.x = 0.0f;
    if (c.gravityAxis == 2) expect.z = 0.0f;
    ExpectPush(expect);
    // The flag sits in the app's slot rather than on the board, so it is cleared by hand.
    App().mPlayerSlots[2].mFinished = false;
  }
}

TEST_F(ArenaSteeringTest, OddArenaGravityZonesTurnTheBallsGravity) {
  ReadyArenas();
  RumbleBoard* board = Fight(8, {kComputer, kComputer, kComputer, kComputer});
  ASSERT_NE(board, nullptr);
  Ball* ball = BallOf(1);
  // The cases share one ball and their order matters. The third turns gravity to Z, and the last
  // two expect 2 because a name without a type, or with a misspelt prefix, must leave it as it
  // was. Letter case and extra letters after the prefix make no difference.
  struct Case {
    const char* group;
    int32_t expectAxis;
  } cases[] = {{"E:GRAVITY<TYPE>X</TYPE>", 1}, {"e:gravity<type>normal</type>", 0},
               {"E:GRAVITYWALL<TYPE>Z</TYPE>", 2}, {"E:GRAVITY", 2}, {"E:GRAVIT<TYPE>X</TYPE>", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    Touch(*board, *ball, c.group);
    EXPECT_EQ(ball->mGravityAxis, c.expectAxis);
  }
}

}  // namespace
}  // namespace testing_game
