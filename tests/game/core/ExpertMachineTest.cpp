// The machines of the Expert race on a bare board: the bonk hammer's rise,
// target choice, swing and smash; the fan's push, area, spin and voices;
// the saw blade's reach, run and cut with the bridge sections' fall; the
// judges' cards and pop-up and the bell's swing.

#include "tests/game/core/BoardFixture.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundVoice.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/core/Bell.h"
#include "game/core/BonkHammer.h"
#include "game/core/BridgeSection.h"
#include "game/core/Fan.h"
#include "game/core/Judge.h"
#include "game/core/SawBlade.h"
#include "platform/sound/SoundDevice.h"
#include "tools/gen/WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A board that keeps the events its machines raise.
class EventBoard : public Board {
 public:
  using Board::Board;
  void OnEvent(const char* name) override { mEvents.emplace_back(name); }
  std::vector<std::string> mEvents;
};

class ExpertMachineTest : public testing_game::BareBoardTest<EventBoard> {
 protected:
  // A ball of no player, of radius 26.
  Ball& AddBall(const Vec3& at) {
    Ball& ball = BareBoardTest::AddBall(at);
    ball.mRadius = 26.0f;
    return ball;
  }
};

// The hammer's own world (as the generator writes it) puts its area, the
// band x -75..75, z -330..330, and its safe smack point (0, y, -320) into
// the race world.
constexpr float kBandEnd = 75.0f;

TEST_F(ExpertMachineTest, HammerRisesOnlyOnceCalledAndPeeksUntilItChases) {
  EventBoard& board = Bare();
  BonkHammer hammer(&board, Vec3(0, 0, 300));
  std::unique_ptr<MeshCollision> collision(hammer.mCollision);  // the board's in a race
  // A chase before any call swings, but the hammer stays 1000 below.
  hammer.Chase();
  for (int i = 0; i < 5; ++i) hammer.Update();
  EXPECT_EQ(hammer.mDepth, 1000);
  hammer.Call();
  hammer.Call();  // once only
  ASSERT_EQ(board.mEvents, std::vector<std::string>{"BONKPOPUP"});
  BonkHammer peeking(&board, Vec3(0, 0, 300));
  std::unique_ptr<MeshCollision> peekingCollision(peeking.mCollision);
  peeking.Call();
  const int32_t rise[] = {900, 810, 729, 656, 590, 531, 477, 429, 386, 347, 312, 280, 252, 226, 203, 182, 163, 146, 135};
  for (int32_t depth : rise) {
    peeking.Update();
    EXPECT_EQ(peeking.mDepth, depth);
  }
  for (int i = 0; i < 20; ++i) peeking.Update();
  EXPECT_EQ(peeking.mDepth, 135);
  // Chasing, it keeps rising to its full height.
  for (int i = 0; i < 100; ++i) hammer.Update();
  EXPECT_EQ(hammer.mDepth, 0);
}

TEST_F(ExpertMachineTest, HammerAimsWhereTheNearestBallInItsAreaWillBe) {
  EventBoard& board = Bare();
  struct Case {
    const char* name;
    Vec3 ball, velocity;
    int32_t grace;
    bool aims;      // the aim target moves
    Vec3 aim;       // where, x and z
  } cases[] = {
      {"35 updates ahead in the area", {-70, 26, 0}, {1, 0, 1}, 0, true, {-35, 0, 35}},
      {"35 out, 17.5 in", {-70, 26, 0}, {5, 0, 0}, 0, true, {17.5f, 0, 0}},
      {"both out: the safe smack point", {-20, 26, 40}, {10, 0, 0}, 0, true, {0, 0, -320}},
      {"a ball outside the area", {kBandEnd + 1.0f, 26, 0}, {0, 0, 0}, 0, false, {}},
      {"on the area's edge", {kBandEnd, 26, 0}, {0, 0, 0}, 0, false, {}},
      {"a ball just respawned", {-20, 26, 40}, {0, 0, 0}, 10, false, {}},
      // The triangles' shared side, from (75, -330) to (-75, 330), is the
      // edge of both.
      {"on the diagonal", {0, 26, 0}, {0, 0, 0}, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BonkHammer hammer(&board, Vec3(0, 0, 300));
    std::unique_ptr<MeshCollision> collision(hammer.mCollision);  // the board's in a race
    const Vec3 before = hammer.mAimTarget;
    Ball& ball = AddBall(c.ball);
    ball.mBody->mVelocity = c.velocity;
    ball.mGraceTimer = c.grace;
    hammer.ChooseTarget();
    if (c.aims) {
      EXPECT_NEAR(hammer.mAimTarget.x, c.aim.x, 1e-3f);
      EXPECT_NEAR(hammer.mAimTarget.z, c.aim.z, 1e-3f);
      // The pivot stops 200 short of the aim, on the way to it.
      Vec3 reach;
      Vec3Subtract(reach, hammer.mAimTarget, hammer.mPivotTarget);
      EXPECT_NEAR(Vec3Length(reach), 200.0f, 1e-2f);
      EXPECT_LT(hammer.mPivotTarget.z, 300.0f);
    } else {
      EXPECT_EQ(hammer.mAimTarget.x, before.x);
      EXPECT_EQ(hammer.mAimTarget.z, before.z);
    }
    board.DeleteBall(&ball);
  }
  // Of two balls in the area the nearer to the pivot is the target; an aim
  // nearer than 200 puts the pivot target behind the pivot.
  BonkHammer hammer(&board, Vec3(0, 0, 100));
  std::unique_ptr<MeshCollision> collision(hammer.mCollision);
  AddBall(Vec3(0, 26, -300));
  AddBall(Vec3(0, 26, 50));
  hammer.ChooseTarget();
  EXPECT_EQ(hammer.mAimTarget.z, 50.0f);
  EXPECT_NEAR(hammer.mPivotTarget.z, 250.0f, 1e-2f);
}

TEST_F(ExpertMachineTest, HammerSwingsSmashesRecoversAndLiftsInTurn) {
  EventBoard& board = Bare();
  BonkHammer hammer(&board, Vec3(0, 0, 300));
  std::unique_ptr<MeshCollision> collision(hammer.mCollision);  // the board's in a race
  hammer.Call();
  hammer.Chase();
  struct Phase {
    int32_t state;
    int updates;
  } phases[] = {{BonkHammer::kSwinging, 38}, {BonkHammer::kRecovering, 25},
                {BonkHammer::kLifting, 9}, {BonkHammer::kSwinging, 38}};
  for (const Phase& phase : phases) {
    int updates = 0;
    while (hammer.mState == phase.state && updates < 500) {
      hammer.Update();
      ++updates;
    }
    EXPECT_EQ(updates, phase.updates) << phase.state;
  }
  // Two smashes, each raised; with no ball in the area the second came down
  // on the first one's aim.
  EXPECT_EQ(board.mEvents,
            (std::vector<std::string>{"BONKPOPUP", "BONKBASH", "BONKBASH"}));

  // The smash breaks the balls within 80 of where the head lands, not a
  // piece of a ball nor one just respawned: set the balls round the point
  // the head lands on this time (the impact is taken with the pose of the
  // update before).
  while (hammer.mState != BonkHammer::kSwinging || hammer.mLift * 1.15f < 90.0f) hammer.Update();
  Vec3 impact = hammer.mImpactAnchor;
  Vec3Transform(impact, *hammer.mMatrix);
  Ball& near = AddBall(Vec3(impact.x + 79.0f, impact.y, impact.z));
  Ball& far = AddBall(Vec3(impact.x, impact.y, impact.z - 81.0f));
  Ball& graced = AddBall(impact);
  graced.mGraceTimer = 5;
  Ball& shard = AddBall(impact);
  shard.mIsShard = true;
  const int pieces = board.mExtraBalls.Count();
  hammer.Update();
  EXPECT_EQ(hammer.mState, BonkHammer::kRecovering);
  EXPECT_NEAR(Vec3Distance(hammer.mImpactPoint, impact), 0.0f, 1e-3f);
  EXPECT_TRUE(near.mBroken);
  EXPECT_FALSE(far.mBroken);
  EXPECT_FALSE(graced.mBroken);
  EXPECT_FALSE(shard.mBroken);
  // Three pieces, each 90 from the impact in the ground plane (the fixture's
  // fixed seed draws no kick of (0, 0), which would leave a piece on the
  // impact point).
  ASSERT_EQ(board.mExtraBalls.Count(), pieces + 3);
  for (int i = pieces; i < board.mExtraBalls.Count(); ++i) {
    const Vec3& p = static_cast<Ball*>(board.mExtraBalls.At(i))->mPosition;
    EXPECT_NEAR(std::hypot(p.x - impact.x, p.z - impact.z), 90.0f, 1e-2f);
  }
}

TEST_F(ExpertMachineTest, FanPushFallsFromTheAxisAndScalesByItsKind) {
  EventBoard& board = Bare();
  Fan fan(&board, 0, 0, 0, 0.0f);
  struct Case {
    const char* name;
    bool slow, super, arena;
    float blade;
    float distance;
    float push;
  } cases[] = {
      {"on the axis", false, false, false, 31, 0, 3.25f},
      {"at 60", false, false, false, 31, 60, 3.25f},
      {"half way", false, false, false, 31, 130, 1.625f},
      {"at 200", false, false, false, 31, 200, 0.0f},
      {"past 200", false, false, false, 31, 201, 0.0f},
      {"slow", true, false, false, 31, 0, 3.25f * 0.75f},
      {"super", false, true, false, 31, 0, 3.25f * 1.9f},
      {"arena, blades still", false, false, true, 0, 0, 0.0f},
      {"arena, half speed", false, false, true, 15.5f, 0, 3.25f * 2.75f * 0.5f},
      {"arena, speed 31", false, false, true, 31, 0, 3.25f * 2.75f},
      {"arena, speed 61", false, false, true, 61, 0, 3.25f * 2.75f},
  };
  for (const Case& c : cases) {
    fan.mSlow = c.slow;
    fan.mSuper = c.super;
    fan.mBladeSpeed = c.blade;
    App().mArena = c.arena;
    EXPECT_NEAR(fan.PushAt(c.distance), c.push, 1e-4f) << c.name;
  }
  App().mArena = false;
}

TEST_F(ExpertMachineTest, FanBlowsItsAreaAlongItsLocalMinusX) {
  EventBoard& board = Bare();
  // Spot yaw 270: the fan turned by 90, blowing along +z.
  Fan fan(&board, 100, 0, 100, 270.0f);
  EXPECT_NEAR(fan.mBlowDirection.x, 0.0f, 1e-5f);
  EXPECT_NEAR(fan.mBlowDirection.z, 1.0f, 1e-5f);
  struct Case {
    const char* name;
    float x, z;
    bool inside;
  } cases[] = {{"in front", 100, 400, true},  {"just behind", 100, 0, true},
               {"far behind", 100, -400, false}, {"beside", 900, 150, false},
               {"wide in front", 500, 600, true}};
  for (const Case& c : cases) EXPECT_EQ(fan.InArea(c.x, c.z), c.inside) << c.name;
  // A started fan nudges a ball in front on its axis, not one waiting for
  // its player's input, nor one too far above.
  Ball& pushed = AddBall(Vec3(100, 0, 300));
  Ball& waiting = AddBall(Vec3(100, 0, 300));
  waiting.mAwaitingInput = true;
  Ball& above = AddBall(Vec3(100, 351, 300));
  fan.Start(false);
  fan.Update();
  EXPECT_NEAR(pushed.mNudge.z, 3.25f, 1e-4f);
  EXPECT_NEAR(pushed.mNudge.x, 0.0f, 1e-4f);
  EXPECT_EQ(waiting.mNudge.z, 0.0f);
  EXPECT_EQ(above.mNudge.z, 0.0f);
}

TEST_F(ExpertMachineTest, FanWakesForANearBallSpinsUpAndInTheArenaSinksAgain) {
  EventBoard& board = Bare();
  Fan fan(&board, 0, 0, 0, 0.0f);
  Ball& shard = AddBall(Vec3(100, 0, 0));
  shard.mIsShard = true;
  Ball& ball = AddBall(Vec3(551, 0, 0));
  fan.Update();
  EXPECT_TRUE(fan.mIdle);  // a shard does not wake it, nor a ball 551 away
  ball.mPosition.x = 550.0f;
  fan.Update();
  EXPECT_FALSE(fan.mIdle);
  // It rises and spins up 0.2 per update; past 61 the speed drops to 31.
  float highest = 0.0f;
  for (int i = 0; i < 400; ++i) {
    fan.Update();
    highest = std::fmax(highest, fan.mBladeSpeed);
    if (i > 320) EXPECT_GE(fan.mBladeSpeed, 31.0f);
  }
  EXPECT_LE(highest, 61.0f + 0.2f);
  EXPECT_EQ(fan.mDepth, 0.0f);
  // A slow fan spins no faster than 8.
  Fan slow(&board, 0, 0, 0, 0.0f);
  slow.mSlow = true;
  slow.Start(false);
  for (int i = 0; i < 100; ++i) slow.Update();
  EXPECT_EQ(slow.mBladeSpeed, 8.0f);
  // Stopped by its arena, it spins down, sinks 10 per update and lies idle
  // at 500, and no near ball wakes it when it does not start on its own.
  fan.mNoAutoStart = true;
  fan.mStopping = true;
  int updates = 0;
  while (!fan.mIdle && updates < 2000) {
    fan.Update();
    ++updates;
  }
  EXPECT_EQ(fan.mDepth, 500.0f);
  EXPECT_EQ(fan.mBladeSpeed, 0.0f);
  fan.Update();
  EXPECT_TRUE(fan.mIdle);
}

// A short tone as "sounds\<name>.wav", loaded as the app's sound.
Sound* LoadTone(GameApp& app, const std::string& root, GameSound which, const char* name) {
  std::vector<int16_t> samples(2205);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 40) * 400);
  gen::DataTree tree(root);
  EXPECT_TRUE(tree.Write(std::string("sounds\\") + name + ".wav", gen::WriteWav(samples, 1, 22050)));
  Sound* sound = app.mSound->CreateSound((std::string("sounds\\") + name).c_str(), 10);
  app.mSounds[static_cast<int32_t>(which)] = sound;
  return sound;
}

TEST_F(ExpertMachineTest, FanVoicesAreGuardedAndARestartStopsTheOldLoop) {
  EventBoard& board = Bare();
  GameApp& app = App();
  // No sound at all: starting, running and deleting a fan are silent.
  {
    Fan quiet(&board, 0, 0, 0, 0.0f);
    quiet.Start(true);
    EXPECT_EQ(quiet.mBlowVoice, nullptr);
    for (int i = 0; i < 330; ++i) quiet.Update();
  }
  if (app.mSound == nullptr) app.mSound = new SoundManager(&app);  // the app deletes it, and it its sounds
  if (app.mSound->Device() == nullptr) GTEST_SKIP() << "no audio device";
  LoadTone(app, mRoot, GameSound::FanStart, "fan-start");
  LoadTone(app, mRoot, GameSound::FanBlow, "fan-blow");
  Fan fan(&board, 0, 0, 0, 0.0f);
  fan.Start(false);
  ASSERT_NE(fan.mBlowVoice, nullptr);
  EXPECT_TRUE(fan.mStartVoice->Buffer()->IsPlaying());
  // The blowing loop starts 320 updates later.
  for (int i = 0; i < 319; ++i) fan.Update();
  SoundVoice* loop = fan.mBlowVoice;
  EXPECT_FALSE(loop->Buffer()->IsPlaying());
  fan.Update();
  EXPECT_TRUE(loop->Buffer()->IsPlaying());
  EXPECT_TRUE(loop->Buffer()->IsLooping());
  // Started again (as its arena may before it has sunk), the fan takes new
  // voices; the old loop does not play on with nobody to turn it down.
  fan.mStopping = true;
  for (int i = 0; i < 50; ++i) fan.Update();
  fan.Start(false);
  EXPECT_NE(fan.mBlowVoice, loop);
  EXPECT_FALSE(loop->Buffer()->IsPlaying());
}

TEST_F(ExpertMachineTest, SawShattersABallInReachOfItsBladeWaitingOrNot) {
  EventBoard& board = Bare();
  struct Case {
    const char* name;
    int32_t number;
    bool alerted;
    Vec3 offset;  // ball from the saw
    bool shatters;
  } cases[] = {
      {"saw 1, across 25, 122.6 away", 1, true, {25, 0, 120}, true},
      {"saw 1, across 26", 1, true, {26, 0, 50}, false},
      {"saw 1, 127 away", 1, true, {0, 0, 127}, false},
      {"saw 1 waiting under the floor", 1, false, {0, 40, 60}, true},
      {"saw 2, across z 25", 2, true, {120, 0, 25}, true},
      {"saw 2, across z 26", 2, true, {50, 0, 26}, false},
      {"saw 2, across x 25 is along its line", 2, true, {25, 0, 120}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SawBlade saw(&board, 1000, 0, 1000);
    saw.SetBreakSpot(c.number);
    if (c.alerted) saw.Alert();
    Ball& ball = AddBall(Vec3(1000 + c.offset.x, c.offset.y, 1000 + c.offset.z));
    saw.Update();
    EXPECT_EQ(ball.mBroken, c.shatters);
    board.DeleteBall(&ball);
    while (board.mExtraBalls.Count() > 0) board.DeleteBall(static_cast<Ball*>(board.mExtraBalls.At(0)));
  }
}

TEST_F(ExpertMachineTest, SawRunsItsLineAndCutsOneOfTheFirstTwoSections) {
  EventBoard& board = Bare();
  MeshWorld bridgeMesh(App().mGraphics, "Levels\\Level5-Bridge");
  // Bridges of 0 to 3 sections: a saw cuts exactly one of the first two, or
  // the only one, or none; it never reaches past the end of its list.
  for (int sections = 0; sections <= 3; ++sections) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::to_string(sections) + " sections, seed " + std::to_string(seed));
      Random::Global().Seed(seed);
      std::vector<std::unique_ptr<BridgeSection>> owned;
      std::vector<std::unique_ptr<MeshCollision>> collisions;  // the board's in a race
      PointerList list;
      for (int i = 0; i < sections; ++i) {
        owned.push_back(std::make_unique<BridgeSection>(&board, 0, 0, -300.0f * i, 0.0f, &bridgeMesh));
        collisions.emplace_back(owned.back()->mCollision);
        list.Add(owned.back().get());
      }
      SawBlade saw(&board, 0, 0, 500);
      saw.SetBreakSpot(1);
      saw.mBreakPoint = Vec3(0, 0, 0);
      saw.mBridges = &list;
      saw.Activate();  // never alerted: it runs where it waits, 500 below
      int updates = 0;
      while (saw.Update() && updates < 1000) ++updates;
      EXPECT_TRUE(saw.mCut);
      EXPECT_EQ(saw.mDepth, 500.0f);
      EXPECT_GT(std::fabs(saw.mPosition.z - 500.0f), 5000.0f);
      int cut = 0;
      for (int i = 0; i < sections; ++i) {
        if (owned[static_cast<size_t>(i)]->mCounter != BridgeSection::kIntact) {
          ++cut;
          EXPECT_LT(i, 2);
        }
      }
      EXPECT_EQ(cut, sections == 0 ? 0 : 1);
      board.mActiveMachines.Clear();
    }
  }
}

TEST_F(ExpertMachineTest, BridgeSectionCracksHangsAndFallsAway) {
  EventBoard& board = Bare();
  MeshWorld bridgeMesh(App().mGraphics, "Levels\\Level5-Bridge");
  BridgeSection section(&board, 0, 200, 0, 90.0f, &bridgeMesh);
  std::unique_ptr<MeshCollision> collision(section.mCollision);  // the board's in a race
  section.mDirection = -1.0f;
  EXPECT_TRUE(section.Update());  // intact: nothing moves
  EXPECT_EQ(section.mPosition.y, 200.0f);
  section.Break();
  EXPECT_EQ(board.mActiveMachines.IndexOf(&section), 0);
  EXPECT_EQ(section.mPosition.y, 194.0f);
  EXPECT_EQ(section.mTilt, 10.0f);
  for (int i = 0; i < 49; ++i) section.Update();
  EXPECT_EQ(section.mPosition.y, 194.0f);  // hanging
  section.Update();
  EXPECT_LT(section.mPosition.y, 194.0f);
  EXPECT_GT(section.mTilt, 10.0f);
  int updates = 0;
  while (section.Update() && updates < 5000) ++updates;
  EXPECT_LT(section.mPosition.y, -20000.0f);
  EXPECT_LT(updates, 1000);
}

TEST_F(ExpertMachineTest, JudgesDisagreeWithinOneAndAHalfAndStayBetweenZeroAndTen) {
  EventBoard& board = Bare();
  Judge judge(&board, 0, 0, 0);
  EXPECT_STRNE(judge.mCard, "");
  struct Case {
    int32_t score;
    float low, high;  // the values a card may show
  } cases[] = {{8, 6.5f, 10.0f}, {10, 8.5f, 10.0f}, {0, 0.0f, 2.0f}, {5, 3.5f, 7.0f}};
  for (const Case& c : cases) {
    bool halves = false, wholes = false;
    float lowest = 99.0f, highest = -99.0f;
    for (int i = 0; i < 400; ++i) {
      judge.ShowScore(c.score);
      const std::string card = judge.mCard;
      const float value = static_cast<float>(std::atof(judge.mCard));
      const bool half = card.find('.') != std::string::npos;
      halves = halves || half;
      wholes = wholes || !half;
      if (half) EXPECT_EQ(card.substr(card.size() - 2), ".5") << card;
      lowest = std::fmin(lowest, value);
      highest = std::fmax(highest, value);
      EXPECT_EQ(judge.mHalfWidth, App().mFont28->GetWidth(judge.mCard) / 2);
    }
    SCOPED_TRACE(c.score);
    EXPECT_GE(lowest, c.low);
    EXPECT_LE(highest, c.high);
    EXPECT_TRUE(wholes);
    if (c.score == 5) {
      EXPECT_TRUE(halves);
      EXPECT_EQ(lowest, 3.5f);
      EXPECT_EQ(highest, 7.0f);
    }
  }
}

TEST_F(ExpertMachineTest, AlertedJudgeWaitsThenPopsUpAndBobs) {
  EventBoard& board = Bare();
  Judge judge(&board, 0, 0, 0);
  const int32_t wait = judge.mTimer;
  EXPECT_GE(wait, 100);
  EXPECT_LE(wait, 149);
  judge.Alert();
  judge.Alert();
  EXPECT_EQ(board.mActiveMachines.Count(), 1);
  for (int i = 0; i < wait - 1; ++i) judge.Update();
  EXPECT_EQ(judge.mDepth, 400);
  const int32_t pop[] = {320, 256, 204, 163, 130, 104, 83, 66, 52, 41, 32, 25, 20, 16, 12, 9, 7, 5, 4, 3, 2, 1, 0};
  for (int32_t depth : pop) {
    judge.Update();
    EXPECT_EQ(judge.mDepth, depth);
  }
  const float bob = judge.mBob;
  judge.Update();
  EXPECT_EQ(judge.mBob, bob + 2.0f);
}

TEST_F(ExpertMachineTest, BellHangsStillUntilRungThenSwingsAndDiesOut) {
  EventBoard& board = Bare();
  Bell bell(&board, 0, 100, 0);
  for (int i = 0; i < 10; ++i) bell.Update();
  EXPECT_EQ(bell.SwingAngle(), 0.0f);
  bell.Ring();
  EXPECT_NEAR(bell.SwingAngle(), 45.0f, 1e-3f);
  // A 120-update period: half a period on it swings the other way, a little
  // less far; 100 updates after the ring it hangs still again.
  for (int i = 0; i < 60; ++i) bell.Update();
  EXPECT_NEAR(bell.SwingAngle(), -45.0f * 0.4f, 1e-3f);
  for (int i = 0; i < 40; ++i) bell.Update();
  EXPECT_NEAR(bell.SwingAngle(), 0.0f, 1e-4f);
  bell.Ring();  // rung again, it swings from the top
  EXPECT_NEAR(bell.SwingAngle(), 45.0f, 1e-3f);
}

}  // namespace
