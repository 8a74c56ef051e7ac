/*
 * Animates a glue blob whose height scale moves between 0.5 and 1.0, with the sign of mPulseSpeed
 * telling which way it is going. Each update first builds the pose and centre from the current
 * values and then advances the pulse, so a change shows one update later. At full height the pulse
 * reverses and a bubble joins the board's effects.
 */
#include "game/core/Gluebie.h"

#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/core/Board.h"
#include "game/core/TimedModel.h"

#include <memory>

namespace {

constexpr float kTurnSwelling = 0.09f;   // degrees per update while swelling
constexpr float kTurnShrinking = 0.45f;  // and while shrinking
constexpr float kSwellRate = 0.005f;     // times (1.75 - size)
constexpr float kShrinkRate = 0.0065f;
constexpr float kSizeFactor = 1.75f;
constexpr float kBubbleTurn = 15.0f;
constexpr float kBubbleDrop = 25.0f;

}  // namespace

Gluebie::Gluebie(Board* board, MeshWorld* source) : MeshWorld(source), mBoard(board) {
  Random& random = Random::Global();
  mAngle = static_cast<float>(random.Next(360));
  mDirection = random.Next(2) == 1 ? 1.0f : -1.0f;
  mHeightScale = static_cast<float>(random.Next(50) + 50) / 100.0f;
  mSize = static_cast<float>(random.Next(25) + 75) / 100.0f;
}

Gluebie::~Gluebie() = default;

bool Gluebie::Update() {
  // The blob squashes and stretches along axes that turn with its angle.
  const float across = 1.12f - mHeightScale / 4.0f;
  // The width runs against the height: 0.995 at height 0.5 and 0.87 at height 1.0. The lift
  // follows the scales, so it is not scaled with them.
  Matrix pose;
  pose.RotateY(-mAngle);
  pose.Scale(across, mHeightScale, across);
  pose.Scale(mSize);
  pose.Translate(0.0f, kLift, 0.0f);
  pose.RotateY(mAngle);
  pose.Translate(mPosition.x, mPosition.y, mPosition.z);
  // The model's origin carried through the pose gives the centre, 55 above mPosition whatever the
  // size.
  mCentre = Vec3();
  Vec3Transform(mCentre, pose);
  ResetTransform();
  MultiplyTransform(pose);
  // Leaving only here keeps the pose and centre up to date for a stuck blob while its pulse stands
  // still.
  if (mStuck) return true;
  mAngle += mDirection * (mPulseSpeed > 0.0f ? kTurnSwelling : kTurnShrinking);
  mHeightScale += mPulseSpeed;
  if (mHeightScale >= 1.0f) {
    mHeightScale = 1.0f;
    // Size 0.75 gives -0.0065 per update, about 77 updates down to half height; size 0.99 gives
    // about -0.0049 and needs about 102.
    mPulseSpeed = -(kSizeFactor - mSize) * kShrinkRate;
    Random& random = Random::Global();
    const float dx = static_cast<float>(random.Next(10, true));
    const float dz = static_cast<float>(random.Next(10, true));
    Matrix rise;
    rise.Translate(0.0f, mSize * kReachPerSize, 0.0f);
    rise.RotateY(mAngle - mDirection * kBubbleTurn);
    rise.Translate(mPosition.x + dx, mPosition.y, mPosition.z + dz);
    Vec3 bubble;
    Vec3Transform(bubble, rise);
    // A blob of size 0.75 starts its bubble 45 - 25 = 20 above its spot.
    bubble.y -= kBubbleDrop;
    if (mBoard != nullptr) {
      mBoard->mEffects.Add(
          std::make_unique<TimedModel>(mBoard->mGameApp, bubble.x, bubble.y, bubble.z).release());
    }
  }
  if (mHeightScale <= 0.5f) {
    mHeightScale = 0.5f;
    mPulseSpeed = (kSizeFactor - mSize) * kSwellRate;
  }
  return true;
}

void Gluebie::Draw(bool top, int mode) { MeshWorld::Draw(true, 1); }
