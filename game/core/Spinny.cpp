/*
 * Turns a platform about its vertical axis and carries the balls touching it along. OnContact
 * keeps a contact record per ball; Update ages the records, poses the platform and moves the balls
 * still recorded by the same turn.
 */
#include "game/core/Spinny.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/BallContactRecord.h"
#include "game/core/Board.h"

namespace {

constexpr int32_t kStartAngleRange = 250;  // degrees

}  // namespace

Spinny::Spinny(Board* board, float x, float y, float z, MeshWorld* templateWorld)
    : MeshWorld(templateWorld), mBoard(board), mPosition(x, y, z) {
  mAngle = static_cast<float>(Random::Global().Next(kStartAngleRange));
  mCollision = new MeshCollision(*this);
  if (board->mGameApp->mArena) {
    mSpeed = 0.0f;
    mAccelerationSign = 1.0f;
  }
  mBoard->AddBallHolder(this);
}

Spinny::~Spinny() {
  mBoard->RemoveBallHolder(this);
  DeleteContactRecords(mRecords);
}

void Spinny::OnContact(Ball* ball) {
  if (ball != nullptr) TouchContactRecord(mRecords, ball);
}

bool Spinny::Update() {
  const float turn = mSpeed;
  mSpeed += mAccelerationSign * kArenaAcceleration;
  // The sign flips only after the speed has passed a limit, so the speed swings back and forth
  // between the two directions.
  if (mSpeed > kArenaSwing) mAccelerationSign = -1.0f;
  if (mSpeed < -kArenaSwing) mAccelerationSign = 1.0f;
  AgeContactRecords(mRecords);

  mAngle += turn;
  ResetTransform();
  Matrix pose;
  pose.RotateY(mAngle);
  pose.Translate(mPosition.x, mPosition.y, mPosition.z);
  MultiplyTransform(pose);

  Matrix carry;
  // Balls get only this update's turn, not the whole mAngle. With a turn of 2 degrees, a ball 100
  // units from the axis moves about 3.5 units.
  carry.RotateY(turn);
  for (int i = 0; i < mRecords.Count(); ++i) {
    Ball* ball = static_cast<BallContactRecord*>(mRecords.At(i))->mBall;
    Vec3 offset(ball->mPosition.x - mPosition.x, ball->mPosition.y - mPosition.y,
                ball->mPosition.z - mPosition.z);
    Vec3RotateByMatrix(offset, carry);
    ball->mPosition = Vec3(mPosition.x + offset.x, mPosition.y + offset.y, mPosition.z + offset.z);
    // The velocity turns too, so a rolling ball keeps its heading relative to the platform.
    Vec3RotateByMatrix(ball->mBody->mVelocity, carry);
  }
  return true;
}

// Update uses each record's ball without a null check, so a ball's records must go before it is
// deleted.
void Spinny::ForgetBall(Ball* ball) { ForgetContactRecords(mRecords, ball); }
