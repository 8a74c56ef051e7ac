#include "game/core/GhostRecord.h"

#include "game/core/Ball.h"

GhostRecord::~GhostRecord() = default;

void GhostRecord::RecordFrame(const Ball& ball) {
  GhostFrame frame;
  frame.mPosition = ball.mPosition;
  frame.mFacingX = ball.mFacing.x;
  frame.mFacingZ = ball.mFacing.z;
  frame.mRunPhase = ball.mRunPhase;
  frame.mGravityAxis = static_cast<uint8_t>(ball.mGravityAxis);
  frame.mTiltX = ball.mTiltX;
  frame.mTiltZ = ball.mTiltZ;
  frame.mRadius = ball.mRadius;
  mFrames.push_back(frame);
  mSkin = ball.mSkin;
}

void GhostRecord::PlayFrame(Ball& ghost) const {
  if (mReplayCursor < 0 || mReplayCursor >= FrameCount()) return;
  const GhostFrame& frame = mFrames[static_cast<size_t>(mReplayCursor)];
  ghost.mRoll.SetPosition(ghost.mPosition.x, ghost.mPosition.y, ghost.mPosition.z, false);
  ghost.mRoll.SetPosition(frame.mPosition.x, frame.mPosition.y, frame.mPosition.z, true);
  ghost.mPosition = frame.mPosition;
  ghost.mFacing.x = frame.mFacingX;
  ghost.mFacing.z = frame.mFacingZ;
  ghost.mRunPhase = frame.mRunPhase;
  ghost.mGravityAxis = frame.mGravityAxis;
  ghost.mRoll.mGravityAxis = frame.mGravityAxis;
  ghost.mTiltX = frame.mTiltX;
  ghost.mTiltZ = frame.mTiltZ;
  ghost.mRadius = frame.mRadius;
  ghost.mSkin = mSkin;
}

void GhostRecord::AdvanceCursor() {
  if (mReplayCursor + 1 < FrameCount()) ++mReplayCursor;
}
