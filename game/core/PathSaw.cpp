/*
 * Carries a mesh along a path while a four-state cycle lowers and lifts it. An active update is
 * either a wait, in which nothing moves, or one step of both travel and height, after which the
 * matrix is rebuilt from nothing. The path line's height stays in mPosition.y and the dip in
 * mHeight, so neither disturbs the other.
 */
#include "game/core/PathSaw.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/Path.h"
#include "engine/util/Matrix.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

namespace {

constexpr float kKeysPerUpdate = 0.02f;

}  // namespace

PathSaw::PathSaw(Board* board, float x, float y, float z, MeshWorld* templateWorld, Path* path)
    : MeshWorld(templateWorld), mBoard(board), mPath(path), mPosition(x, y, z) {
  mCollision = new MeshCollision(*this);
  Matrix pose;
  pose.Translate(x, y, z);
  ResetTransform();
  MultiplyTransform(pose);
}

PathSaw::~PathSaw() = default;

PathSaw::Travel PathSaw::TravelAlong(float keys) {
  if (mPath == nullptr) return Travel::kNoPath;
  mParameter += keys;
  // At the end the position is left alone, so the saw rests at the last point it took before the
  // final key.
  if (mParameter >= static_cast<float>(mPath->KeyCount() - 1)) return Travel::kAtEnd;
  Vec3 p = mPath->PointAt(mParameter);
  p.y = mPosition.y;
  Vec3 d(p.x - mPosition.x, 0.0f, p.z - mPosition.z);
  // Two keys at the same place give no direction: the saw keeps its last.
  if (Vec3Length(d) > 0.0f) {
    Vec3Normalize(d);
    mDirection = d;
  }
  mPosition.x = p.x;
  mPosition.z = p.z;
  return Travel::kMoved;
}

// Overshoot is kept, so dips differ a little: from 3.75, 38 steps sink to -100.75, and 27 steps
// then rise to 0.5.
void PathSaw::StepHeight() {
  if (mState == kSinking) {
    mHeight -= kSinkPerStep;
    if (mHeight <= kLowest) {
      mState = kWaitingLow;
      mCounter = kLowWait;
    }
  } else if (mState == kRising) {
    mHeight += kRisePerStep;
    if (mHeight > 0.0f) {
      mState = kWaitingHigh;
      mCounter = kHighWait;
    }
  }
}

bool PathSaw::StepWait() {
  if (--mCounter > 0) return false;
  if (mState == kWaitingLow) {
    mState = kRising;
    return true;
  }
  mState = kSinking;
  return false;
}

void PathSaw::SetPose(const Matrix& pose) {
  ResetTransform();
  MultiplyTransform(pose);
}

bool PathSaw::Update() {
  if (!mActive) return true;
  if (mState == kWaitingLow || mState == kWaitingHigh) {
    if (StepWait()) PlayMachineSound(*mBoard, GameSound::Saw, mPosition, 1.0f);
    return true;
  }
  Matrix pose;
  pose.RotateZ(180.0f);
  (void)TravelAlong(kKeysPerUpdate);
  pose.LookAlong(mDirection.x, mDirection.y, mDirection.z);
  pose.Translate(mPosition.x, mPosition.y, mPosition.z);
  // Stepped before the height enters the pose, so the new height shows in this same update.
  StepHeight();
  pose.Translate(0.0f, mHeight, 0.0f);
  SetPose(pose);
  return true;
}
