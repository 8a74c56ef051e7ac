/*
 * Steps a floor panel through waiting, tilting, holding and settling, with at most one change of
 * state per update. The collision shares the panel's matrix, so the pose built at the end of
 * Update moves both. Joining and leaving the level's collision goes through SetSolid, where mSolid
 * keeps the two paired.
 */
#include "game/core/Tipper.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

namespace {

constexpr float kTickVolume = 0.5f;
constexpr float kTiltGrowth = 1.05f;
constexpr float kSettleShare = 0.85f;
constexpr float kFlatTilt = 1.0f;

}  // namespace

Tipper::Tipper(Board* board, MeshWorld* source, MeshCollision* collisionSource)
    : MeshWorld(source), mBoard(board), mCollision(std::make_unique<MeshCollision>(collisionSource)) {
  ShareMachineMatrix(*mCollision, mMatrix);
  mCounter = Random::Global().Next(100) + kFirstWaitBase;
}

// Must happen in this body: mCollision is deleted right after it, and the level would be left with
// a pointer to it.
Tipper::~Tipper() { SetSolid(false); }

void Tipper::SetSolid(bool solid) {
  if (solid == mSolid) return;
  mSolid = solid;
  MeshCollision* level = mBoard != nullptr ? mBoard->mCollision.get() : nullptr;
  if (level == nullptr) return;
  if (solid) {
    level->Attach(mCollision.get());
  } else {
    level->Detach(mCollision.get());
  }
}

bool Tipper::Update() {
  switch (mState) {
    case kWaiting:
      if (--mCounter <= 0) {
        if (mBoard != nullptr) PlayMachineSound(*mBoard, GameSound::PlatformTick, mPosition, kTickVolume);
        SetSolid(true);
        mState = kTilting;
        mTarget = static_cast<float>(Random::Global().Next(25) + kTargetBase);
      }
      break;
    case kTilting:
      // Adding 1 gets the tilt off 0, which growth alone could not. It runs 1.05, 2.1525 and so
      // on, passes a target of 45 on update 24 and is cut back to it.
      mTilt = (mTilt + 1.0f) * kTiltGrowth;
      if (mTilt >= mTarget) {
        mTilt = mTarget;
        mState = kHolding;
        mCounter = kHoldUpdates;
      }
      break;
    case kHolding:
      if (--mCounter <= 0) mState = kSettling;
      break;
    case kSettling:
      mTilt *= kSettleShare;
      if (mTilt <= kFlatTilt) {
        SetSolid(false);
        mState = kWaiting;
        mCounter = kLaterWait;
        mTilt = 0.0f;
      }
      break;
    default:
      break;
  }
  if (mTilt != mLastTilt) {
    mLastTilt = mTilt;
    Matrix pose;
    pose.RotateZ(mTilt);
    pose.RotateY(360.0f - mAngles[1]);
    pose.Translate(mPosition.x, mPosition.y, mPosition.z);
    // The pose is absolute, so the old one is reset first; multiplying onto it would pile up the
    // turns.
    ResetTransform();
    MultiplyTransform(pose);
  }
  return true;
}

void Tipper::Draw(bool top, int mode) {
  if (mTilt != 0.0f) MeshWorld::Draw(top, mode);
}
