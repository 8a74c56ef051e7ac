/*
 * Collects the balls that touch a drum, whirls them with it and fires them out together once a
 * counter runs out. OnContact fills mBalls and restarts the counter when the list was empty;
 * Update then handles spin, whirl, launch and pose in that order. The yaw decides both the whirl
 * axis and the launch direction.
 */
#include "game/core/SpeedCylinder.h"

#include "engine/audio/Sound.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "engine/util/MatrixMath.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr float kSpinUp = 0.25f;      // per update with balls inside
constexpr float kSpinDown = 0.1f;     // per update when empty
constexpr int32_t kNoSteer = 10;      // updates a touching ball cannot steer
constexpr int32_t kTrailUpdates = 100;

}  // namespace

SpeedCylinder::SpeedCylinder(Board* board, const Vec3& position, int32_t yaw, MeshWorld* source)
    : MeshWorld(source), mBoard(board), mPosition(position), mYaw(static_cast<float>(yaw)) {
  ResetTransform();
  Matrix pose;
  pose.RotateY(mYaw);
  pose.Translate(position.x, position.y, position.z);
  MultiplyTransform(pose);
  mCollision = new MeshCollision(*this);
  mBoard->AddBallHolder(this);
}

SpeedCylinder::~SpeedCylinder() { mBoard->RemoveBallHolder(this); }

// A spot yaw of 0 arrives as 360 and counts as along Z; a spot yaw of 90 arrives as 270 and does
// not.
bool SpeedCylinder::AlongZ() const {
  return static_cast<int32_t>(mYaw) % 360 == 0;
}

void SpeedCylinder::OnContact(Ball* ball) {
  if (ball == nullptr) return;
  if (mBalls.Count() == 0) {
    if (Sound* sound = mBoard->mGameApp->GetSound(GameSound::SpeedCylinder)) {
      sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
    }
    mLaunchCounter = 0;
  }
  // A ball that keeps touching the drum is listed once, so it is whirled once per update, but its
  // steering block is renewed at each contact.
  if (mBalls.IndexOf(ball) < 0) mBalls.Add(ball);
  ball->mNoControlTimer = kNoSteer;
}

// Update dereferences the listed balls, so a deleted one must leave the list first. If this
// empties the list, the counter stops, and the next contact sets it back to 0.
void SpeedCylinder::ForgetBall(Ball* ball) { mBalls.Remove(ball); }

bool SpeedCylinder::Update() {
  if (mBalls.Count() > 0) {
    // From the idle 0.25 the top speed of 20 is reached after 79 updates, well before the launch;
    // winding down takes 198.
    mSpinSpeed = std::min(mSpinSpeed + kSpinUp, kTopSpin);
    ++mLaunchCounter;
  } else {
    mSpinSpeed = std::max(mSpinSpeed - kSpinDown, kIdleSpin);
  }
  mSpin -= mSpinSpeed;

  const bool alongZ = AlongZ();
  for (int i = 0; i < mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(mBalls.At(i));
    Matrix whirl;
    if (alongZ) {
      // The balls turn at twice the drum's speed, up to 40 degrees per update.
      whirl.RotateX(2.0f * mSpinSpeed);
    } else {
      whirl.RotateZ(2.0f * mSpinSpeed);
    }
    Matrix orientation;
    std::memcpy(orientation.mData, ball->mRoll.mOrientation, sizeof(orientation.mData));
    Matrix turned;
    MatrixMultiply(turned, orientation, whirl);
    std::memcpy(ball->mRoll.mOrientation, turned.mData, sizeof(turned.mData));
    ball->mOverSpeed = true;
    ball->mSpinning = true;
    ball->mPitch -= 2.0f * mSpinSpeed;
  }

  if (mLaunchCounter > kLaunchAfter) {
    // A launched ball's own update may report the drum again: it is still
    // listed then, so nothing joins; the list empties after the launch.
    std::vector<Ball*> launched;
    for (int i = 0; i < mBalls.Count(); ++i) launched.push_back(static_cast<Ball*>(mBalls.At(i)));
    for (Ball* ball : launched) {
      ball->mBody->mVelocity =
          alongZ ? Vec3(0.0f, 0.0f, kLaunchSpeed) : Vec3(-kLaunchSpeed, 0.0f, 0.0f);
      ball->mSpinning = false;
      ball->Update();
      ball->mTrailTimer = kTrailUpdates;
    }
    mBalls.Clear();
    if (Sound* sound = mBoard->mGameApp->GetSound(GameSound::Explode)) {
      sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
    }
    mLaunchCounter = 0;
  }

  ResetTransform();
  Matrix pose;
  // The spin must come before the yaw: it then turns about the drum's own axis, which is world X
  // at yaw 0 and world Z after a quarter turn, matching the whirl axes above.
  pose.RotateX(mSpin);
  pose.RotateY(mYaw);
  pose.Translate(mPosition.x, mPosition.y, mPosition.z);
  MultiplyTransform(pose);
  return true;
}
