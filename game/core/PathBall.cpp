/*
 * Rolls as an ordinary ball and, while in play, is pushed toward a target that advances along the
 * path by its own count, so a ball held up is pushed straight at a point further on.
 */
#include "game/core/PathBall.h"

#include "engine/graphics/Graphics.h"
#include "engine/mesh/Path.h"
#include "game/app/GameApp.h"
#include "game/core/BadBall.h"

#include <cmath>

namespace {

constexpr float kSpeedLimit = 4.0f;

}  // namespace

PathBall::PathBall(Board* board, Path* path) : Ball(board), mPath(path) {
  mColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
  mGlowMaterial.mDiffuse = Color(0.0f, 0.0f, 1.0f, 1.0f);
  mGlowMaterial.mTranslucent = false;
}

PathBall::~PathBall() = default;

void PathBall::Update() {
  mSpeedLimit = kSpeedLimit;
  Ball::Update();
  if (!mInPlay || mPath == nullptr) return;
  mPathParameter += kParameterStep;
  const Vec3 target = mPath->PointAt(mPathParameter);
  const float dx = target.x - mPosition.x;
  const float dz = target.z - mPosition.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  // Dividing by the length keeps only the direction: an offset of (3, 4) pushes (0.414, 0.552),
  // however far the target. A zero length would divide by zero.
  if (length > 0.0f) Push(dx * kPushShare / length, 0.0f, dz * kPushShare / length, mPushStrength);
}

void PathBall::Draw(Graphics* graphics) {
  if (graphics == nullptr || mApp == nullptr) return;
  const Matrix previous = graphics->mWorld;
  graphics->SetWorldMatrix(nullptr);
  DrawSolidBall(*this, graphics, mApp->mFunBall);
  graphics->SetWorldMatrix(&previous);
}
