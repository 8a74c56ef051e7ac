/*
 * Raises a tar bubble by shrinking its remaining depth, holds it at rest for a random wait, then
 * plays a pop and ends. The constructors differ only in how the point is chosen.
 */
#include "game/core/DroppingObject.h"

#include "engine/audio/Sound.h"
#include "engine/mesh/Mesh.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"

namespace {

constexpr float kRiseFactor = 0.95f;
constexpr float kRestHeight = 0.5f;  // below this the bubble is up
constexpr float kSinkBelowPoint = 15.0f;
constexpr float kScale = 0.35f;
constexpr float kPopVolume = 0.25f;

}  // namespace

DroppingObject::DroppingObject(GameApp* owner, const std::vector<Vec3>& points)
    : Effect(owner) {
  if (!points.empty()) {
    const int32_t index = Random::Global().Next(static_cast<int32_t>(points.size()));
    mPosition = points[static_cast<size_t>(index)];
  }
  mWait = static_cast<float>(25 + Random::Global().Next(25));
}

DroppingObject::DroppingObject(GameApp* owner, float x, float y, float z)
    : Effect(owner), mPosition(x, y, z), mWait(static_cast<float>(25 + Random::Global().Next(25))) {}

DroppingObject::~DroppingObject() = default;

bool DroppingObject::Update() {
  mHeight *= kRiseFactor;
  // The factor alone would never reach 0. From 25 units the cut-off comes on the 77th update,
  // which also takes the first 1 off the wait.
  if (mHeight < kRestHeight) mHeight = 0.0f;
  if (mHeight != 0.0f) return true;
  mWait -= 1.0f;
  if (mWait > 0.0f) return true;
  if (mOwner != nullptr) {
    const GameSound pop = Random::Global().Next(2) == 0 ? GameSound::Bubble1 : GameSound::Bubble2;
    if (Sound* sound = mOwner->GetSound(pop)) {
      sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, kPopVolume);
    }
  }
  return false;
}

void DroppingObject::Draw(Graphics* graphics) {
  if (mOwner == nullptr || mOwner->mTarBubble == nullptr) return;
  Matrix m;
  // Scaling comes before the translation, so it shrinks the mesh about its own origin and leaves
  // the offsets in world units.
  m.Scale(kScale);
  m.Translate(mPosition.x, mPosition.y - mHeight - kSinkBelowPoint, mPosition.z);
  mOwner->mTarBubble->DrawGroupsAt(&m, nullptr);
}
