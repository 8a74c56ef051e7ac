/*
 * Moves a hovering glass after the first ball in mTargets, heats that ball while it is in focus
 * and bursts it when it is too hot. AddTarget and RemoveTarget change the list from outside, and
 * Update does the chase, burn and turn from whatever the list then holds. Smoke and dust are
 * handed to the board's effect list.
 */
#include "game/core/Magnifier.h"

#include "engine/graphics/Graphics.h"
#include "engine/mesh/Mesh.h"
#include "engine/util/Geometry.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/FadingParticle.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegrees = kPi / 180.0f;
constexpr float kBobHeight = 15.0f;
constexpr float kTiltX = 8.0f;     // degrees the glass leans
constexpr float kTiltZ = 12.0f;
constexpr float kBurstSpeed = 2.0f;
constexpr float kBurstStep = 15.0f;  // degrees between burst particles

// The ground distance of the fast estimate over the whole-number parts of
// the differences in x and z.
int32_t GroundDistance(const Vec3& a, const Vec3& b) {
  return FastDistance(static_cast<int32_t>(a.x - b.x), static_cast<int32_t>(a.z - b.z), 0, 0);
}

}  // namespace

// The board must not be null, as its app is read before the body runs, and it must outlive the
// glass, because the destructor calls it again.
Magnifier::Magnifier(Board* board, float x, float y, float z)
    : Effect(board->mGameApp), mBoard(board), mPosition(x, y, z) {
  board->AddBallHolder(this);
}

Magnifier::~Magnifier() { mBoard->RemoveBallHolder(this); }

void Magnifier::AddTarget(Ball* ball) {
  if (ball == nullptr) return;
  // Tested before the ball is added, while the list can still be empty. The turn adds to the
  // target yaw, so 90 becomes 270 or -90, which takes 360 updates to reach.
  if (mTargets.Count() == 0) mTargetYaw += Random::Global().Next(2) == 1 ? -180.0f : 180.0f;
  if (!IsTarget(ball)) mTargets.Add(ball);
}

void Magnifier::RemoveTarget(Ball* ball) { mTargets.Remove(ball); }

bool Magnifier::Update() {
  mBob += 1.0f;
  // Every flag is cleared first and Burn sets it again, so a ball that leaves the focus stops
  // burning without any further step.
  for (int i = 0; i < mBoard->mBalls.Count(); ++i) static_cast<Ball*>(mBoard->mBalls.At(i))->mBurning = false;
  if (mTargets.Count() > 0) {
    Ball& target = *static_cast<Ball*>(mTargets.At(0));
    Vec3 pull;
    Vec3Subtract(pull, target.mPosition, mPosition);
    Vec3SetLength(pull, kPull);
    Vec3Add(mVelocity, mVelocity, pull);
    // Height is dropped after the pull has its length, so a height difference weakens the level
    // pull: for a difference of (30, -40, 0) the pull is (0.57, -0.76, 0), and 0.57 remains.
    mVelocity.y = 0.0f;
    if (Vec3Length(mVelocity) > kTopSpeed) Vec3SetLength(mVelocity, kTopSpeed);
    Vec3Add(mPosition, mPosition, mVelocity);
    if (GroundDistance(mPosition, target.mPosition) < kFocus) Burn(target);
    // Burst takes the target off the list, so this stays the last use of it.
    if (target.mHeat > kBurstHeat) Burst(target);
  } else {
    Vec3Add(mPosition, mPosition, mVelocity);
    // From top speed the glass coasts about 120 units in all, the sum of 6, 5.7, 5.415 and so on.
    Vec3Scale(mVelocity, mVelocity, kCoast);
  }
  if (mYaw < mTargetYaw) mYaw = std::fmin(mYaw + kTurnStep, mTargetYaw);
  if (mYaw > mTargetYaw) mYaw = std::fmax(mYaw - kTurnStep, mTargetYaw);
  return true;
}

void Magnifier::Burn(Ball& ball) {
  ball.mBurning = true;
  ball.mHeat += kHeating;
  // The hotter the ball, the wider the smoke spreads; one puff in ten rises.
  Random& random = Random::Global();
  const int32_t spread = static_cast<int32_t>(ball.mHeat * 10.0f);
  auto smoke = std::make_unique<FadingParticle>(mOwner);
  smoke->mLook = ParticleLook::TintedFlame;
  const float dx = static_cast<float>(random.Next(spread, true));
  const float dz = static_cast<float>(random.Next(spread, true));
  smoke->mPosition = Vec3(ball.mPosition.x + dx, ball.mPosition.y, ball.mPosition.z + dz);
  // The division is between integers: 1 to 9 give 0 and only 10 gives a speed of 1.
  smoke->mVelocity = Vec3(0.0f, static_cast<float>((random.Next(10) + 1) / 10), 0.0f);
  const float shade = 1.0f - ball.mHeat;
  smoke->mColor = Color(shade, shade, shade, 1.0f);
  mBoard->mEffects.Add(smoke.release());
}

// The ball's position is still read after Shatter, for the dust.
void Magnifier::Burst(Ball& ball) {
  ball.Shatter();
  ball.mHeat = 0.0f;
  RemoveTarget(&ball);
  for (int k = 0; k < kBurstDust; ++k) {
    // The 24 particles at 15 degree steps close a full ring, so the two constants must change
    // together. Particle 6 is at 90 degrees and flies along +x.
    const float a = static_cast<float>(k) * kBurstStep * kDegrees;
    auto dust = std::make_unique<FadingParticle>(mOwner);
    dust->mLook = ParticleLook::BlackDust;
    dust->mPosition = ball.mPosition;
    dust->mVelocity = Vec3(std::sin(a), 0.0f, std::cos(a));
    Vec3SetLength(dust->mVelocity, kBurstSpeed);
    mBoard->mEffects.Add(dust.release());
  }
}

void Magnifier::Draw(Graphics* graphics) {
  if (mMesh == nullptr) return;
  Matrix pose;
  pose.RotateX(kTiltX);
  pose.RotateZ(kTiltZ);
  pose.RotateY(mYaw);
  // The bob exists only in the drawn pose, one cycle in 360 updates; mPosition stays level.
  pose.Translate(mPosition.x, mPosition.y + kBobHeight * std::sin(mBob * kDegrees), mPosition.z);
  mMesh->DrawGroupsAt(&pose, nullptr);
}
