/*
 * Moves a block along a path until a ball comes near, then drops it to its floor and keeps it
 * there. Update picks Walk or Land from mStopped, rebuilds the block's and the shadow's poses from
 * the result, and then looks for balls, so a stop found in one update takes effect in the next.
 * Nothing here clears mStopped or mLanded, so the change is one way. Draw uses the poses and speed
 * that the last Update left behind.
 */
#include "game/core/Blockdawg.h"

#include "engine/graphics/Graphics.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/Path.h"
#include "engine/util/Geometry.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/FadingParticle.h"
#include "game/core/MachineFrame.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegrees = kPi / 180.0f;
constexpr float kSpeedSteps = 40.0f;      // speed = Random(10) / 40 + 0.03 keys per update
constexpr float kLeastSpeed = 0.03f;
constexpr float kLongShadow = 1.75f;
constexpr float kShadowLift = 3.0f;
constexpr float kShadowClipShift = 0.11f;
constexpr float kStepVolume = 0.25f;
constexpr float kDustRadius = 50.0f;
constexpr float kDustLift = 25.0f;
constexpr float kFootSide = 15.0f;
constexpr float kLongFootBack = 30.0f;
constexpr float kFootLift = 22.0f;

int32_t Whole(float v) { return static_cast<int32_t>(v); }

float SignedRandom(int32_t n) { return static_cast<float>(Random::Global().Next(n, true)); }
float PlainRandom(int32_t n) { return static_cast<float>(Random::Global().Next(n)); }

}  // namespace

Blockdawg::Blockdawg(Board* board, float x, float y, float z, MeshWorld* templateWorld,
                     Path* path)
    : MeshWorld(templateWorld), mBoard(board), mPosition(x, y, z), mPath(path) {
  mCollision = new MeshCollision(*this);
  // A path of two keys (or none) has no point to start past the first.
  const int32_t keys = path != nullptr ? path->KeyCount() : 0;
  // The draw is a whole number, so the block starts exactly on a key. With 5 keys it is one of 0,
  // 1 or 2.
  if (keys > 2) mParameter = static_cast<float>(Random::Global().Next(keys - 2));
  Matrix pose;
  pose.Translate(x, y, z);
  ResetTransform();
  MultiplyTransform(pose);
}

Blockdawg::~Blockdawg() = default;

void Blockdawg::Land() {
  // Update calls this every time once the block is stopped. From 25 the height goes 12.5, 6.25,
  // 3.125, 1.5625 and then 0.78, which counts as down, so the slam comes on the fifth call.
  mHeight *= 0.5f;
  if (mHeight > 1.0f) return;
  mHeight = 0.0f;
  // Later calls end here, which keeps the smash sound and the dust to a single time.
  if (mLanded) return;
  mLanded = true;
  PlayMachineSound(*mBoard, GameSound::DawgSmash, mPosition, 1.0f);
  for (int32_t i = 0; i < kDustCount; ++i) {
    // Eighteen steps of 20 degrees make one full circle. A change of kDustCount needs a matching
    // change of the 20.
    const float a = static_cast<float>(i * 20) * kDegrees;
    auto* dust = new FadingParticle(mBoard->mGameApp);
    dust->mLook = ParticleLook::Star;
    dust->mPosition = Vec3(mPosition.x + kDustRadius * std::sin(a), mPosition.y + kDustLift,
                           mPosition.z + kDustRadius * std::cos(a));
    // The divisor runs from 20 to 39, so each star drifts outwards at between about 0.26 and 0.5
    // units per update.
    const float slow = PlainRandom(20) + 20.0f;
    dust->mVelocity = Vec3(10.0f * std::sin(a) / slow, 0.0f, 10.0f * std::cos(a) / slow);
    mBoard->mEffects.Add(dust);
  }
}

// A path without two keys has nowhere to go: the block stands.
void Blockdawg::Walk() {
  if (mPath == nullptr || mPath->KeyCount() < 2) return;
  const float last = static_cast<float>(mPath->KeyCount() - 1);
  mParameter += mSpeedFactor * mSpeed;
  // The remainder is kept so that the pace stays even over the seam: with 5 keys, 3.95 + 0.1
  // becomes 0.05. The path has to end where it begins, or the block jumps here.
  if (mParameter >= last) mParameter -= last;
  const float px = mPath->mXSpline.Evaluate(mParameter);
  const float pz = mPath->mZSpline.Evaluate(mParameter);
  Vec3 d(px - mPosition.x, 0.0f, pz - mPosition.z);
  // When the spline point has not moved, the old direction stays, as a zero vector has none to
  // give.
  if (Vec3Length(d) > 0.0f) {
    Vec3Normalize(d);
    mDirection = d;
  }
  mPosition.x = px;
  mPosition.z = pz;
}

bool Blockdawg::Update() {
  mSpeed = PlainRandom(10) / kSpeedSteps + kLeastSpeed;
  if (mStopped) {
    Land();
  } else {
    Walk();
  }

  Matrix pose;
  // The turns come before the translations, so the block sways about its own origin and not about
  // the world's.
  pose.LookAlong(mDirection.x, mDirection.y, mDirection.z);
  if (!mStopped) pose.RotateZ(SignedRandom(3));
  pose.Translate(mPosition.x, mPosition.y, mPosition.z);
  pose.Translate(0.0f, mHeight + (mStopped ? 0.0f : SignedRandom(3)), 0.0f);
  ResetTransform();
  MultiplyTransform(pose);

  mShadowPose.Identity();
  if (mLong) mShadowPose.Scale(1.0f, 1.0f, kLongShadow);
  mShadowPose.LookAlong(mDirection.x, mDirection.y, mDirection.z);
  mShadowPose.Translate(0.0f, kShadowLift, 0.0f);
  mShadowPose.Translate(mPosition.x, mPosition.y, mPosition.z);

  // The ground distance ignores heights, so a ball on a floor above or
  // below the block's path stops it too.
  int32_t nearest = 1000000;
  // The starting value is far above kStopReach, so an empty ball list stops nothing.
  for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
    const Ball* ball = static_cast<const Ball*>(mBoard->mBalls.At(i));
    const int32_t d = FastDistance(Whole(ball->mPosition.x), Whole(ball->mPosition.z),
                                   Whole(mPosition.x), Whole(mPosition.z));
    if (d < nearest) nearest = d;
  }
  if (nearest <= kStopReach) mStopped = true;

  // The timer starts at 0, so the first update already makes a step sound. Setting it to 15 then
  // gives one sound in 16 updates.
  if (--mStepTimer < 0 && !mStopped) {
    mStepTimer = kStepEvery - 1;
    const GameSound step = mStepToggle ? GameSound::DawgStep2 : GameSound::DawgStep1;
    mStepToggle = !mStepToggle;
    PlayMachineSound(*mBoard, step, kStepVolume * MachineVolumeAt(*mBoard, mPosition));
  }
  return true;
}

void Blockdawg::DrawFoot(float side, float along) {
  GameApp* app = mBoard->mGameApp;
  Mesh* shoe = Random::Global().Next(2) == 1 ? app->mDawgShoe2 : app->mDawgShoe;
  // The wobble grows with the pace: a draw of 0 gives 0.03 * 40 = 1.2, cut to 1, and a draw of 9
  // gives 10.2, cut to 10. The reach is thus at least 1.
  const int32_t reach = Whole(mSpeed * kSpeedSteps);
  Matrix pose;
  pose.Translate(side, 0.0f, SignedRandom(reach) + along);
  pose.RotateY(SignedRandom(30));
  pose.RotateX(SignedRandom(45));
  pose.LookAlong(mDirection.x, mDirection.y, mDirection.z);
  pose.Translate(0.0f, kFootLift, 0.0f);
  const float x = mPosition.x + SignedRandom(reach);
  const float y = mPosition.y + PlainRandom(reach);
  const float z = mPosition.z + SignedRandom(reach);
  pose.Translate(x, y, z);
  if (shoe != nullptr) shoe->DrawGroupsAt(&pose, nullptr);
}

void Blockdawg::Draw(bool top, int mode) {
  MeshWorld::Draw(top, mode);
  if (mGraphics == nullptr) return;
  if (!mStopped) {
    const float along = mLong ? kLongFootBack : 0.0f;
    DrawFoot(kFootSide, along);
    DrawFoot(-kFootSide, along);
    if (mLong) {
      DrawFoot(kFootSide, -kLongFootBack);
      DrawFoot(-kFootSide, -kLongFootBack);
    }
  }
  Mesh* shadow = mBoard->mGameApp->mDawgShadow;
  if (shadow == nullptr) return;
  // The exact clip distances come back afterwards (adding and taking off
  // 0.11 in float could drift).
  const float nearDistance = mGraphics->mNear;
  const float farDistance = mGraphics->mFar;
  // With both planes pushed out a little, the shadow gets slightly smaller depth values than a
  // floor at the same distance, which keeps the two from flickering through each other.
  mGraphics->SetProjection(nearDistance + kShadowClipShift, farDistance + kShadowClipShift);
  shadow->DrawGroupsAt(&mShadowPose, nullptr);
  mGraphics->SetProjection(nearDistance, farDistance);
}
