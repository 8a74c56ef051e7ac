/*
 * Turns ball contacts into bounces and fading lights. Collect ties the numbered mesh groups to
 * slots, and mGroups and mGlow share an index one below the bumper number. Contact sets a slot to
 * full, Update fades it, and Draw shows the slots that are not yet dark, so Collect has to run
 * before Draw has groups to show.
 */
#include "game/core/BumperLights.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Format.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kPrefix = "N:BUMPER";
// Must match the length of kPrefix, because Contact reads the bumper number from this offset.
constexpr size_t kPrefixLength = 8;
constexpr float kFade = 0.05f;

}  // namespace

BumperLights::BumperLights(int32_t count, float multiplier, float lowest, float highest)
    : mMultiplier(multiplier), mLowest(lowest), mHighest(highest) {
  for (int32_t i = 0; i < count; ++i) {
    mGroups.push_back(std::make_unique<PointerList>());
    mGlow.push_back(0.0f);
  }
}

BumperLights::~BumperLights() = default;

void BumperLights::Collect(MeshWorld& world) {
  for (int32_t k = 0; k < Count(); ++k) {
    mGroups[static_cast<size_t>(k)]->Clear();
    world.FindGroups(Format("N:BUMPER%d", k + 1), mGroups[static_cast<size_t>(k)].get());
    mGlow[static_cast<size_t>(k)] = 0.0f;
  }
}

// A ball that drops straight onto a bumper has no horizontal direction to
// be sped up in: it keeps its zero horizontal speed.
bool BumperLights::Contact(GameApp* app, Ball& ball, const char* groupName) {
  if (!HasPrefix(groupName, kPrefix)) return false;
  if (app != nullptr && app->mSound != nullptr) {
    if (Sound* bumper = app->GetSound(GameSound::Bumper)) {
      bumper->Play(app->mSound->VolumeAt(ball.mPosition.x, ball.mPosition.y, ball.mPosition.z));
    }
  }
  // The vertical speed is discarded, so the ball leaves level. With a multiplier of 2 and limits
  // of 5 and 20, a speed of 1 becomes 2 and is raised to 5, while 15 becomes 30 and is cut to 20.
  Vec3 v(ball.mBody->mVelocity.x * mMultiplier, 0.0f, ball.mBody->mVelocity.z * mMultiplier);
  const float length = Vec3Length(v);
  if (length < mLowest) Vec3SetLength(v, mLowest);
  if (length > mHighest) Vec3SetLength(v, mHighest);
  ball.mBody->mVelocity = v;
  // "N:BUMPER3" lights slot 2. A name with no digits gives 0, so it still bounces the ball but
  // lights nothing.
  const int32_t number = std::atoi(groupName + kPrefixLength);
  if (number >= 1 && number <= Count()) mGlow[static_cast<size_t>(number - 1)] = 1.0f;
  return true;
}

void BumperLights::Update() {
  for (float& glow : mGlow) glow = std::max(glow - kFade, 0.0f);
}

float BumperLights::Glow(int32_t bumper) const {
  if (bumper < 1 || bumper > Count()) return 0.0f;
  return mGlow[static_cast<size_t>(bumper - 1)];
}

void BumperLights::Draw(Graphics* graphics, MeshWorld& world) {
  if (graphics == nullptr) return;
  graphics->ShiftClipPlanesOut();
  for (int32_t k = 0; k < Count(); ++k) {
    const float glow = mGlow[static_cast<size_t>(k)];
    // The exact comparison works because Update clamps a faded light to exactly 0.
    if (glow == 0.0f) continue;
    Material light;
    light.mDiffuse = Color(1.0f, 1.0f, 1.0f, glow);
    light.mAmbient = Color(1.0f, 1.0f, 1.0f, glow);
    light.mSpecular = Color(0.0f, 0.0f, 0.0f, 0.0f);
    light.mEmissive = Color(1.0f, 1.0f, 1.0f, 1.0f);
    light.mTranslucent = glow != 1.0f;
    graphics->SetOverrideMaterial(&light);
    world.DrawCollected(mGroups[static_cast<size_t>(k)].get());
    // The override was given the address of a local material, so it is cleared before that
    // material goes out of scope.
    graphics->SetOverrideMaterial(nullptr);
  }
  graphics->ShiftClipPlanesIn();
}
