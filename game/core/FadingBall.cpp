/*
 * Steps a ball through its own physics update and draws it as a billboard that can fade out.
 * Update takes the gathered push, sets up colliders, moves the body, passes the contacts to the
 * board, then sets gravity and advances the fade. mFade ties this together: at exactly 1 the ball
 * has colliders and draws untinted, below 1 it has none and runs down until mBroken is set.
 */
#include "game/core/FadingBall.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/physics/BallCollider.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "game/app/GameApp.h"
#include "game/core/Board.h"

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kStartWithoutWorld = 50;     // updates inside the launcher
constexpr float kStep = 0.01f;
constexpr float kLevelFiveGravity = 196.8f;    // 5 x 3.28 x 12, times 4.25 / radius
constexpr float kGroundVertical = 1.0f;        // |vy| below this counts as level ground
constexpr float kSpriteScale = 1.33f;
constexpr float kShadowLift = 12.0f;

}  // namespace

FadingBall::FadingBall(Board* board) : Ball(board) {
  mBody->mRecordContacts = false;
  mNoWorldTimer = kStartWithoutWorld;
  if (board != nullptr && board->mWorld != nullptr) {
    mShadowHeight = board->mWorld->FindSpot("CHROMESHADOW", &mHasShadow).y;
  }
}

FadingBall::~FadingBall() = default;

void FadingBall::Update() {
  if (mNoWorldTimer > 0) --mNoWorldTimer;
  const Vec3 push = mPush;
  // Cleared before the move, so a push added later in this step is kept for the next update.
  mPush = Vec3();
  PhysicsBody& body = *mBody;
  body.mSpeedLimit = mSpeedLimit;
  body.ClearColliders();
  MeshCollider worldCollider;
  MeshCollision* world = SetUpWorldCollider(worldCollider);
  BallCollider ballCollider;
  if (mFade == 1.0f) {
    if (mNoWorldTimer <= 0 && world != nullptr) body.AddCollider(&worldCollider);
    SetUpBallCollider(ballCollider);
    body.AddCollider(&ballCollider);
  }
  body.mRadius = mRadius;
  // A fading ball never comes to rest on level ground. A ball at a dead
  // stop has no direction to speed up along and stays as it is.
  Vec3& v = body.mVelocity;
  const float speed = Vec3Length(v);
  if (std::fabs(v.y) < kGroundVertical && speed < kLeastGroundSpeed && speed > 0.0f) {
    Vec3SetLength(v, kLeastGroundSpeed);
  }
  Vec3 newPosition = body.Move(mPosition, push, Vec3(mRadius, mRadius, mRadius), kStep);
  // A held ball still goes through the move, so its contacts reach the board, but its position
  // stays put.
  if (mHeld || mFadingIn) newPosition = mPosition;
  // The colliders live only in this call, so the body must not keep their addresses.
  body.ClearColliders();
  if (mBoard != nullptr) {
    // Looping over a copy stays valid even if a trigger changes the body's list.
    const std::vector<GroupContact> contacts = body.mGroupContacts;
    for (const GroupContact& contact : contacts) mBoard->OnTrigger(this, contact);
  }
  // A radius of 4.25 gives 196.8, one of 8.5 half of that.
  body.SetGravity(4.25f / mRadius * kLevelFiveGravity);
  mPosition = newPosition;
  UpdateDrawKey();
  if (mFade != 1.0f || !mInPlay) {
    mFade -= kFadeStep;
    if (mFade <= 0.0f) mBroken = true;
  }
}

void FadingBall::Shatter() {
  // Any value below 1 makes Update carry the fade on by itself; a ball already fading keeps its
  // progress.
  if (mFade == 1.0f) mFade = 0.99f;
}

void FadingBall::Draw(Graphics* graphics) {
  if (graphics == nullptr || mApp == nullptr) return;
  const bool faded = mFade != 1.0f;
  if (faded) graphics->SetTint(1.0f, 1.0f, 1.0f, mFade);
  graphics->SetZWrite(false);
  if (mApp->mChrome != nullptr) mApp->mChrome->DrawBillboard(mPosition, kSpriteScale, nullptr);
  graphics->SetZWrite(true);
  if (faded) graphics->ClearTint();
  mDrawStamp = graphics->mFrameCounter;
}

void FadingBall::DrawShadow(Graphics* graphics) {
  if (graphics == nullptr || mApp == nullptr || !mHasShadow || mApp->mChromeShadow == nullptr) {
    return;
  }
  // With the spot at height 0, a ball at 12 or lower casts no shadow.
  if (mPosition.y - kShadowLift <= mShadowHeight) return;
  mApp->mChromeShadow->DrawBillboard(Vec3(mPosition.x, mShadowHeight + kShadowLift, mPosition.z),
                                     1.0f, nullptr);
}
