/*
 * Times a drop's rest on the floor and its sinking, and reports its end by returning false from
 * Update.
 */
#include "game/core/TimedModel.h"

#include "engine/mesh/Mesh.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"

namespace {

constexpr float kSinkStep = 0.1f;
constexpr float kScale = 0.35f;

}  // namespace

TimedModel::TimedModel(GameApp* owner, float x, float y, float z)
    : Effect(owner),
      mPosition(x, y, z),
      mLife(static_cast<float>(200 + Random::Global().Next(100))),
      mSize(static_cast<float>(50 + Random::Global().Next(50)) / 100.0f) {}

TimedModel::~TimedModel() = default;

bool TimedModel::Update() {
  mLife -= 1.0f;
  // Lying ends below 0, not at 0: a life of 200 is still lying after 200 updates and first sinks
  // on the 201st.
  if (mLife >= 0.0f) return true;
  mSink += kSinkStep;
  return mSink <= mSize * 10.0f;
}

void TimedModel::Draw(Graphics* graphics) {
  if (mOwner == nullptr || mOwner->mTarBubble == nullptr) return;
  Matrix m;
  m.Scale(mSize * kScale);
  m.Translate(mPosition.x, mPosition.y - mSink, mPosition.z);
  mOwner->mTarBubble->DrawGroupsAt(&m, nullptr);
}
