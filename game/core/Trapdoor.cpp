/*
 * Turns contacts into a door's opening angle: Touch refills the hold, and Update spends it one per
 * call, opening while some is left and closing after. Both leaves are posed from the one angle,
 * and their collisions follow through shared matrices.
 */
#include "game/core/Trapdoor.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

#include <algorithm>

namespace {

constexpr float kOpenSeed = 0.25f;      // degrees, the first move from shut
constexpr float kOpenGrowth = 1.25f;
constexpr float kCloseStep = 1.0f;      // degrees per update
constexpr float kQuietAngle = 10.0f;    // a door open this far creaks no more

}  // namespace

Trapdoor::Trapdoor(Board* board, const Vec3& position)
    : MeshWorld(board->mGameApp->mTrapdoor1World), mBoard(board), mPosition(position) {
  GameApp* app = board->mGameApp;
  mLeaf1Collision = new MeshCollision(app->mTrapdoor1Collision);
  ShareMachineMatrix(*mLeaf1Collision, mMatrix);
  mLeaf2 = new MeshWorld(app->mTrapdoor2World);
  mLeaf2Collision = new MeshCollision(app->mTrapdoor2Collision);
  ShareMachineMatrix(*mLeaf2Collision, mLeaf2->mMatrix);
}

Trapdoor::~Trapdoor() = default;

void Trapdoor::Touch() {
  if (mHold == 0 && mAngle < kQuietAngle && mBoard != nullptr) {
    PlayMachineSound(*mBoard, GameSound::Trapdoor, mPosition, 1.0f);
  }
  mHold = kHoldUpdates;
}

bool Trapdoor::Update() {
  if (mHold > 0) {
    // Growth is by multiplication, so an angle of exactly 0 would never open; the seed starts it.
    if (mAngle == 0.0f) mAngle = kOpenSeed;
    // The 26th step would give about 82.7 and is cut to 80.
    mAngle = std::min(mAngle * kOpenGrowth, kOpenAngle);
    --mHold;
  } else {
    // Stopping at exactly 0 matters: a last step from 0.3 would give -0.7, and a negative angle
    // would miss the seed test and grow the wrong way.
    mAngle = std::max(mAngle - kCloseStep, 0.0f);
  }
  if (mAngle != mLastAngle) {
    Matrix first;
    first.RotateX(mAngle);
    first.Translate(mPosition.x, mPosition.y, mPosition.z - kHingeOffset);
    ResetTransform();
    MultiplyTransform(first);
    if (mLeaf2 != nullptr) {
      Matrix second;
      second.RotateX(-mAngle);
      second.Translate(mPosition.x, mPosition.y, mPosition.z + kHingeOffset);
      mLeaf2->ResetTransform();
      mLeaf2->MultiplyTransform(second);
    }
    mLastAngle = mAngle;
  }
  return true;
}
