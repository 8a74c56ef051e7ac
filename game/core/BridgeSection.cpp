/*
 * Takes a bridge section from whole to hanging to falling, with mCounter telling the stages apart:
 * 100 is whole, 50 down to 1 the hang, 0 the fall. Break starts the sequence and activates the
 * section; Update then counts, drops and poses it, until it returns false.
 */
#include "game/core/BridgeSection.h"

#include "engine/audio/Sound.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Board.h"

#include <algorithm>

namespace {

constexpr float kCrackTilt = -10.0f;    // degrees, times the direction
constexpr float kCrackDrop = 6.0f;
constexpr float kFallGrowth = 1.08f;
constexpr float kTopFallSpeed = 50.0f;
constexpr float kTiltPerUpdate = 0.25f; // while falling, times the direction

}  // namespace

BridgeSection::BridgeSection(Board* board, float x, float y, float z, float spotYaw,
                             MeshWorld* source)
    : MeshWorld(source), mBoard(board), mPosition(x, y, z), mYaw(spotYaw) {
  Pose();
  mCollision = new MeshCollision(*this);
}

BridgeSection::~BridgeSection() = default;

void BridgeSection::Pose() {
  ResetTransform();
  Matrix pose;
  pose.RotateZ(mTilt);
  pose.RotateY(360.0f - mYaw);
  pose.Translate(mPosition.x, mPosition.y, mPosition.z);
  MultiplyTransform(pose);
}

void BridgeSection::Break() {
  mBoard->ActivateMachine(this);
  mFallSpeed = 1.0f;
  mCounter = kHangUpdates;
  // With direction 1 this is -10 degrees, and the fall adds -0.25 per update in the same sense, so
  // mDirection must be set before the break.
  mTilt = mDirection * kCrackTilt;
  mPosition.y -= kCrackDrop;
  Pose();
  if (Sound* sound = mBoard->mGameApp->GetSound(GameSound::Crack)) {
    sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
  }
}

bool BridgeSection::Update() {
  if (mCounter == kIntact) return true;
  // The counter is put back to 0 on every falling update, so the next decrement gives -1 and the
  // crumble sound plays only once, on the fiftieth update.
  if (--mCounter <= 0) {
    if (mCounter == 0) {
      if (Sound* sound = mBoard->mGameApp->GetSound(GameSound::Crumble)) {
        sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
      }
    }
    mCounter = 0;
    mFallSpeed = std::min(mFallSpeed * kFallGrowth, kTopFallSpeed);
    mPosition.y -= mFallSpeed;
    if (mPosition.y < kGone) return false;
    mTilt -= mDirection * kTiltPerUpdate;
    Pose();
  }
  return true;
}
