// The arenas' own machines and rules on their generated worlds: the Tower
// arena's maces taking turns, its catapult's gate and throw; the Expert
// arena's fan cycle (with a scripted source of random draws); the Dizzy and
// Wobbly arenas' contacts; the Wobbly arena's plain colour.

#include "tests/game/boards/ArenaFixture.h"

#include "engine/mesh/Material.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/OwningList.h"
#include "game/boards/DizzyArenaBoard.h"
#include "game/boards/ExpertArenaBoard.h"
#include "game/boards/TowerArenaBoard.h"
#include "game/boards/WobblyArenaBoard.h"
#include "game/core/Ball.h"
#include "game/core/BallContactRecord.h"
#include "game/core/Catapult.h"
#include "game/core/Fan.h"
#include "game/core/Mace.h"
#include "game/core/Spinny.h"
#include "game/core/WobblyTile.h"

#include <cmath>
#include <cstring>
#include <string>

namespace testing_game {
namespace {

// The first machine of the type on the board's active list.
template <class T>
T* FirstMachine(Board& board) {
  for (int i = 0; i < board.mActiveMachines.Count(); ++i) {
    if (auto* m = dynamic_cast<T*>(static_cast<MeshWorld*>(board.mActiveMachines.At(i)))) return m;
  }
  return nullptr;
}

const Spot* FirstSpot(MeshWorld& world, const char* prefix) {
  const PointerList& spots = world.Level()->mSpots;
  for (int i = 0; i < spots.Count(); ++i) {
    const auto* spot = static_cast<const Spot*>(spots.At(i));
    if (std::strncmp(spot->mName.Text(), prefix, std::strlen(prefix)) == 0) return spot;
  }
  return nullptr;
}

TEST_F(ArenaTest, TowerArenaMacesTakeTurnsAndOnlyPipsqueakHasNone) {
  ReadyArenas(true);
  for (int32_t difficulty : {1, 0}) {
    SCOPED_TRACE(difficulty);
    auto* board = dynamic_cast<TowerArenaBoard*>(StartFight(5, {0, 1, kOff, kOff}, difficulty));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mCatapults.Count(), 1);
    int turrets = 0;
    for (int i = 0; i < board->mOwnedObjects.Count(); ++i) {
      turrets += static_cast<MeshWorld*>(board->mOwnedObjects.At(i))->Level() == board->mTurretMesh->Level();
    }
    EXPECT_EQ(turrets, 4);
    if (difficulty == 0) {
      EXPECT_EQ(board->mMaces.Count(), 0);
      continue;
    }
    ASSERT_EQ(board->mMaces.Count(), 2);
    auto* first = static_cast<Mace*>(board->mMaces.At(0));
    auto* second = static_cast<Mace*>(board->mMaces.At(1));
    // Both run from the start; the first falls while the second lies down
    // with 50 updates to wait. Each is turned by minus its spot's yaw.
    EXPECT_TRUE(first->mTriggered && second->mTriggered);
    EXPECT_EQ(first->mState, Mace::kFalling);
    EXPECT_EQ(first->mAngle, 0.0f);
    EXPECT_EQ(second->mState, Mace::kLying);
    EXPECT_EQ(second->mAngle, Mace::kDownAngle);
    EXPECT_EQ(second->mCounter, 50);
    const Spot* spot = FirstSpot(*board->mWorld, "MACE");
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(first->mYaw, -spot->mRotation[1]);
    // The second lies 51 updates and rises 80, the first falls in 53 and
    // lies at least 31: they are never both down and rising together.
    for (int i = 0; i < 60; ++i) Run();
    EXPECT_EQ(first->mState, Mace::kLying);
    EXPECT_EQ(second->mState, Mace::kRising);
  }
}

TEST_F(ArenaTest, TowerArenaCatapultLoadsOnlyABallUnderControlAndThrowsAt20) {
  ReadyArenas(true);
  auto* board = dynamic_cast<TowerArenaBoard*>(StartFight(5, {0, 1, kOff, kOff}));
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->mCatapults.Count(), 1);
  auto* catapult = static_cast<Catapult*>(board->mCatapults.At(0));
  struct Case {
    const char* name;
    int32_t noControl;
    bool onCup;  // the contact is with the catapult's own cup
    int32_t expectNoControl;
    bool expectLoaded;
  };
  const Case cases[] = {
      {"a ball without control loads nothing", 5, true, 5, false},
      {"a cup of another machine takes the control, loads no catapult", 0, false, 1000, false},
      {"the cup loads a ball under control", 0, true, 1000, true},
  };
  Ball* ball = BallOf(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ball->mNoControlTimer = c.noControl;
    Touch(*board, *ball, "e:catapultbottom", c.onCup ? catapult->mCollision : nullptr);
    EXPECT_EQ(ball->mNoControlTimer, c.expectNoControl);
    EXPECT_EQ(catapult->mLoaded, c.expectLoaded);
    EXPECT_EQ(catapult->mBall, c.expectLoaded ? ball : nullptr);
  }
  // The wait, the swing, then the throw along (0, 1, -1) at 20, the
  // control given back.
  for (int i = 0; i < 100 && catapult->mBall != nullptr; ++i) catapult->Update();
  ASSERT_EQ(catapult->mBall, nullptr);
  const Vec3& v = ball->mBody->mVelocity;
  EXPECT_NEAR(Vec3Length(v), 20.0f, 1e-3f);
  EXPECT_NEAR(v.y, -v.z, 1e-3f);
  EXPECT_EQ(ball->mNoControlTimer, 0);
}

// Players 1 and 2 are human, so that no steering draws mix with the
// arena's own.
TEST_F(ArenaTest, ExpertArenaStartsOneRandomFanThenStopsThemAll) {
  ReadyArenas(true);
  for (int32_t difficulty : {1, 0}) {
    SCOPED_TRACE(difficulty);
    auto* board = dynamic_cast<ExpertArenaBoard*>(StartFight(7, {0, 1, kOff, kOff}, difficulty));
    ASSERT_NE(board, nullptr);
    const int fans = difficulty == 0 ? 0 : 4;
    ASSERT_EQ(board->mFans.Count(), fans);
    auto fan = [&](int i) { return static_cast<Fan*>(board->mFans.At(i)); };
    auto running = [&]() {
      int count = 0;
      for (int i = 0; i < fans; ++i) count += !fan(i)->mIdle;
      return count;
    };
    ScriptedDraws draws;
    board->mSteeringDraw = draws.Source();
    // The timer counts only once the fight runs.
    while (!board->mRacing) {
      EXPECT_EQ(board->mFanTimer, ExpertArenaBoard::kFanCycle);
      Run();
    }
    // Balls stand within reach of the idle fans, which wait for the arena.
    while (board->mFanTimer > ExpertArenaBoard::kFanStartAt + 1) Run();
    EXPECT_EQ(running(), 0);
    EXPECT_EQ(draws.taken, 0);
    if (fans > 0) draws.script = {2};
    Run();
    EXPECT_EQ(draws.taken, fans > 0 ? 1 : 0);
    if (fans > 0) {
      EXPECT_EQ(running(), 1);
      EXPECT_FALSE(fan(2)->mIdle);
    }
    while (board->mFanTimer > 1) Run();
    EXPECT_EQ(running(), fans > 0 ? 1 : 0);
    draws.script = {123};
    Run();
    EXPECT_EQ(board->mFanTimer, ExpertArenaBoard::kFanCycle + 123);
    for (int i = 0; i < fans; ++i) EXPECT_TRUE(fan(i)->mStopping) << i;
    EXPECT_TRUE(draws.script.empty());
    board->mSteeringDraw = nullptr;
  }
}

TEST_F(ArenaTest, ExpertArenaFanNamesSuperOnlyInCapitals) {
  ReadyArenas(true);
  auto* board = dynamic_cast<ExpertArenaBoard*>(StartFight(7, {0, 1, kOff, kOff}));
  ASSERT_NE(board, nullptr);
  struct Case {
    const char* name;
    bool builds, super;
  } cases[] = {{"FANSUPER", true, true}, {"fan-SUPER", true, true}, {"FANsuper", true, false},
               {"FAN", true, false}, {"FA", false, false}};
  Spot spot;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshWorld* render = nullptr;
    MeshCollision* collision = nullptr;
    board->CreatePlacedObject(c.name, render, collision, spot);
    auto* fan = dynamic_cast<Fan*>(render);
    ASSERT_EQ(fan != nullptr, c.builds);
    EXPECT_EQ(collision, nullptr);
    if (fan == nullptr) continue;
    EXPECT_EQ(fan->mSuper, c.super);
    EXPECT_TRUE(fan->mNoAutoStart);
    // Built outside the placements: the test frees it.
    board->mActiveMachines.Remove(fan);
    board->mFans.Remove(fan);
    delete fan;
  }
}

TEST_F(ArenaTest, SwirlAndTileContacts) {
  ReadyArenas(true);
  struct Case {
    const char* name;
    int32_t arena;
    const char* group;
    bool racing, inPlay;
    bool expectOn;  // the ball is on the disc or tile afterwards
  };
  const Case cases[] = {
      {"the swirl, whole name in any case", 4, "n:swirl", false, true, true},
      {"the swirl's name is whole", 4, "N:SWIRLRIM", true, true, false},
      {"a tile while the fight runs", 10, "N:SQUAREWOBBLY", true, true, true},
      {"a tile's name is a prefix", 10, "n:squarewobbly-edge", true, true, true},
      {"no tilt during the countdown", 10, "N:SQUAREWOBBLY", false, true, false},
      {"no tilt under a ball out of play", 10, "N:SQUAREWOBBLY", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RumbleBoard* board = StartFight(c.arena, {0, 1, kOff, kOff});
    ASSERT_NE(board, nullptr);
    MeshCollision* node = nullptr;
    const PointerList* records = nullptr;
    if (c.arena == 4) {
      auto* disc = FirstMachine<Spinny>(*board);
      ASSERT_NE(disc, nullptr);
      node = disc->mCollision;
      records = &disc->mRecords;
    } else {
      auto* tile = FirstMachine<WobblyTile>(*board);
      ASSERT_NE(tile, nullptr);
      node = tile->mCollision;
      records = &tile->mRecords;
    }
    if (c.racing) RunUntilRacing(board);
    const int before = records->Count();
    Ball* ball = BallOf(0);
    ball->mInPlay = c.inPlay;
    Touch(*board, *ball, c.group, node);
    bool on = false;
    for (int i = 0; i < records->Count(); ++i) {
      on = on || static_cast<BallContactRecord*>(records->At(i))->mBall == ball;
    }
    EXPECT_EQ(on, c.expectOn);
    EXPECT_LE(records->Count(), before + 1);
    ball->mInPlay = true;
  }
}

TEST_F(ArenaTest, WobblyArenaGivesItsPlainGreenToTheSharedMeshes) {
  ReadyArenas(true);
  RumbleBoard* board = StartFight(10, {0, 1, kOff, kOff});
  ASSERT_NE(board, nullptr);
  const Color& green = WobblyArenaBoard::kPlainColor;
  MaterialList world;
  const Material* plain = PlainWorldMaterial(*board, world);
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(plain->mTexture, nullptr);
  EXPECT_TRUE(SameColor(plain->mDiffuse, green));
  EXPECT_TRUE(SameColor(plain->mAmbient, green));
  EXPECT_TRUE(SameColor(plain->mSpecular, Color(0, 0, 0, 1)));
  EXPECT_TRUE(SameColor(plain->mEmissive, Color(0, 0, 0, 1)));
  EXPECT_FALSE(plain->mTranslucent);
  ExpectPlainPlatform(*board, green);
}

}  // namespace
}  // namespace testing_game
