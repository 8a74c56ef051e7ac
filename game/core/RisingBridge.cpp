/*
 * Runs a hinged bridge through a repeating cycle of up, falling, down and rising, one Step per
 * update. Place must come first to set the hinge and hand the mesh to the caller; the raw mBridge
 * pointer lets Step go on posing it afterwards. Balls are carried only in the rising state.
 */
#include "game/core/RisingBridge.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kFallStep = 3.0f;      // degrees per update
constexpr float kRiseStep = 0.5f;
constexpr int32_t kDownUpdates = 125;
constexpr int32_t kUpUpdates = 75;
constexpr float kClankEvery = 7.0f;    // degrees between ratchet clanks
constexpr float kBridgeVolume = 0.5f;

}  // namespace

// The collision is built from the mesh, so mMesh must stay declared before mCollision in the
// class.
RisingBridge::RisingBridge(Board* board, const char* worldName)
    : mBoard(board),
      mMesh(std::make_unique<MeshWorld>(board->mGameApp->mGraphics, worldName)),
      mCollision(std::make_unique<MeshCollision>(*mMesh)),
      mBridge(mMesh.get()) {}

RisingBridge::~RisingBridge() = default;

void RisingBridge::Place(const char* name, const Spot& spot, MeshWorld*& render,
                         MeshCollision*& collision) {
  // After the first placement mMesh is null, so a later spot leaves the hinge and both output
  // pointers untouched.
  if (mMesh == nullptr) return;
  mPivot = spot.mPosition;
  render = mMesh.release();
  if (std::strstr(name, "(NOCOLLIDE)") == nullptr) collision = mCollision.release();
}

void RisingBridge::Step() {
  switch (mState) {
    case kUp:
      if (--mCounter < 1) mState = kFalling;
      break;
    case kFalling:
      mAngle -= kFallStep;
      // From 45 degrees, 3 per update reaches 0 on the 15th step.
      if (mAngle <= 0.0f) {
        mAngle = 0.0f;
        mCounter = kDownUpdates;
        mState = kDown;
        PlayMachineSound(*mBoard, GameSound::BridgeSlam, mPivot, kBridgeVolume);
        mBoard->Shockwave(mPivot);
      }
      break;
    case kDown:
      if (--mCounter < 1) mState = kRising;
      break;
    case kRising: {
      mAngle += kRiseStep;
      // The exact comparison works because multiples of 0.5 have no rounding error in a float. It
      // is true at 7, 14, 21, 28, 35 and 42 degrees, six clanks per climb.
      if (std::fmod(mAngle, kClankEvery) == 0.0f) {
        PlayMachineSound(*mBoard, GameSound::GearClank, mPivot, kBridgeVolume);
      }
      if (mAngle >= kRaisedAngle) {
        mAngle = kRaisedAngle;
        mCounter = kUpUpdates;
        mState = kUp;
      }
      Matrix carry;
      // The same half degree and direction as the pose gains in this update, so a carried ball
      // keeps its place on the deck.
      carry.RotateZ(-kRiseStep);
      for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
        auto* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
        if (ball->mContactFlags[kOnBridge] == 0) continue;
        Vec3 offset;
        Vec3Subtract(offset, ball->mPosition, mPivot);
        Vec3RotateByMatrix(offset, carry);
        Vec3Add(ball->mPosition, mPivot, offset);
      }
      break;
    }
    default:
      break;
  }
  if (mBridge == nullptr) return;
  Matrix pose;
  pose.RotateZ(-mAngle);
  pose.Translate(mPivot.x, mPivot.y, mPivot.z);
  // The pose is absolute, built from the whole angle, so the previous transform has to be cleared
  // first.
  mBridge->ResetTransform();
  mBridge->MultiplyTransform(pose);
}
