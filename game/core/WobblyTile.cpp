/*
 * Tips a tile toward the average position of its own pivot and the balls touching it. OnContact
 * keeps the ball records fresh; Update ages them, derives target tilts, eases the tilts toward
 * these and applies the same small turn to the balls before rebuilding the pose. The creak's
 * volume follows that turn as well.
 */
#include "game/core/WobblyTile.h"

#include "engine/audio/SoundVoice.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "game/core/Ball.h"
#include "game/core/BallContactRecord.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

#include <algorithm>
#include <cmath>

WobblyTile::WobblyTile(Board* board, float x, float y, float z, MeshWorld* templateWorld)
    : MeshWorld(templateWorld), mBoard(board), mPosition(x, y, z) {
  mCollision = new MeshCollision(*this);
  // Without a sound device there is no voice: the tile then stays silent.
  mCreakVoice = NextMachineVoice(*board, GameSound::CreakyPlatform);
  // Loops at volume 0 from the start, so Update only has to set the volume.
  if (mCreakVoice != nullptr) mCreakVoice->PlayLooped(0.0f);
  mBoard->AddBallHolder(this);
}

WobblyTile::~WobblyTile() {
  if (mCreakVoice != nullptr) mCreakVoice->Stop();
  mBoard->RemoveBallHolder(this);
  DeleteContactRecords(mRecords);
}

void WobblyTile::OnContact(Ball* ball) {
  if (ball != nullptr) TouchContactRecord(mRecords, ball);
}

bool WobblyTile::Update() {
  const float lastA = mTiltA;
  const float lastB = mTiltB;

  // The tile's own point counts once, so the weights are averaged: one
  // ball at the edge gives half the full tilt, and no crowd gives more
  // than all of it.
  AgeContactRecords(mRecords);
  Vec3 sum = mPosition;
  for (int i = 0; i < mRecords.Count(); ++i) {
    const Vec3& p = static_cast<BallContactRecord*>(mRecords.At(i))->mBall->mPosition;
    sum = Vec3(sum.x + p.x, sum.y + p.y, sum.z + p.z);
  }
  const float count = static_cast<float>(mRecords.Count() + 1);
  const Vec3 centre(sum.x / count, sum.y / count, sum.z / count);
  // A tile of no reach has no lever to tip by.
  const float reach = mHalfSize > 0.0f ? mHalfSize : 0.0f;
  // With a reach of 150 and a limit of 10, one ball 150 along +z puts the centre at 75 and the
  // target at 5 degrees; the first step is then 5 / 25 = 0.2. B subtracts the other way round, so
  // a ball toward +x gives a negative tilt.
  mTargetA = reach > 0.0f ? (centre.z - mPosition.z) / reach * mMaxTiltA : 0.0f;
  mTargetB = reach > 0.0f ? (mPosition.x - centre.x) / reach * mMaxTiltB : 0.0f;
  // Balls beyond the reach could exceed the limits. The limits must not be negative, as std::clamp
  // needs low <= high.
  mTargetA = std::clamp(mTargetA, -mMaxTiltA, mMaxTiltA);
  mTargetB = std::clamp(mTargetB, -mMaxTiltB, mMaxTiltB);

  float dA = 0.0f;
  float dB = 0.0f;
  // A locked axis keeps its step at 0, so it neither creaks nor turns the balls.
  if (!mLockA) {
    dA = (mTargetA - mTiltA) / kEase;
    mTiltA += dA;
  }
  if (!mLockB) {
    dB = (mTargetB - mTiltB) / kEase;
    mTiltB += dB;
  }

  // Full volume is reached at a step of half a degree per update.
  const float creak = std::min(2.0f * std::max(std::fabs(dA), std::fabs(dB)), 1.0f);
  if (mCreakVoice != nullptr) mCreakVoice->SetVolume(creak);

  Matrix turn;
  // Only this update's steps are used, since the balls already stand where earlier turns left
  // them.
  turn.RotateX(dA);
  turn.RotateZ(dB);
  for (int i = 0; i < mRecords.Count(); ++i) {
    Ball* ball = static_cast<BallContactRecord*>(mRecords.At(i))->mBall;
    Vec3 offset(ball->mPosition.x - mPosition.x, ball->mPosition.y - mPosition.y,
                ball->mPosition.z - mPosition.z);
    Vec3RotateByMatrix(offset, turn);
    ball->mPosition = Vec3(mPosition.x + offset.x, mPosition.y + offset.y, mPosition.z + offset.z);
    Vec3RotateByMatrix(ball->mBody->mVelocity, turn);
  }

  if (mTiltA != lastA || mTiltB != lastB) mDirty = true;
  if (mDirty) {
    // Rebuilt from the full tilts rather than turned further, so rounding does not pile up.
    // Translating last keeps the pivot at mPosition.
    ResetTransform();
    Matrix pose;
    pose.RotateX(mTiltA);
    pose.RotateZ(mTiltB);
    pose.Translate(mPosition.x, mPosition.y, mPosition.z);
    MultiplyTransform(pose);
    mDirty = false;
  }
  return true;
}

void WobblyTile::ForgetBall(Ball* ball) { ForgetContactRecords(mRecords, ball); }
