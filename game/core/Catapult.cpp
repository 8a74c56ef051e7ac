#include "game/core/Catapult.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "engine/util/PointerList.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

namespace {

constexpr float kSwingSeed = -0.25f;      // degrees, the arm's first move from rest
constexpr float kSwingGrowth = 1.5f;
constexpr float kCarryShare = 1.25f;      // the ball turns this much more than the arm
constexpr float kReturnStep = 1.0f;       // degrees per update
constexpr int32_t kClearArmUpdates = 10;  // the thrown ball passes through the level this long
constexpr int32_t kCupNoControl = 1000;   // a ball in the cup does not steer

}  // namespace

Catapult::Catapult(Board* board, MeshWorld* source) : MeshWorld(source), mBoard(board) {
  mCollision = new MeshCollision(*this);
  if (mBoard != nullptr) mBoard->AddBallHolder(this);
}

Catapult::~Catapult() {
  if (mBoard != nullptr) mBoard->RemoveBallHolder(this);
}

void Catapult::Load(Ball* ball) {
  if (mBall != nullptr && mBall != ball) mBall->mNoControlTimer = 0;
  mBall = ball;
  mLoaded = true;
  mDelay = kCupDelay;
}

void Catapult::CatchInCup(Board& board, const PointerList& catapults, Ball& ball,
                          const GroupContact& contact) {
  if (ball.mNoControlTimer >= 1) return;
  ball.mNoControlTimer = kCupNoControl;
  for (int i = 0; i < catapults.Count(); ++i) {
    auto* catapult = static_cast<Catapult*>(catapults.At(i));
    if (ContactTouches(contact, catapult->mCollision)) catapult->Load(&ball);
  }
  PlayMachineSound(board, GameSound::DropInShort, 1.0f);
}

void Catapult::ForgetBall(Ball* ball) {
  if (mBall == ball) mBall = nullptr;
}

bool Catapult::Update() {
  if (mLoaded) {
    if (mDelay >= 1) {
      --mDelay;
    } else {
      if (mArm == 0.0f) {
        if (mBoard != nullptr) PlayMachineSound(*mBoard, GameSound::Catapult, mPosition, 1.0f);
        mArm = kSwingSeed;
      }
      mArm *= kSwingGrowth;
      if (mArm <= kThrowArm) mArm = kThrowArm;
      if (mBall != nullptr) {
        Matrix turn;
        turn.RotateX((mArm - mLastArm) * kCarryShare);
        Vec3 offset;
        Vec3Subtract(offset, mBall->mPosition, mPosition);
        Vec3RotateByMatrix(offset, turn);
        Vec3Add(mBall->mPosition, mPosition, offset);
      }
      // A cup whose ball the board has deleted meanwhile swings empty and
      // comes back as after a throw, rather than stand up for good.
      if (mArm == kThrowArm) {
        if (mBall != nullptr) {
          Vec3 velocity = mStrongThrow ? Vec3(0.0f, 2.0f, -1.0f) : Vec3(0.0f, 1.0f, -1.0f);
          Vec3SetLength(velocity, mStrongThrow ? kStrongThrowSpeed : mThrowSpeed);
          mBall->mNoControlTimer = 0;
          mBall->mNoWorldTimer = kClearArmUpdates;
          mBall->mBody->mVelocity = velocity;
          mBall = nullptr;
        }
        mLoaded = false;
        mReturning = true;
        mReturnWait = kReturnWait;
      }
    }
  }
  if (mReturning) {
    if (--mReturnWait <= 0) {
      mReturnWait = 0;
      mArm += kReturnStep;
      if (mArm >= 0.0f) {
        mArm = 0.0f;
        mReturning = false;
      }
    }
  }
  if (mArm != mLastArm) {
    Matrix pose;
    pose.RotateX(mArm);
    pose.Translate(mPosition.x, mPosition.y, mPosition.z);
    ResetTransform();
    MultiplyTransform(pose);
    mLastArm = mArm;
  }
  return true;
}
