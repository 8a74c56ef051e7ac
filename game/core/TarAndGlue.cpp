/*
 * Applies one update of tar and glue to a board's balls and keeps no state of its own: what must
 * last between calls sits in the balls and gluebies. ApplyGlue passes over balls held in tar and
 * SinkTar takes only those. New bubbles are handed over to the board's effect list.
 */
#include "game/core/TarAndGlue.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/DroppingObject.h"
#include "game/core/Gluebie.h"

#include <memory>

namespace tar_and_glue {
namespace {

constexpr float kGlueSlowing = 0.95f;
constexpr int32_t kSpecksPerGluing = 3;
constexpr int32_t kTarBubbleOffset = 20;   // units either way of a sinking ball
constexpr int32_t kBubbleChance = 10;      // the draw that makes a bubble

float VolumeAtPoint(const GameApp* app, const Vec3& p) {
  return app != nullptr && app->mSound != nullptr ? app->mSound->VolumeAt(p.x, p.y, p.z) : 0.0f;
}

bool InTar(const Ball& ball) { return ball.mHeld; }

}  // namespace

void BubbleTar(Board& board, const std::vector<Vec3>& places, int32_t chances) {
  // The draw runs from 0 to chances - 1, so chances must be above 10 for a bubble ever to come.
  if (Random::Global().Next(chances) != kBubbleChance || places.empty()) return;
  board.mEffects.Add(std::make_unique<DroppingObject>(board.mGameApp, places).release());
}

void ApplyGlue(Board& board, const PointerList& gluebies) {
  // Cleared before the balls are walked, because several balls can share a gluebie: clearing
  // inside the loop would wipe a mark set by an earlier ball.
  for (int g = 0; g < gluebies.Count(); ++g) static_cast<Gluebie*>(gluebies.At(g))->mStuck = false;
  for (int i = 0; i < board.mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(board.mBalls.At(i));
    if (InTar(*ball)) continue;
    bool held = false;
    for (int g = 0; g < gluebies.Count() && ball->mPlayer >= 0; ++g) {
      auto* gluebie = static_cast<Gluebie*>(gluebies.At(g));
      if (Vec3Distance(ball->mPosition, gluebie->mCentre) >= gluebie->mSize * Gluebie::kReachPerSize) {
        continue;
      }
      Vec3& v = ball->mBody->mVelocity;
      // Gluebies in reach add up: with two, the speed falls to 0.95 x 0.95 = 0.9025 in one update.
      Vec3Scale(v, v, kGlueSlowing);
      if (!ball->mGlued) {
        if (Sound* glue = board.mGameApp->GetSound(GameSound::GlueStuck)) {
          glue->Play(VolumeAtPoint(board.mGameApp, ball->mPosition));
        }
        for (int k = 0; k < kSpecksPerGluing && ball->mSpecks.Count() < Ball::kMaxSpecks; ++k) {
          Random& random = Random::Global();
          const float x = static_cast<float>(random.Next(100, true));
          const float y = static_cast<float>(random.Next(100, true));
          const float z = static_cast<float>(random.Next(100, true));
          auto speck = std::make_unique<GlueSpeck>();
          speck->mOffset = Vec3(x, y, z);
          // Three zero draws give no direction: the speck sits on top.
          if (x == 0.0f && y == 0.0f && z == 0.0f) speck->mOffset = Vec3(0.0f, 1.0f, 0.0f);
          Vec3Normalize(speck->mOffset);
          speck->mPasses = 6;
          ball->mSpecks.Add(speck.release());
        }
      }
      gluebie->mStuck = true;
      held = true;
    }
    // Written after the inner loop, so the sound and specks belong to the update in which the ball
    // enters the glue; leaving and coming back sets them off again.
    ball->mGlued = held;
  }
}

void SinkTar(Board& board) {
  for (ListWalk<Ball> walk(board.mBalls); Ball* ball = walk.Item(); walk.Advance()) {
    if (!InTar(*ball)) continue;
    ball->mPosition.y -= kTarSink;
    if (Random::Global().Next(15) == 1) {
      Random& random = Random::Global();
      const float dx = static_cast<float>(random.Next(kTarBubbleOffset, true));
      const float dz = static_cast<float>(random.Next(kTarBubbleOffset, true));
      board.mEffects.Add(std::make_unique<DroppingObject>(board.mGameApp, ball->mPosition.x + dx,
                                                          ball->mTarLevel, ball->mPosition.z + dz)
                             .release());
    }
    // With tar level 0 and radius 20 the limit is -50: sinking from 0, the ball is at -50 after
    // 200 updates and respawns on the 201st, as the test is strict.
    if (ball->mPosition.y < ball->mTarLevel - kTarDepth * ball->mRadius) ball->Respawn();
  }
}

}  // namespace tar_and_glue
