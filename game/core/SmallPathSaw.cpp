/*
 * Drives a half-size saw through a small state machine: travelling, waiting, and finally falling.
 * Update holds it at its hidden pose until mActive is set, then runs Step twice, and a false
 * result from Step ends the update and is passed on to the caller. Travel, height and waiting come
 * from PathSaw; the pose and the fall are worked out here.
 */
#include "game/core/SmallPathSaw.h"

#include "game/core/Board.h"
#include "game/core/FalloutPanel.h"
#include "game/core/MachineFrame.h"

namespace {

constexpr float kKeysPerStep = 0.07f;
constexpr int kStepsPerUpdate = 2;
constexpr float kFallGrowth = 1.05f;
constexpr float kGoneBelow = -50000.0f;

}  // namespace

SmallPathSaw::SmallPathSaw(Path* path, Board* board, MeshWorld* templateWorld, float x, float y,
                           float z)
    : PathSaw(board, x, y, z, templateWorld, path) {
  mHeight = kStartHeight;
  mState = kRising;
}

SmallPathSaw::~SmallPathSaw() = default;

Matrix SmallPathSaw::PoseNow() const {
  Matrix pose;
  pose.Scale(kScale);
  pose.LookAlong(mDirection.x, mDirection.y, mDirection.z);
  pose.Translate(mPosition.x, mPosition.y, mPosition.z);
  // With the starting height of -100 the saw is posed 125 below mPosition. The shift comes after
  // the scale, so it is not halved.
  pose.Translate(0.0f, mHeight - kSurfaceDrop, 0.0f);
  return pose;
}

bool SmallPathSaw::Update() {
  if (!mActive) {
    // The placement set the spot's full-size pose; a hidden saw belongs
    // below the track.
    if (!mHiddenPosed) {
      SetPose(PoseNow());
      mHiddenPosed = true;
    }
    return true;
  }
  mHidden = false;
  for (int i = 0; i < kStepsPerUpdate; ++i) {
    if (!Step()) return false;
  }
  return true;
}

bool SmallPathSaw::Step() {
  switch (mState) {
    case kSinking:
    case kRising: {
      if (TravelAlong(kKeysPerStep) == Travel::kAtEnd) {
        mState = kFalling;
        if (mFallout != nullptr) mFallout->Start();
      }
      StepHeight();
      SetPose(PoseNow());
      return true;
    }
    case kWaitingLow:
    case kWaitingHigh:
      if (StepWait()) PlayMachineSound(*mBoard, GameSound::SawSpeedy, mPosition, 1.0f);
      return true;
    case kFalling:
      mHeight -= mFallSpeed;
      // The drops are 1, 1.05, 1.1025 and so on, which pass the limit after about 160 steps, or 80
      // updates.
      mFallSpeed *= kFallGrowth;
      SetPose(PoseNow());
      return mHeight >= kGoneBelow;
    default:
      return true;
  }
}

void SmallPathSaw::Draw(bool top, int mode) {
  if (!mHidden) MeshWorld::Draw(top, mode);
}
