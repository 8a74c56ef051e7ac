// The race boards' own rules: the race data each reads, the unlock of races
// 4 to 12 on reaching them, and the Beginner board's lit bumpers.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "game/boards/BeginnerRaceBoard.h"
#include "game/boards/TowerRaceBoard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_game::BoardTest;

// Each case ends the previous game, locks the race again and reaches it anew, so that an unlock
// seen afterwards comes from that start alone. Race 5 uses entry 1, as the unlock list begins with
// race 4. The bumper test below builds its contacts by hand and passes them to OnTrigger, then
// reads the ball's velocity and the lights.
TEST_F(BoardTest, ReachingARaceAtNormalOrFrenziedOpensIt) {
  struct Case {
    const char* name;
    int32_t difficulty;
    bool practice;
    bool opens;
  } cases[] = {
      {"tournament at normal", 1, false, true},
      {"tournament at frenzied", 2, false, true},
      {"tournament at pipsqueak", 0, false, false},
      {"practice at normal", 1, true, false},
  };
  GameApp& app = Ready();
  for (const Case& c : cases) {
    app.EndGame(false);
    Run();
    app.mRaceUnlocked[1] = false;
    Board* board = StartRace(5, c.difficulty, c.practice);
    EXPECT_NE(dynamic_cast<TowerRaceBoard*>(board), nullptr) << c.name;
    EXPECT_EQ(app.mRaceUnlocked[1], c.opens) << c.name;
  }
}

TEST_F(BoardTest, BeginnerBumpersBounceAndLight) {
  GameApp& app = Ready();
  // Written before the race starts, since the board reads its time from it. The 90 becomes 4500,
  // fifty to the unit; the other race's 45 would have given 2250 and shows that the right entry
  // was used.
  ASSERT_TRUE(gen::DataTree(mRoot).WriteText(
      "racedata.xml", "<BEGINNERRACE><TIME>90</TIME></BEGINNERRACE><CASCADERACE><TIME>45</TIME></CASCADERACE>"));
  auto* board = dynamic_cast<BeginnerRaceBoard*>(StartRace(2));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->mTimeLimit, 4500);
  EXPECT_STREQ(board->mName, "Board (Beginner)");
  // The bounce multiplies the horizontal speed by four and keeps it between 5 and 10. A speed of
  // 0.5 would give 2 and is raised to 5, while 6 would give 24 and is held to 10. With no
  // horizontal part there is no direction to scale, so the result is 0, yet the bumper still
  // lights.
  struct Case {
    const char* name;
    const char* group;
    Vec3 velocity;
    float expectSpeed;  // horizontal speed after the bounce
    int32_t lit;        // the bumper lit, 0 for none
  } cases[] = {
      {"slow: sped up to 5", "N:BUMPER3", {0.5f, 2, 0}, 5.0f, 3},
      {"times four", "n:bumper8", {1.0f, 0, 1.0f}, 4.0f * std::sqrt(2.0f), 8},
      {"fast: held to 10", "N:BUMPER1", {6, 0, 0}, 10.0f, 1},
      {"a number past the bumpers lights none", "N:BUMPER9", {2, 0, 0}, 8.0f, 0},
      {"straight down stays without a direction", "N:BUMPER2", {0, -3, 0}, 0.0f, 2},
  };
  Ball* ball = PlayerBall();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lights from the case before are put out, so the check below finds at most the one this
    // contact lit.
    for (float& glow : board->mBumpers.mGlow) glow = 0.0f;
    ball->mBody->mVelocity = c.velocity;
    ball->mInPlay = false;  // any ball, in play or not
    MeshGroup group;
    group.SetName(c.group, false);
    GroupContact contact;
    contact.mGroup = &group;
    board->OnTrigger(ball, contact);
    const Vec3& v = ball->mBody->mVelocity;
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), c.expectSpeed, 1e-4f);
    for (int32_t k = 1; k <= BeginnerRaceBoard::kBumperCount; ++k) {
      EXPECT_EQ(board->mBumpers.Glow(k), k == c.lit ? 1.0f : 0.0f) << k;
    }
  }
  // A light fades by 0.05 per update and stays at 0.
  board->mBumpers.mGlow[0] = 1.0f;
  // Ten updates take 0.5 off the full light. Twenty more would take off a further 1.0, so the glow
  // has to stop at 0 and not go negative.
  for (int i = 0; i < 10; ++i) board->UpdateRace();
  EXPECT_NEAR(board->mBumpers.Glow(1), 0.5f, 1e-5f);
  for (int i = 0; i < 20; ++i) board->UpdateRace();
  EXPECT_EQ(board->mBumpers.Glow(1), 0.0f);
  (void)app;
}

}  // namespace
