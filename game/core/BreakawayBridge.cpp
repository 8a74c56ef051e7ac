/*
 * Moves a bridge piece step by step once KnockAway has set its velocity and spin; Update marks the
 * pose stale on each flight step and rebuilds it, while a resting piece is posed only once.
 */
#include "game/core/BreakawayBridge.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"

BreakawayBridge::BreakawayBridge(Board* board, float x, float y, float z, MeshWorld* templateWorld)
    : MeshWorld(templateWorld), mBoard(board), mPosition(x, y, z) {
  mCollision = new MeshCollision(*this);
}

BreakawayBridge::~BreakawayBridge() = default;

void BreakawayBridge::KnockAway(const Vec3& velocity, float spinSpeed) {
  mFalling = true;
  mVelocity = velocity;
  mSpinSpeed = spinSpeed;
}

bool BreakawayBridge::Update() {
  if (mFalling) {
    // The move comes before the speed loss, so an upward speed of 20 gives heights of 20, 39 and
    // 57.
    Vec3Add(mPosition, mPosition, mVelocity);
    mVelocity.y -= kFallStep;
    mSpin += mSpinSpeed;
    mDirty = true;
  }
  if (mDirty) {
    Matrix pose;
    pose.RotateZ(mSpin);
    pose.Translate(mPosition.x, mPosition.y, mPosition.z);
    ResetTransform();
    MultiplyTransform(pose);
    mDirty = false;
  }
  return true;
}
