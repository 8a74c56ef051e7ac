// The balls no player steers: the enemy ball's placement from its spot, its
// steering (home, the circle round it, the chase and its limits, the flight
// from a much larger ball), its sleep until seen, its kill bonus and its
// two-piece break; the fading ball's speed floor and fade; the path ball's
// push along its path.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Path.h"
#include "engine/physics/PhysicsBody.h"
#include "game/core/BadBall.h"
#include "game/core/FadingBall.h"
#include "game/core/PathBall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using testing_game::BoardTest;
using testing_game::CourseSpot;

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  // The tolerance applies to each axis on its own, so the allowed error is a box round b, not a
  // sphere. A NaN on either side makes its comparison false and ends in the failure below.
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
      std::fabs(a.z - b.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Walks the board's list in order and returns null when no BadBall is in it. The cast to Ball*
// comes first because dynamic_cast needs a pointer to a polymorphic class. The break test also
// uses the null result to show that the board has let go of its enemy.
BadBall* FirstEnemy(Board* board) {
  for (int i = 0; i < board->mBalls.Count(); ++i) {
    if (auto* enemy = dynamic_cast<BadBall*>(static_cast<Ball*>(board->mBalls.At(i)))) return enemy;
  }
  return nullptr;
}

TEST_F(BoardTest, EnemyBallsTakeTheirPlacesAndParameters) {
  Ready();
  // The course has to be written before StartRace reads it. The first spot gives no parameters and
  // so shows the defaults; the second carries its own as tags inside the spot's name.
  WriteCourseWith("levels\\level1",
                  {CourseSpot("BADBALL", 300, 0, 100),
                   CourseSpot("BADBALL<CHASE>400</CHASE><HOME>900</HOME>"
                              "<SPINDISTANCE>80</SPINDISTANCE><SIZE>20</SIZE>",
                              500, 0, -100)});
  Board* board = StartRace(1);
  // The player's ball comes first, then the enemies in the order of their spots. The static casts
  // below rely on that order, so a wrong count must end the test here.
  ASSERT_EQ(board->mBalls.Count(), 3);
  auto* plain = static_cast<BadBall*>(board->mBalls.At(1));
  auto* small = static_cast<BadBall*>(board->mBalls.At(2));
  EXPECT_EQ(plain->mPlayer, -1);
  EXPECT_EQ(plain->mRadius, 35.0f);
  // The ball starts 5 off its spot in x and z and 35 up, so (300, 0, 100) becomes (305, 35, 105),
  // while its home stays the bare spot.
  EXPECT_TRUE(Near(plain->mPosition, Vec3(305, 35, 105)));
  EXPECT_TRUE(Near(plain->mHome, Vec3(300, 0, 100)));
  EXPECT_EQ(plain->mChaseDistance, 600.0f);
  EXPECT_EQ(plain->mHomeDistance, 1200.0f);
  EXPECT_EQ(plain->mSpinDistance, 50.0f);
  EXPECT_EQ(plain->mColor.r + plain->mColor.g + plain->mColor.b, 0.0f);
  // Placed at its full size first, then made small.
  EXPECT_TRUE(Near(small->mPosition, Vec3(505, 35, -95)));
  EXPECT_EQ(small->mChaseDistance, 400.0f);
  EXPECT_EQ(small->mHomeDistance, 900.0f);
  EXPECT_EQ(small->mSpinDistance, 80.0f);
  EXPECT_EQ(small->mRadius, 20.0f);
  EXPECT_EQ(small->mSpeedLimit, 3.0f);
  EXPECT_EQ(small->mBallColliderFactor, 0.0f);
  EXPECT_TRUE(small->mShrunk);

  // PIPSQUEAK has no enemies.
  App().EndGame(false);
  Run();
  // The course file still holds both enemy spots, so a count of 1, the player's own ball, shows
  // that they were passed over.
  EXPECT_EQ(StartRace(1, 0)->mBalls.Count(), 1);
}

TEST_F(BoardTest, EnemyBallSteersHomeRoundItAndAfterEligibleBalls) {
  Ready();
  WriteCourseWith("levels\\level1", {CourseSpot("BADBALL", 0, 0, 0)});
  Board* board = StartRace(1);
  BadBall* enemy = FirstEnemy(board);
  ASSERT_NE(enemy, nullptr);
  Ball* player = PlayerBall();
  const Vec3 home = enemy->mHome;
  // Only x and z of the two offsets are used: the loop sets the heights itself, 35 for the enemy
  // and 26 for the player.
  struct Case {
    const char* name;
    Vec3 enemyAt;        // from home
    Vec3 playerFromEnemy;
    void (*prepare)(Board&, Ball& player);
    enum { kHome, kCircle, kPlayer, kFlee } expect;
  } cases[] = {
      {"strayed: straight home", {600, 0, 0}, {5000, 0, 0}, nullptr, Case::kHome},
      {"near home: the circle", {100, 0, 0}, {5000, 0, 0}, nullptr, Case::kCircle},
      // 624 along x is 599 by the approximation, 625 is 600.
      {"a player at 599 is chased", {300, 0, 0}, {624, 0, 0}, nullptr, Case::kPlayer},
      {"at 600 it is not", {300, 0, 0}, {625, 0, 0}, nullptr, Case::kHome},
      {"fading in", {300, 0, 0}, {100, 0, 0}, [](Board&, Ball& p) { p.mFadingIn = true; },
       Case::kHome},
      {"just respawned", {300, 0, 0}, {100, 0, 0}, [](Board&, Ball& p) { p.mGraceTimer = 1; },
       Case::kHome},
      {"out of play", {300, 0, 0}, {100, 0, 0}, [](Board&, Ball& p) { p.mInPlay = false; },
       Case::kHome},
      {"before the start", {300, 0, 0}, {100, 0, 0}, [](Board& b, Ball&) { b.mRacing = false; },
       Case::kHome},
      {"too far from home to chase", {1300, 0, 0}, {100, 0, 0}, nullptr, Case::kHome},
      {"a much larger ball is fled", {300, 0, 0}, {100, 0, 30},
       [](Board&, Ball& p) { p.mRadius = 51.0f; }, Case::kFlee},
      {"a ball only a little larger is chased", {300, 0, 0}, {100, 0, 30},
       [](Board&, Ball& p) { p.mRadius = 50.0f; }, Case::kPlayer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case's prepare step changes the board and the player's ball for good, so every field it
    // may touch is put back first. Otherwise "fading in" would also rule out the chase in the
    // cases after it.
    board->mRacing = true;
    player->mFadingIn = false;
    player->mGraceTimer = 0;
    player->mInPlay = true;
    player->mRadius = 26.0f;
    if (c.prepare != nullptr) c.prepare(*board, *player);
    enemy->mPosition = Vec3(home.x + c.enemyAt.x, 35, home.z + c.enemyAt.z);
    // Fixes the place on the circle: at 90 degrees the point lies along +x from home, at the
    // default spin distance of 50, which the circle case expects.
    enemy->mSpinAngle = 90.0f;
    player->mPosition = Vec3(enemy->mPosition.x + c.playerFromEnemy.x, 26,
                             enemy->mPosition.z + c.playerFromEnemy.z);
    const Vec3 target = enemy->Target();
    switch (c.expect) {
      // Home also wins over a near player once the enemy has strayed too far: at 1300 it is past
      // its home distance of 1200, though the player is only 100 away.
      case Case::kHome: EXPECT_TRUE(Near(target, home)); break;
      case Case::kCircle:
        EXPECT_NEAR(target.x, home.x + 50.0f, 1e-3f);
        EXPECT_NEAR(target.z, home.z, 1e-3f);
        break;
      case Case::kPlayer: EXPECT_TRUE(Near(target, player->mPosition)); break;
      // The flight target is the player's offset mirrored through the enemy: a player at (+100,
      // +30) gives a target at (-100, -30). Against the enemy's radius of 35, a ball of 50 is
      // still chased and one of 51 is fled.
      case Case::kFlee:
        EXPECT_NEAR(target.x, enemy->mPosition.x - c.playerFromEnemy.x, 1e-3f);
        EXPECT_NEAR(target.z, enemy->mPosition.z - c.playerFromEnemy.z, 1e-3f);
        break;
    }
  }
  // An update pushes toward the target over the ground, by the direction's
  // share of the whole distance (the home spot lies 35 lower), and moves
  // the circle on by 2 degrees.
  board->mRacing = false;
  // Asleep, the enemy would not move at all. The race is off because the last case left the player
  // 30 from the spot the enemy is put on next, and it would be chased instead of home being the
  // target.
  enemy->mAwake = 1;
  enemy->mPosition = Vec3(home.x + 400, 35, home.z);
  enemy->mSpinAngle = 0.0f;
  enemy->mBody->Stop();
  enemy->Update();
  EXPECT_EQ(enemy->mSpinAngle, 2.0f);
  // 400 / hypot(400, 35) is about 0.9962, so the push is about -0.1992 and not the full -0.2: the
  // height counts in the length but is then dropped.
  EXPECT_NEAR(enemy->mPush.x, -0.2f * 400.0f / std::hypot(400.0f, 35.0f), 1e-5f);
  EXPECT_NEAR(enemy->mPush.z, 0.0f, 1e-5f);
}

TEST_F(BoardTest, EnemyBallSleepsUntilSeenAndStaysAwakeForASecondView) {
  GameApp& app = Ready();
  WriteCourseWith("levels\\level1", {CourseSpot("BADBALL", 300, 0, 0)});
  Board* board = StartRace(1);
  BadBall* enemy = FirstEnemy(board);
  ASSERT_NE(enemy, nullptr);
  // Asleep, it does not even fall.
  enemy->mPosition = Vec3(300, 500, 0);
  enemy->Update();
  EXPECT_TRUE(Near(enemy->mPosition, Vec3(300, 500, 0)));
  enemy->mPosition = Vec3(300, 35, 0);
  board->Draw(app.mGraphics);
  EXPECT_EQ(enemy->mAwake, 1);
  app.mParty = true;
  board->Draw(app.mGraphics);
  EXPECT_EQ(enemy->mAwake, 2);
  app.mParty = false;
  // Out of every view it counts down to sleep.
  enemy->mPosition = Vec3(300, 35, 90000);
  // The count starts at 2, so three draws also check that it stops at 0 and does not go below.
  board->Draw(app.mGraphics);
  board->Draw(app.mGraphics);
  board->Draw(app.mGraphics);
  EXPECT_EQ(enemy->mAwake, 0);
}

TEST_F(BoardTest, KnockedOffEnemyPaysTheNearPlayersAndBreaksInTwo) {
  GameApp& app = Ready();
  WriteCourseWith("levels\\level1", {CourseSpot("BADBALL", 300, 0, 0)});
  Board* board = StartRace(1);
  BadBall* enemy = FirstEnemy(board);
  ASSERT_NE(enemy, nullptr);
  Ball* near = PlayerBall();
  auto far = std::make_unique<Ball>(board);
  far->mPlayer = 1;
  board->mBalls.Add(far.get());
  Ball* farBall = far.release();
  // Both balls share the enemy's x, so the gap is along z: 2900 is near enough for the bonus, 3200
  // is not.
  near->mPosition = Vec3(300, 26, 2900);   // 2900 by the approximation
  farBall->mPosition = Vec3(300, 26, 3200);
  const float nearScore = app.mPlayerSlots[0].mScore;
  const float farScore = app.mPlayerSlots[1].mScore;
  // Into the limit slab under the course: out of play.
  enemy->mAwake = 1;
  enemy->mPosition = Vec3(300, -112, 0);
  enemy->mBody->mVelocity = Vec3(0, -5, 0);
  enemy->Update();
  // The bonus is paid for going out of play, so the score checks below mean nothing unless this
  // holds.
  ASSERT_FALSE(enemy->mInPlay);
  EXPECT_EQ(app.mPlayerSlots[0].mScore, nearScore + 2000.0f);
  EXPECT_STREQ(near->mText.Text(), "+2000");
  EXPECT_EQ(app.mPlayerSlots[1].mScore, farScore);
  EXPECT_TRUE(farBall->mText.IsNull());
  // UpdateBalls walks this list further down, so the ball must be out of it once it is deleted.
  board->mBalls.Remove(farBall);
  board->DeleteBall(farBall);

  // The break: two shell halves, no shockwave; the board then deletes it.
  near->mPosition = Vec3(310, 26, 0);
  // Cleared so that a shake seen after the break could come only from the break itself, with the
  // player's ball moved close to it.
  near->mShakeTimer = 0;
  const int extra = board->mExtraBalls.Count();
  // Shatter only marks the enemy as broken, so it can still be read here. UpdateBalls deletes it,
  // and from then on the pointer is stale, which is why the last check searches the list again.
  enemy->Shatter();
  EXPECT_TRUE(enemy->mBroken);
  ASSERT_EQ(board->mExtraBalls.Count(), extra + 2);
  EXPECT_EQ(static_cast<Ball*>(board->mExtraBalls.At(extra))->mPiece, 1);
  EXPECT_EQ(static_cast<Ball*>(board->mExtraBalls.At(extra + 1))->mPiece, 2);
  EXPECT_EQ(near->mShakeTimer, 0);
  board->UpdateBalls();
  EXPECT_EQ(FirstEnemy(board), nullptr);
}

TEST_F(BoardTest, FadingBallKeepsRollingThenFadesAway) {
  Ready();
  Board* board = StartRace(1);
  // The speed floor acts before the rolling loss: 1 is raised to 3 and then loses 0.00555 of
  // itself, leaving 2.98335. The other order would leave exactly 3.
  struct Case {
    const char* name;
    Vec3 velocity;
    float expectX;  // after one update on the floor
  } cases[] = {
      {"slow on level ground: sped up to 3", {1, 0, 0}, 3.0f * (1.0f - 0.00555f)},
      {"at rest it stays at rest", {0, 0, 0}, 0.0f},
      {"falling fast: left alone", {1, -2, 0}, 1.0f * (1.0f - 0.00555f)},
  };
  for (const Case& c : cases) {
    FadingBall ball(board);
    ball.mRadius = 26.0f;
    ball.mNoWorldTimer = 0;
    ball.mPosition = Vec3(300, 26.5f, 0);
    ball.mBody->mVelocity = c.velocity;
    ball.Update();
    EXPECT_NEAR(ball.mBody->mVelocity.x, c.expectX, 1e-3f) << c.name;
    // Guards the ball at rest: stretching a zero velocity to a length of 3 would divide by zero.
    EXPECT_FALSE(std::isnan(ball.mBody->mVelocity.y)) << c.name;
  }
  auto fading = std::make_unique<FadingBall>(board);
  FadingBall* ball = fading.get();
  ball->mPosition = Vec3(300, 26.5f, 0);
  // The board owns the ball from here and deletes it in UpdateBalls, unlike the balls of the loop
  // above, which live on the stack and never enter the list.
  board->mBalls.Add(fading.release());
  ball->Shatter();
  EXPECT_EQ(ball->mFade, 0.99f);
  // A second Shatter during the fade neither moves it on nor breaks the ball at once.
  ball->Shatter();
  EXPECT_EQ(ball->mFade, 0.99f);
  // The count fits a fade of 0.02 per update: 49 of them bring 0.99 down to 0.01, and the 50th
  // takes it below zero.
  for (int i = 0; i < 49; ++i) ball->Update();
  EXPECT_FALSE(ball->mBroken);
  ball->Update();
  EXPECT_TRUE(ball->mBroken);
  const int count = board->mBalls.Count();
  board->UpdateBalls();
  EXPECT_EQ(board->mBalls.Count(), count - 1);
}

TEST_F(BoardTest, PathBallPushesTowardItsPathAhead) {
  Ready();
  Board* board = StartRace(1);
  Path* path = board->mWorld->FindPath("CAMERALOCUS");
  ASSERT_NE(path, nullptr);
  // Kept out of the board's lists, since it lives on the stack; the test updates it by hand.
  PathBall ball(board, path);
  EXPECT_EQ(ball.mColor.b, 1.0f);
  EXPECT_FALSE(ball.mGlowMaterial.mTranslucent);
  ball.mPosition = Vec3(0, 26.5f, 100);
  ball.Update();
  EXPECT_EQ(ball.mSpeedLimit, 4.0f);
  EXPECT_FLOAT_EQ(ball.mPathParameter, 0.12f);
  // The push aims at the point for the parameter as it stands after the update. The height is
  // removed before the length is set, so the push over the ground is the full 0.69, unlike the
  // enemy ball's, which loses the share of its height.
  const Vec3 target = path->PointAt(0.12f);
  Vec3 expect(target.x - ball.mPosition.x, 0.0f, target.z - ball.mPosition.z);
  Vec3SetLength(expect, 0.69f);
  EXPECT_NEAR(ball.mPush.x, expect.x, 1e-4f);
  EXPECT_NEAR(ball.mPush.z, expect.z, 1e-4f);
  EXPECT_EQ(ball.mPush.y, 0.0f);
  // Without a path it only rolls.
  PathBall lost(board, nullptr);
  lost.mPosition = Vec3(0, 26.5f, 0);
  lost.Update();
  // A null path is a valid state: the update goes through and leaves the push at zero.
  EXPECT_TRUE(Near(lost.mPush, Vec3()));
}

}  // namespace
