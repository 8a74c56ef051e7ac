/*
 * Carries one ball at a time from an intake to an outlet. Update takes a ball when it has none,
 * then runs its state in the same call: sucking, rising in the tube, and release at the outlet.
 * Setup must come first, since Update does nothing without a board; ForgetBall drops the ball and
 * frees the tube for the next.
 */
#include "game/core/VacuumTube.h"

#include "engine/audio/Sound.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Geometry.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"

#include <cmath>

namespace {

constexpr float kHeldRise = 0.25f;  // per update while held in the suction
constexpr float kTubeRise = 6.0f;   // per update in the tube

}  // namespace

VacuumTube::~VacuumTube() {
  if (mBoard != nullptr) mBoard->RemoveBallHolder(this);
}

void VacuumTube::Setup(Board* board, const Vec3& intake, const Vec3& outlet, const Vec3& aim) {
  if (mBoard != nullptr) mBoard->RemoveBallHolder(this);
  mBoard = board;
  mIntake = intake;
  mOutlet = outlet;
  Vec3Subtract(mDirection, aim, outlet);
  Vec3Normalize(mDirection);
  mBall = nullptr;
  mState = kDone;
  if (mBoard != nullptr) mBoard->AddBallHolder(this);
}

void VacuumTube::ForgetBall(Ball* ball) {
  if (ball != mBall) return;
  mBall = nullptr;
  mState = kDone;
}

void VacuumTube::Update() {
  if (mBoard == nullptr) return;
  if (mBall == nullptr) {
    // Only the first ball of the list near the intake counts: when it is
    // too high or too low, no other ball is taken this update.
    Ball* near = nullptr;
    for (int i = 0; i < mBoard->mBalls.Count() && near == nullptr; ++i) {
      auto* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
      // Distance in the floor plane only, on coordinates cut to whole units; height is tested
      // apart below.
      const int32_t distance = FastDistance(
          static_cast<int32_t>(ball->mPosition.x), static_cast<int32_t>(ball->mPosition.z),
          static_cast<int32_t>(mIntake.x), static_cast<int32_t>(mIntake.z));
      if (distance < kReach) near = ball;
    }
    if (near == nullptr || std::fabs(near->mPosition.y - mIntake.y) > kHeightReach) return;
    mBall = near;
    if (Sound* sound = mBoard->mGameApp->GetSound(GameSound::VacOSux)) {
      sound->PlayAt(mIntake.x, mIntake.y, mIntake.z, 1.0f);
    }
    mBall->mNoControlTimer = 1000;
    mBall->mJitter = true;
    mState = kSucking;
    mCounter = kSuckUpdates;
  }
  Ball* ball = mBall;
  switch (mState) {
    case kSucking:
      // The counter runs down, so the ball is held and lifted once fewer than kHoldBelow updates
      // are left.
      if (mCounter < kHoldBelow) {
        ball->mHeld = true;
        ball->mPosition.y += kHeldRise;
      }
      if (--mCounter <= 0) {
        mState = kInTube;
        mCounter = kTubeUpdates;
        ball->mHeld = true;
        ball->mJitter = false;
      }
      break;
    case kInTube:
      // x and z are pinned on each update, so the ball rises straight above the intake whatever
      // its velocity.
      ball->mPosition.x = mIntake.x;
      ball->mPosition.z = mIntake.z;
      ball->mPosition.y += kTubeRise;
      if (--mCounter <= 0) {
        mState = kDone;
        ball->mNoControlTimer = 0;
        ball->mPosition = mOutlet;
        ball->mHeld = false;
        ball->mRadius = kOutletRadius;
        // Overwrites the velocity, so nothing from the suction carries over. mDirection is
        // normalized, which makes kOutletSpeed the ball's full speed; Setup therefore needs an aim
        // apart from the outlet.
        Vec3Scale(ball->mBody->mVelocity, mDirection, kOutletSpeed);
        mBall = nullptr;
      }
      break;
    default:
      break;
  }
}
