/*
 * Drives a platform through a cycle of waiting, rising, waiting and lowering, and moves the balls
 * on it along. One timer serves all four states: it counts updates while waiting and unit steps
 * while moving. Movement changes mPosition and the balls at once, but the platform's own pose
 * follows at the start of the next update through mDirty.
 */
#include "game/core/Lifter.h"

#include "engine/audio/Sound.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kClankEvery = 40;  // units of rise between gear clanks
constexpr float kClankVolume = 0.25f;
constexpr float kSlamVolume = 0.25f;
constexpr size_t kNameLength = 6;    // "LIFTER"

}  // namespace

Lifter::Lifter(Board* board, const Vec3& position, MeshWorld* source, int32_t travel)
    : MeshWorld(source),
      mBoard(board),
      mPosition(position),
      mTravel(travel > 0 ? travel : kDefaultTravel) {
  // The pose is set first because the collision is built from this object.
  PlaceAt(position);
  mCollision = new MeshCollision(*this);
}

Lifter::~Lifter() = default;

int32_t Lifter::TravelOf(const char* name) {
  if (name == nullptr || std::strlen(name) < kNameLength) return kDefaultTravel;
  // Text that is not a number reads as 0, so it gives the default, as does a negative number.
  const int32_t travel = std::atoi(name + kNameLength);
  return travel > 0 ? travel : kDefaultTravel;
}

void Lifter::Step(float dy) {
  mPosition.y += dy;
  mDirty = true;
  for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
    const Vec3& p = ball->mPosition;
    // The platform's height is already the moved one here, while the ball's is still the old one.
    if (std::fabs(p.y - mPosition.y) <= kCarryHeight && std::fabs(p.x - mPosition.x) < kCarryHalfSize &&
        std::fabs(p.z - mPosition.z) < kCarryHalfSize) {
      ball->mPosition.y += dy;
    }
  }
}

bool Lifter::Update() {
  if (mDirty) {
    PlaceAt(mPosition);
    mDirty = false;
  }
  Sound* sound = nullptr;
  switch (mState) {
    case kBelow:
    case kAbove:
      if (--mTimer <= 0) {
        // The new state takes effect at the next update; no step is made in this one.
        mState = mState == kBelow ? kRising : kLowering;
        mTimer = mTravel;
      }
      break;
    case kRising:
      for (int step = 0; step < kRiseSteps; ++step) {
        // The timer holds the units left, so a travel of 150 clanks at 120, 80 and 40, that is
        // after 30, 70 and 110 units of rise.
        if (mTimer % kClankEvery == 0 && (sound = mBoard->mGameApp->GetSound(GameSound::GearClank))) {
          sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, kClankVolume);
        }
        Step(1.0f);
        // Stopping within the loop keeps the rise exact when the travel is no multiple of 3: 100
        // units take 33 full updates and one single step.
        if (--mTimer <= 0) {
          mState = kAbove;
          mTimer = kWaitAbove;
          break;
        }
      }
      break;
    case kLowering:
      for (int step = 0; step < kLowerSteps; ++step) {
        Step(-1.0f);
        // The way down uses the same number of unit steps as the way up, so the platform returns
        // to its starting height; 150 units take 25 updates instead of 50.
        if (--mTimer <= 0) {
          mState = kBelow;
          mTimer = kWaitBelow;
          if ((sound = mBoard->mGameApp->GetSound(GameSound::BridgeSlam))) {
            sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, kSlamVolume);
          }
          break;
        }
      }
      break;
    default:
      break;
  }
  return true;
}
