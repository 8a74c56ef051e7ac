/*
 * Swings a hatch open and shut by scaling one angle per update, and drops a new path ball into the
 * board's list when the swing reaches its top. Open only seeds the angle with 1 degree; Update
 * does the rest, with mReleased choosing between growing and shrinking. An angle of 0 stays 0
 * under either factor, which keeps an unopened or closed hatch still.
 */
#include "game/core/SkyTrapdoor.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"
#include "game/core/PathBall.h"

#include <memory>

namespace {

constexpr float kOpenGrowth = 1.5f;   // opening x this per update while opening
constexpr float kCloseShare = 0.95f;  // opening kept per update while closing
const Vec3 kBallVelocity(-3.0f, 10.0f, 0.0f);

}  // namespace

SkyTrapdoor::SkyTrapdoor(Board* board, float x, float y, float z, float spotYaw,
                         MeshWorld* templateWorld)
    : MeshWorld(templateWorld), mBoard(board), mPosition(x, y, z), mYaw(360.0f - spotYaw) {
  mCollision = new MeshCollision(*this);
}

SkyTrapdoor::~SkyTrapdoor() = default;

void SkyTrapdoor::Open() {
  if (mOpened) return;
  mOpened = true;
  mReleased = false;
  mAngle = 1.0f;
  PlayMachineSound(*mBoard, GameSound::Trapdoor, mPosition, 1.0f);
}

bool SkyTrapdoor::Update() {
  const float before = mAngle;
  if (mReleased) {
    mAngle *= kCloseShare;
    // Scaling alone would only creep towards 0, so the last degree snaps shut.
    if (mAngle < 1.0f) mAngle = 0.0f;
  } else {
    mAngle *= kOpenGrowth;
    // Eleven updates bring 1 degree to about 86.5; the twelfth would give 129.7, so it is clamped
    // to 120 and the ball comes out in that same update.
    if (mAngle > kOpenAngle) {
      mAngle = kOpenAngle;
      mReleased = true;
      ReleaseBall();
    }
  }
  if (mAngle != before) mDirty = true;
  if (mDirty) {
    Matrix pose;
    pose.RotateX(mAngle);
    pose.RotateY(mYaw);
    pose.Translate(mPosition.x, mPosition.y, mPosition.z);
    ResetTransform();
    MultiplyTransform(pose);
    mDirty = false;
  }
  return true;
}

// A world without the path gives a ball that only rolls; without the spot
// it comes out at the world's origin.
void SkyTrapdoor::ReleaseBall() {
  MeshWorld* world = mBoard->mWorld.get();
  if (world == nullptr) return;
  auto ball = std::make_unique<PathBall>(mBoard, world->FindPath("BallPath"));
  ball->Setup();
  ball->mPlayer = -1;
  ball->mPosition = world->FindSpot("FOLLOWBALLSPOT");
  ball->mLastFloor = ball->mPosition;
  ball->mRoll.SetPosition(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, false);
  ball->mRoll.SetPosition(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, true);
  ball->mBody->mVelocity = kBallVelocity;
  ball->mNoWorldTimer = kBallNoWorld;
  PlayMachineSound(*mBoard, GameSound::PopOut, ball->mPosition, 1.0f);
  // The board's list takes over the raw pointer here; until then the unique_ptr owns the ball.
  mBoard->mBalls.Add(ball.release());
}
