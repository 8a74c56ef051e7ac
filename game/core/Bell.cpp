/*
 * Swings the bell model about its X axis on a fading sine: Ring restarts the phase and amplitude,
 * Update advances both, and Draw turns them into an angle.
 */
#include "game/core/Bell.h"

#include "engine/graphics/Graphics.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Board.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kPhaseStep = 3.0f;   // degrees per update: a 120-update period
constexpr float kDecay = 0.01f;      // amplitude lost per update
constexpr float kSwing = 45.0f;      // degrees at full amplitude

}  // namespace

Bell::Bell(Board* board, float x, float y, float z)
    : MeshWorld(board->mGameApp->mGraphics), mBoard(board), mPosition(x, y, z) {
  Level()->mNoShadow = true;
  mMatrix = new Matrix;
  mOwnsMatrix = true;
  mMatrix->Translate(x, y, z);
}

Bell::~Bell() = default;

void Bell::Ring() {
  // The sine is 1 at 90 degrees, so the bell jumps straight to its full 45 degrees; one update
  // later it is at about 44.5.
  mPhase = 90.0f;
  mAmplitude = 1.0f;
}

bool Bell::Update() {
  mPhase += kPhaseStep;
  // The swing dies out about 100 updates after a ring, and the clamp then keeps the bell still.
  mAmplitude = std::max(mAmplitude - kDecay, 0.0f);
  return true;
}

float Bell::SwingAngle() const { return std::sin(mPhase * kPi / 180.0f) * mAmplitude * kSwing; }

void Bell::Draw(bool top, int mode) {
  Mesh* bell = mBoard->mGameApp->mBell;
  if (mGraphics == nullptr || bell == nullptr) return;
  Matrix pose;
  pose.RotateX(SwingAngle());
  pose.Translate(mPosition.x, mPosition.y, mPosition.z);
  bell->DrawGroupsAt(&pose, nullptr);
}
