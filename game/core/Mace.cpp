/*
 * Steps a triggered mace through its cycle, one state step per Update, with mAngle as the value
 * that the pose is rebuilt from. Strike ends the fall and breaks the balls, using the impact point
 * that the first Update works out from the pivot and yaw, so both must be set before that update.
 */
#include "game/core/Mace.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

#include <vector>

namespace {

constexpr float kFallSeed = 0.05f;   // degrees, the first move from upright
constexpr float kFallGrowth = 1.15f;
constexpr float kRiseStep = 1.0f;    // degrees per update

}  // namespace

Mace::Mace(Board* board, MeshWorld* source) : MeshWorld(source), mBoard(board) {
  mCollision = new MeshCollision(*this);
}

Mace::~Mace() = default;

void Mace::Trigger() { mTriggered = true; }

// The state is kFalling from construction on, so the trigger has to be tested as well.
bool Mace::IsFalling() const { return mTriggered && mState == kFalling && mAngle != kDownAngle; }

bool Mace::Update() {
  if (mNeedsImpactPoint) {
    Matrix turn;
    turn.RotateY(mYaw);
    Vec3 breaker = FindSpot("BREAKER");
    Vec3RotateByMatrix(breaker, turn);
    Vec3Add(mImpactPoint, breaker, mPosition);
    mNeedsImpactPoint = false;
  }
  if (mTriggered) {
    switch (mState) {
      case kFalling:
        // The angle grows by multiplication and would stay at exactly 0 for ever; the seed starts
        // each fall, giving 0.0575 after the first update.
        if (mAngle == 0.0f) mAngle = kFallSeed;
        mAngle *= kFallGrowth;
        if (mAngle > kDownAngle) Strike();
        break;
      case kLying:
        // The decrement comes before the test, so a counter of 30 lasts 31 updates.
        if (--mCounter < 0) mState = kRising;
        break;
      case kRising:
        mAngle -= kRiseStep;
        if (mAngle <= 0.0f) {
          mAngle = 0.0f;
          mState = kWaitingUp;
          mCounter = Random::Global().Next(20) + 10;
        }
        break;
      case kWaitingUp:
        if (--mCounter < 0) mState = kFalling;
        break;
      default:
        break;
    }
  }
  // mLastAngle starts at -1, so the first update builds a pose even for an upright mace. A change
  // of yaw or position alone does not rebuild it.
  if (mAngle != mLastAngle) {
    Matrix pose;
    pose.RotateZ(90.0f - mAngle);
    pose.RotateY(mYaw);
    pose.Translate(mPosition.x, mPosition.y, mPosition.z);
    ResetTransform();
    MultiplyTransform(pose);
    mLastAngle = mAngle;
  }
  return true;
}

// The landing: the clink, every ball near the impact point split into three
// pieces either side of it (the third on a random side), then the shockwave
// from the pivot.
void Mace::Strike() {
  if (mBoard != nullptr) PlayMachineSound(*mBoard, GameSound::Clink, mPosition, 1.0f);
  mAngle = kDownAngle;
  mState = kLying;
  mCounter = Random::Global().Next(40) + 30;
  if (mBoard == nullptr) return;
  // The struck balls are gathered before any is split, so a split may change the board's list
  // without upsetting the loop over it, and new pieces are not tested in the same strike.
  std::vector<Ball*> struck;
  for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
    if (Vec3Distance(ball->mPosition, mImpactPoint) < kSplitReach) struck.push_back(ball);
  }
  const Vec3 ahead(mImpactPoint.x, mImpactPoint.y, mImpactPoint.z + kPieceOffset);
  const Vec3 behind(mImpactPoint.x, mImpactPoint.y, mImpactPoint.z - kPieceOffset);
  for (Ball* ball : struck) {
    const Vec3* third = Random::Global().Next(2) == 1 ? &behind : &ahead;
    const Vec3* const pieces[3] = {&ahead, &behind, third};
    ball->SplitIntoThree(pieces);
  }
  mBoard->Shockwave(mPosition);
}
