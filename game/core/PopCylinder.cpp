/*
 * Runs a pillar through rising, standing and sinking, with mDepth as the one value that the states
 * change and the pose shows. Pop only sets the state, and Update does the rest; once down, the
 * pillar idles until the next Pop.
 */
#include "game/core/PopCylinder.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Board.h"

namespace {

constexpr float kRiseShare = 0.75f;  // depth kept per update while rising
constexpr float kSinkStep = 2.0f;    // units per update

}  // namespace

PopCylinder::PopCylinder(Board* board, float x, float y, float z, MeshWorld* templateWorld)
    : MeshWorld(templateWorld), mBoard(board), mPosition(x, y, z) {
  mCollision = new MeshCollision(*this);
}

PopCylinder::~PopCylinder() = default;

bool PopCylinder::Update() {
  // The pose shows the depth the last update left, so it lags one update.
  if (mDepth != mLastDepth) {
    Matrix pose;
    pose.Translate(mPosition.x, mPosition.y - mDepth, mPosition.z);
    ResetTransform();
    MultiplyTransform(pose);
    mLastDepth = mDepth;
  }
  switch (mState) {
    case kRising:
      // From 45 the fourteenth step gives 0.80, which snaps to 0 because multiplying alone would
      // only creep toward it. A pop while standing passes through here at depth 0 and so restarts
      // the timer.
      mDepth *= kRiseShare;
      if (mDepth < 1.0f) {
        mDepth = 0.0f;
        mState = kUp;
        const bool arena = mBoard != nullptr && mBoard->mGameApp != nullptr && mBoard->mGameApp->mArena;
        mTimer = arena ? kArenaUpUpdates : kUpUpdates;
      }
      break;
    case kUp:
      if (--mTimer <= 0) mState = kSinking;
      break;
    case kSinking:
      mDepth += kSinkStep;
      if (mDepth > kSunkDepth) {
        mDepth = kSunkDepth;
        mState = kDown;
      }
      break;
    default:
      break;
  }
  return true;
}
