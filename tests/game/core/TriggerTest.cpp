// The base trigger table, one contact per row on a tournament board of
// race 5 at NORMAL, the secret markers a ball rolls into, and the mousetrap
// on the course: a ball that rolls into it is thrown and the trap leaps and
// lands.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "game/core/Mousetrap.h"
#include "game/core/SecretMarker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testing_game::BoardTest;

// One row of the table. The group text goes to MeshGroup::SetName as it stands. prepare may be
// null and runs once, after the ball and player are reset; check runs once, after the last
// contact.
struct TriggerRow {
  const char* name;
  const char* group;                                // the touched group's name
  std::function<void(Board&, Ball&)> prepare;       // before the contact
  int contacts;                                     // how many times it is touched
  std::function<void(Board&, Ball&)> check;
};

// The rows run in order on one board, and each calls OnTrigger directly with a contact built by
// hand, so no ball has to roll anywhere. The checks capture app and secret by reference, so both
// must outlive the loop.
TEST_F(BoardTest, EveryBaseTriggerActsOnItsContact) {
  GameApp& app = Ready();
  app.mSecretWorld = LoadDeclaredWorld("Levels\\Secret");
  Board* board = StartRace(5);
  ASSERT_NE(board, nullptr);
  // This marker is built by hand at the origin instead of being placed from a course spot. The
  // unique_ptr keeps it alive to the end of the test, while the rows reach it through the plain
  // pointer.
  auto marker = std::make_unique<SecretMarker>(board, Vec3(0, 0, 0), app.mSecretWorld);
  SecretMarker* secret = marker.get();
  Ball* player = PlayerBall();
  const TriggerRow rows[] = {
      {"a secret is marked found through the touched collision's root", "N:SECRET<ANY>1</ANY>",
       nullptr, 1, [&](Board&, Ball&) { EXPECT_TRUE(secret->mFound); }},
      {"the unlock marker opens race 5's arena and says so", "N:UNLOCKSECRET",
       [&](Board& b, Ball& ball) { b.mViewBall = &ball; }, 1,
       [&](Board&, Ball& ball) {
         EXPECT_TRUE(app.mArenaUnlocked[1]);
         EXPECT_STREQ(ball.mText.Text(), "ARENA UNLOCKED!");
       }},
      {"no dizziness for the time given", "E:NODIZZY<TIME>300</TIME>",
       [](Board&, Ball& ball) {
         // Both fields start away from their expected values, so the row proves that the contact
         // raises the grace from 10 to 300 and clears the count from 5 to 0.
         ball.mFallGrace = 10;
         ball.mFallCount = 5;
       },
       1,
       [](Board&, Ball& ball) {
         EXPECT_EQ(ball.mFallGrace, 300);
         EXPECT_EQ(ball.mFallCount, 0);
       }},
      {"a safe switch keeps its whole group, however long", "E:SAFESWITCH(ABCDEFGHIJKLMNOPQRSTUVWXYZ)",
       nullptr, 1,
       [](Board&, Ball& ball) {
         // The parentheses belong to the stored text: 26 letters and 2 brackets, 28 characters,
         // must come through uncut.
         EXPECT_STREQ(ball.mSafeGroup.Text(), "(ABCDEFGHIJKLMNOPQRSTUVWXYZ)");
         EXPECT_EQ(ball.mDrawStamp, -1);
       }},
      {"a safe switch without a group clears it", "E:SAFESWITCH",
       [](Board&, Ball& ball) { ball.mSafeGroup.Assign("(A)"); }, 1,
       [](Board&, Ball& ball) { EXPECT_STREQ(ball.mSafeGroup.Text(), ""); }},
      {"the limit (any case) sends the ball out of play", "e:Limit", nullptr, 1,
       [](Board&, Ball& ball) {
         // The limit is matched whatever its case, unlike the goal, where "n:goal" further down
         // must do nothing.
         EXPECT_FALSE(ball.mInPlay);
         EXPECT_TRUE(ball.mFalling);
       }},
      {"break shatters", "E:BREAK", nullptr, 1,
       [](Board& b, Ball& ball) {
         EXPECT_TRUE(ball.mBroken);
         // The count is exact because the loop below deletes the extra balls of earlier rows
         // before each contact.
         EXPECT_EQ(b.mExtraBalls.Count(), 3);
       }},
      {"a jump lifts gravity for one update, once per cooldown", "E:JUMP", nullptr, 2,
       [](Board&, Ball& ball) {
         // Both contacts come without an update between them, so the second one falls inside the
         // cooldown set by the first, and the values are those of a single jump.
         EXPECT_FLOAT_EQ(ball.mGravityFactor, 0.002f);
         EXPECT_EQ(ball.mGravityFactorTimer, 1);
         EXPECT_EQ(ball.mNoControlTimer, 10);
         EXPECT_EQ(ball.mTriggerTimers[Ball::kJumpCooldown], 10);
         EXPECT_GE(ball.mFallGrace, 200);
       }},
      {"an action scores every time when ONCE comes after SCORE",
       "E:ACTION<SCORE>100</SCORE><ONCE>TRUE</ONCE>", nullptr, 2,
       [&](Board&, Ball& ball) {
         // Two contacts at 100 each make 200, while the text over the ball shows only the amount
         // of one contact. With the tags swapped, as in the next row, the second contact adds
         // nothing.
         EXPECT_FLOAT_EQ(Player().mScore, 200.0f);
         EXPECT_STREQ(ball.mText.Text(), "+100");
       }},
      {"an action scores once per ball when ONCE comes first",
       "E:ACTION<ONCE>yes</ONCE><SCORE>100</SCORE>", nullptr, 2,
       [&](Board&, Ball&) { EXPECT_FLOAT_EQ(Player().mScore, 100.0f); }},
      {"a trajectory sets the velocity", "E:TRAJECTORY<X>1.5</X><Z>-2</Z>", nullptr, 1,
       [](Board&, Ball& ball) {
         // The tag gives only X and Z; the y that it leaves out is expected to be 0.
         EXPECT_FLOAT_EQ(ball.mBody->mVelocity.x, 1.5f);
         EXPECT_FLOAT_EQ(ball.mBody->mVelocity.y, 0.0f);
         EXPECT_FLOAT_EQ(ball.mBody->mVelocity.z, -2.0f);
       }},
      {"no control for 10 updates", "N:NOCONTROL", nullptr, 1,
       [](Board&, Ball& ball) { EXPECT_EQ(ball.mNoControlTimer, 10); }},
      {"tar holds the ball at the height it entered", "N:TARPIT",
       [](Board&, Ball& ball) { ball.mPosition.y = 40.0f; }, 2,
       [](Board&, Ball& ball) {
         // The ball is placed at y = 40 beforehand and touched twice; the second contact must
         // leave the stored level at 40.
         EXPECT_TRUE(ball.mHeld);
         EXPECT_FALSE(ball.mInPlay);
         EXPECT_EQ(ball.mTarLevel, 40.0f);
       }},
      {"a fast drop-in", "N:DROPIN", [](Board&, Ball& ball) { ball.mBody->mVelocity = Vec3(3, 0, 0); },
       1, [](Board&, Ball& ball) { EXPECT_EQ(ball.mTriggerTimers[Ball::kDropInCooldown], 50); }},
      {"a slow drop-in does nothing", "N:DROPIN",
       [](Board&, Ball& ball) { ball.mBody->mVelocity = Vec3(1, 0, 0); }, 1,
       [](Board&, Ball& ball) { EXPECT_EQ(ball.mTriggerTimers[Ball::kDropInCooldown], 0); }},
      {"a pipe bonk", "E:PIPEBONK", nullptr, 1,
       [](Board&, Ball& ball) {
         EXPECT_EQ(ball.mTriggerTimers[Ball::kPipeCooldown], 10);
         EXPECT_GE(ball.mFallGrace, 100);
       }},
      {"a pop-out", "N:POPOUT", nullptr, 1,
       [](Board&, Ball& ball) { EXPECT_EQ(ball.mTriggerTimers[Ball::kPopOutCooldown], 50); }},
      {"a zip", "E:ZIP", nullptr, 1,
       [](Board&, Ball& ball) { EXPECT_EQ(ball.mTriggerTimers[Ball::kZipCooldown], 50); }},
      {"the goal in another case is no goal", "n:goal", nullptr, 1,
       [&](Board& b, Ball&) {
         // The goal's name is compared with its case, so neither the board nor the player may take
         // note of this contact.
         EXPECT_FALSE(b.mGoalReached);
         EXPECT_FALSE(Player().mFinished);
       }},
      {"the goal lets a ball of no player pass", "N:GOAL",
       [](Board&, Ball& ball) { ball.mPlayer = -1; }, 1,
       [&](Board& b, Ball&) {
         // The ball's player is -1 here although Player().mBall still points to it, so it is the
         // ball's own field that decides.
         EXPECT_FALSE(b.mGoalReached);
         EXPECT_FALSE(Player().mFinished);
       }},
      {"the goal finishes the player", "N:GOAL", nullptr, 2,
       [&](Board& b, Ball&) {
         EXPECT_TRUE(b.mGoalReached);
         EXPECT_TRUE(Player().mFinished);
         // The second contact must leave the finish state as the first one set it.
         EXPECT_EQ(Player().mFinishState, 1);
       }},
  };
  // All rows share one board and one player, so what a row may change is reset by hand here. The
  // marker's mFound and app.mArenaUnlocked are not reset; one row checks each of them, and a
  // further row that reads them has to clear them first.
  for (const TriggerRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh ball of player 1 for every row.
    board->mBalls.Remove(player);
    // On the first turn this is the ball the race started with, later the ball of the row before.
    board->DeleteBall(player);
    player = new Ball(board);
    player->mPlayer = 0;
    player->mRadius = 26.0f;
    board->mBalls.Add(player);
    // The player must point to the new ball, since the one it held has just been deleted.
    Player().mBall = player;
    Player().mScore = 0.0f;
    Player().mFinished = false;
    Player().mFinishState = 0;
    board->mGoalReached = false;
    while (board->mExtraBalls.Count() > 0) board->DeleteBall(static_cast<Ball*>(board->mExtraBalls.At(0)));
    // This runs after the reset so that a row can override it, as the one that sets mPlayer back
    // to -1 does.
    if (row.prepare) row.prepare(*board, *player);
    MeshGroup group;
    group.SetName(row.group, false);
    GroupContact contact;
    contact.mGroup = &group;
    // Every row uses the marker's collision as its node, but only the secret row depends on the
    // way from that node back to the marker.
    contact.mNode = secret->mCollision;
    // The board is not updated between contacts or before the check, so the timers still hold
    // their full starting values, such as 10 or 50.
    for (int i = 0; i < row.contacts; ++i) board->OnTrigger(player, contact);
    row.check(*board, *player);
  }
  // The test deletes the collision itself, and only after the last row, because every contact
  // above points to it.
  delete secret->mCollision;
}

// The generated markers placed from their spots: a ball that rolls into
// one finds it (it fades in); the unlock marker opens race 5's arena with
// the same touch, however hard the ball comes in.
TEST_F(BoardTest, ABallRollingIntoASecretMarkerFindsIt) {
  GameApp& app = Ready();
  app.mSecretWorld = LoadDeclaredWorld("Levels\\Secret");
  app.mSecretUnlockWorld = LoadDeclaredWorld("Levels\\Secret-Unlock");
  struct Case {
    const char* name;
    const char* spot;
    float push;    // per update, toward the marker
    bool unlocks;
  } cases[] = {
      {"plain marker", "SECRET", 0.12f, false},
      {"unlock marker, rolling", "SECRETUNLOCK", 0.12f, true},
      {"unlock marker, creeping", "SECRETUNLOCK", 0.01f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.EndGame(false);
    Run();
    // An unlock case leaves this flag set. If it were still true in the third case, the loop below
    // would end after 0 updates without testing anything.
    app.mArenaUnlocked[1] = false;
    gen::WorldModel course = testing_game::MakeCourse();
    gen::SpotModel spot;
    spot.name = c.spot;
    spot.position[0] = 150.0f;
    course.spots.push_back(spot);
    // The course has to be on disk before StartRace, which places the marker from its spot.
    ASSERT_TRUE(gen::WriteWorldFile(gen::DataTree(mRoot), "levels\\level4", course));
    Board* board = StartRace(5);
    SecretMarker* marker = nullptr;
    for (int i = 0; i < board->mActiveMachines.Count(); ++i) {
      auto* machine = static_cast<MeshWorld*>(board->mActiveMachines.At(i));
      // The list also holds other machines, so the marker is picked out by its dynamic type.
      if (auto* found = dynamic_cast<SecretMarker*>(machine)) marker = found;
    }
    ASSERT_NE(marker, nullptr);
    RunUntilRacing(board);
    Ball* ball = PlayerBall();
    int updates = 0;
    // Either flag ends the loop. The limit of 1500 updates makes a ball that never arrives fail
    // the checks below instead of hanging the test.
    while (!marker->mFound && !app.mArenaUnlocked[1] && updates < 1500) {
      ball->Push(c.push, 0.0f, 0.0f, 1.0f);
      Run();
      ++updates;
    }
    // The loop stops at whichever flag comes first; two more updates let the other one follow.
    Run(2);
    EXPECT_TRUE(marker->mFound);
    // This also proves the opposite for the plain marker, which must leave the arena locked.
    EXPECT_EQ(app.mArenaUnlocked[1], c.unlocks);
    EXPECT_LT(ball->mPosition.x, 150.0f);  // it stood in the way
  }
}

// A ball at rest that touches the trap flies straight up; a rolling ball
// is thrown along its way. The trap leaps 50, 48, 46 ... units per update,
// lands on its 52nd and leaves the active machines.
TEST_F(BoardTest, TheMousetrapThrowsTheBallAndLeaps) {
  GameApp& app = Ready();
  app.mMouseTrapWorld = LoadDeclaredWorld("Levels\\MouseTrap");
  // The collision is built from the trap's world, so that world has to be loaded first.
  app.mMouseTrapCollision = new MeshCollision(*app.mMouseTrapWorld);
  gen::WorldModel course = testing_game::MakeCourse();
  gen::SpotModel trap;
  trap.name = "mousetrap";
  trap.position[0] = 300.0f;
  trap.rotation[1] = 90.0f;
  course.spots.push_back(trap);
  ASSERT_TRUE(gen::WriteWorldFile(gen::DataTree(mRoot), "levels\\level1", course));
  Board* board = StartRace(1);
  ASSERT_EQ(board->mMousetraps.Count(), 1);
  auto* placed = static_cast<Mousetrap*>(board->mMousetraps.At(0));
  // The yaw is 360 less the spot's rotation: 360 - 90 = 270.
  EXPECT_EQ(placed->mYaw, 270.0f);
  // A trap at rest is listed among the board's mousetraps but not among its active machines; it
  // joins those when it springs.
  EXPECT_EQ(board->mActiveMachines.IndexOf(placed), -1);

  // From rest: (0, 15, 0).
  MeshGroup group;
  group.SetName("N:MOUSETRAP", false);
  GroupContact contact;
  contact.mGroup = &group;
  contact.mNode = placed->mCollision;
  // With no speed of its own, the ball shows the upward part of the throw alone.
  PlayerBall()->mBody->mVelocity = Vec3();
  board->OnTrigger(PlayerBall(), contact);
  EXPECT_EQ(PlayerBall()->mBody->mVelocity.y, 15.0f);
  EXPECT_EQ(PlayerBall()->mBody->mVelocity.x, 0.0f);
  EXPECT_TRUE(placed->mSprung);
  // These three lines undo the contact made by hand. With mSprung left true, the rolling loop
  // below would end before its first push.
  placed->mSprung = false;
  placed->mVerticalSpeed = 0.0f;
  board->mActiveMachines.Remove(placed);

  // Rolling into it on the course.
  RunUntilRacing(board);
  Ball* ball = PlayerBall();
  int updates = 0;
  while (!placed->mSprung && updates < 400) {
    ball->Push(0.12f, 0.0f, 0.0f, ball->mPushStrength);
    Run();
    ++updates;
  }
  ASSERT_TRUE(placed->mSprung);
  EXPECT_NE(board->mActiveMachines.IndexOf(placed), -1);
  EXPECT_GT(ball->mBody->mVelocity.y, 5.0f);
  EXPECT_GT(ball->mBody->mVelocity.x, 0.0f);
  // The ball is taken away, so that no further contact restarts the leap.
  ball->mHeld = true;
  ball->mPosition = Vec3(0, 26, 0);
  int leap = 0;
  float highest = 0.0f;
  // The limit of 80 lies well above the expected 52, so a trap that never lands still ends the
  // loop.
  while (placed->mSprung && leap < 80) {
    Run();
    ++leap;
    highest = std::max(highest, placed->mHeight);
  }
  // After n updates the height is 51n - n * n. It peaks at 650 after 25 and again after 26
  // updates, is back to 0 after 51, and would be -52 after 52, so the 52nd update is the landing.
  EXPECT_EQ(leap, 52);
  EXPECT_FLOAT_EQ(highest, 650.0f);
  // The height ends at exactly 0, not at the -52 that the last step would reach.
  EXPECT_EQ(placed->mHeight, 0.0f);
  EXPECT_EQ(board->mActiveMachines.IndexOf(placed), -1);
}

}  // namespace
