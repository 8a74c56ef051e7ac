/*
 * Keeps a placed mesh world undrawn until mFound is set from outside, then lets it fade in. Update
 * advances mFade and Draw turns it into a tint.
 */
#include "game/core/SecretMarker.h"

#include "engine/graphics/Graphics.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"

namespace {

constexpr float kFadeStep = 0.05f;

}  // namespace

SecretMarker::SecretMarker(Board* board, const Vec3& position, MeshWorld* source)
    : MeshWorld(source), mBoard(board), mPosition(position) {
  PlaceAt(position);
  mCollision = new MeshCollision(*this);
}

SecretMarker::~SecretMarker() = default;

bool SecretMarker::Update() {
  if (mFound) mFade = mFade + kFadeStep > 1.0f ? 1.0f : mFade + kFadeStep;
  return true;
}

void SecretMarker::Draw(bool top, int mode) {
  if (!mFound || mGraphics == nullptr) return;
  const bool tinted = mFade < 1.0f;
  if (tinted) mGraphics->SetTint(1.0f, 1.0f, 1.0f, mFade);
  MeshWorld::Draw(top, mode);
  if (tinted) {
    // The tint is state of the shared graphics object, so it is put back to opaque before later
    // meshes are drawn.
    mGraphics->SetTint(1.0f, 1.0f, 1.0f, 1.0f);
    mGraphics->ClearTint();
  }
}
