/*
 * Drops a floor panel at a speed that multiplies itself, where a speed of 0 means it stays still;
 * Start sets the speed and Update applies it.
 */
#include "game/core/FalloutPanel.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

namespace {

constexpr float kFallGrowth = 1.05f;  // per fall step

}  // namespace

FalloutPanel::FalloutPanel(Board* board, float x, float y, float z, MeshWorld* templateWorld)
    : MeshWorld(templateWorld), mBoard(board), mPosition(x, y, z) {
  mCollision = new MeshCollision(*this);
}

FalloutPanel::~FalloutPanel() = default;

void FalloutPanel::Start() {
  PlayMachineSound(*mBoard, GameSound::Crack, mPosition, 1.0f);
  mFallSpeed = 1.0f;
}

bool FalloutPanel::Update() {
  // From a speed of 1, the first update falls 1.05 and then 1.1025 units, and 1.1025 is the speed
  // kept for the next.
  const float step = mFallSpeed * kFallGrowth;
  mPosition.y -= step;
  mFallSpeed = step * kFallGrowth;
  mPosition.y -= mFallSpeed;
  if (mFallSpeed == 0.0f) return true;
  ResetTransform();
  Matrix pose;
  pose.Translate(mPosition.x, mPosition.y, mPosition.z);
  MultiplyTransform(pose);
  return mPosition.y >= kGoneBelow;
}
