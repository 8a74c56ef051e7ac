#include "game/core/RatchetLifter.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

namespace {

constexpr float kFirstDropSpeed = 0.25f;  // units in the first update of the drop
constexpr float kDropGain = 0.5f;         // added to the drop speed per update
constexpr int32_t kRestWait = 50;
constexpr float kSlamVolume = 0.75f;
constexpr float kClankVolume = 0.5f;

}  // namespace

RatchetLifter::RatchetLifter(const Vec3& position, Board* board)
    : MeshWorld(board->mGameApp->mLifterWorld), mBoard(board), mPosition(position) {
  mCollision = new MeshCollision(*this);
}

RatchetLifter::~RatchetLifter() = default;

void RatchetLifter::Drop() {
  if (mState != kResting) return;
  mState = kDropping;
  mDropSpeed = kFirstDropSpeed;
  PlayMachineSound(*mBoard, GameSound::BridgeSlam, mPosition, kSlamVolume);
}

bool RatchetLifter::Update() {
  switch (mState) {
    case kDropping:
      mDepth += mDropSpeed;
      mDropSpeed += kDropGain;
      if (mDepth > kDropDepth) {
        mDepth = kDropDepth;
        mWait = kDownWait;
        mRatchet = kRatchetEvery;
        mState = kWaitingDown;
      }
      break;
    case kWaitingDown:
      if (--mWait <= 0) mState = kWindingUp;
      break;
    case kWindingUp:
      mDepth -= kWindPerUpdate;
      if (--mRatchet == 0) {
        mRatchet = kRatchetEvery;
        mDepth -= kRatchetJerk;
        PlayMachineSound(*mBoard, GameSound::GearClank, mPosition, kClankVolume);
      }
      if (mDepth <= 0.0f) {
        mDepth = 0.0f;
        mWait = kRestWait;
        mState = kResting;
      }
      break;
    default:
      break;
  }
  // The whole part is what is kept, so a depth with a fractional part
  // rebuilds the pose on every update.
  if (mDepth != static_cast<float>(mLastDepth)) {
    PlaceAt(Vec3(mPosition.x, mPosition.y - mDepth, mPosition.z));
    mLastDepth = static_cast<int32_t>(mDepth);
  }
  return true;
}
