#include "game/core/SpawnPlatform.h"

#include "engine/audio/Sound.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"

namespace {

constexpr float kRayDrop = 15.0f;    // the ray starts this far below the platform
constexpr float kRayRadius = 1.0f;
constexpr float kFallenOff = 20.0f;  // a held ball this far below the platform has left it
constexpr float kRiseFactor = 1.05f;

}  // namespace

SpawnPlatform::SpawnPlatform(Board* board, const Vec3& position, MeshWorld* templateWorld)
    : MeshWorld(templateWorld), mBoard(board), mPosition(position), mHome(position) {
  mCollision = new MeshCollision(*this);
  if (mBoard != nullptr) mBoard->AddBallHolder(this);
}

SpawnPlatform::~SpawnPlatform() {
  if (mBoard != nullptr) mBoard->RemoveBallHolder(this);
}

void SpawnPlatform::ForgetBall(Ball* ball) {
  if (mBall == ball) mBall = nullptr;
}

bool SpawnPlatform::IsComputerBall(const Ball& ball) const {
  if (mBoard == nullptr || ball.mPlayer < 0 || ball.mPlayer >= kPlayerCount) return false;
  return mBoard->mGameApp->mControllerChoice[ball.mPlayer] == kChoiceComputer;
}

void SpawnPlatform::TakeBall(Ball* ball) {
  if (mHolding || mRising || ball == nullptr) return;
  mHolding = true;
  mRising = false;
  mCounter = ball->mPlayer == -1 ? kOtherHold : kPlayerHold;
  mBall = ball;
  ball->mFrozen = true;
  ball->mAlpha = 1.0f;
}

bool SpawnPlatform::Update() {
  const float before = mPosition.y;
  if (mHolding) {
    mPosition.y -= kSinkStep;
    float ground = 99999.0f;
    if (mBoard != nullptr && mBoard->mCollision != nullptr) {
      const Vec3 from(mPosition.x, mPosition.y - kRayDrop, mPosition.z);
      const Vec3 hit = CastRay(*mBoard->mCollision, from, Vec3(0.0f, -1.0f, 0.0f), kRayRadius);
      ground = Vec3Distance(hit, mPosition);
    }
    if (ground < kRestHeight || mPosition.y < kRestHeight) {
      // At rest: the platform stays, the ball may roll, and the hold runs.
      mPosition.y += kSinkStep;
      if (mBall != nullptr) {
        mBall->mFrozen = false;
        if (IsComputerBall(*mBall)) mBall->mAwaitingInput = false;
      }
      if (--mCounter <= 0) {
        if (mBall != nullptr) {
          mBall->mAwaitingInput = false;
          mBall->mFrozen = false;
          mBall->BurstParticles();
        }
        mHolding = false;
        mRising = true;
        mPosition.y = mHome.y;
        if (mBoard != nullptr) {
          if (Sound* pop = mBoard->mGameApp->GetSound(GameSound::BonusPop)) pop->Play(1.0f);
        }
        mBall = nullptr;
      }
    }
  }
  if (mPosition.y != before) mDirty = true;
  if (mBall != nullptr) {
    if (mDirty) {
      mBall->mPosition.y = mPosition.y + kRideHeight;
    } else if (mPosition.y - kFallenOff > mBall->mPosition.y) {
      // The ball has rolled off: the hold ends and the platform lets go of
      // it, so the rise never lifts the fallen ball back up.
      mHolding = false;
      mRising = true;
      mBall = nullptr;
    }
  }
  if (mRising) {
    mPosition.y *= kRiseFactor;
    if (mPosition.y > mHome.y) {
      mPosition.y = mHome.y;
      mRising = false;
    }
    mDirty = true;
  }
  if (mDirty) {
    PlaceAt(mPosition);
    mDirty = false;
  }
  return true;
}
