/*
 * Runs a piece on two clocks: opacity falls at every update, while the physics move happens on one
 * update in five. A move collides with the world mesh but not with other balls, and its result
 * goes into mPosition and mRoll, from which Draw places the model. When the opacity runs out,
 * Update sets mBroken.
 */
#include "game/core/BallShard.h"

#include "engine/graphics/Graphics.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "game/core/Board.h"

namespace {

constexpr float kFadePerUpdate = 0.0075f;
constexpr float kShardStep = 0.05f;             // five times the ball's step, once per five updates
constexpr float kLevelFiveGravity = (4.25f / 25.0f) * 196.8f;
// A radius of 26 gives scale 1.05, a radius of 13 gives 0.525.
constexpr float kShellScale = 1.05f / 26.0f;

}  // namespace

BallShard::BallShard(Board* board) : Ball(board) {
  mBody->mRecordContacts = false;
  mBody->SetGravity(kLevelFiveGravity);
}

BallShard::~BallShard() = default;

void BallShard::Update() {
  mAlpha -= kFadePerUpdate;
  if (mAlpha < 0.0f) {
    mAlpha = 0.0f;
    mBroken = true;
  }
  // Starting at 5, the counter lets the first update step at once; after the reset, four updates
  // return here and the fifth steps.
  if (++mStepCounter <= 4) return;
  mStepCounter = 0;

  // Taken and cleared only on a step, so pushes added during the skipped updates add up and act
  // together.
  const Vec3 push = mPush;
  mPush = Vec3();
  PhysicsBody& body = *mBody;
  body.ClearColliders();
  MeshCollider world;
  world.Reset();
  world.mBounceBase = 0.0f;
  world.mLandingSteps = 10;
  world.mSameSurfaceCosine = 0.9f;
  MeshCollision* collision = mBoard != nullptr ? mBoard->mCollision.get() : nullptr;
  if (collision != nullptr) world.mTrees.push_back(collision);
  if (mNoWorldTimer <= 0 && collision != nullptr) body.AddCollider(&world);
  body.mRadius = mRadius;
  const Vec3 newPosition = body.Move(mPosition, push, Vec3(mRadius, mRadius, mRadius), kShardStep);
  StepRunPhase(mPosition, newPosition);
  // The body holds a pointer to the local collider, so it must be dropped before this function
  // returns.
  body.ClearColliders();

  mPosition = newPosition;
  mRoll.SetPosition(newPosition.x, newPosition.y, newPosition.z, true);
  mRoll.SetScale(mRadius * kShellScale);
  mRoll.Rebuild();
  UpdateDrawKey();
}

void BallShard::Draw(Graphics* graphics) {
  if (graphics == nullptr || mApp == nullptr) return;
  graphics->SetTint(mColor.r, mColor.g, mColor.b, mAlpha * 0.5f);
  if (mPiece == 3) {
    if (Mesh* rodent = RodentModel()) rodent->DrawGroupsAt(&mRoll, nullptr);
  } else if (Mesh* shell = ShellModel(mPiece)) {
    graphics->SetZWrite(false);
    graphics->SetCullMode(kCullSettingCw);
    shell->DrawGroupsAt(&mRoll, nullptr);
    graphics->SetCullMode(kCullSettingCcw);
    shell->DrawGroupsAt(&mRoll, nullptr);
    graphics->SetZWrite(true);
  }
  graphics->ClearTint();
  mRoll.SetPosition(mPosition.x, mPosition.y, mPosition.z, false);
  mRoll.Rebuild();
  mDrawStamp = graphics->mFrameCounter;
}
