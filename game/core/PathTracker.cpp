/*
 * Follows the nearest path point by small moves of one parameter, comparing squared distances in x
 * and z. After the first search a call shifts the parameter by at most 0.1 key, so a point that
 * outruns this leaves the tracker behind until it catches up or Restart is called.
 */
#include "game/core/PathTracker.h"

#include "engine/mesh/Path.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int32_t kFirstCallSteps = 100000;
constexpr float kCloseEnough = 5.0f;  // units: the first call may stop within this
// The order matters: index 0 means stay and 1 and 2 are the finest moves, which FindNearest tests
// by index.
constexpr float kOffsets[9] = {0.0f, -0.001f, 0.001f, -0.01f, 0.01f, -0.05f, 0.05f, -0.1f, 0.1f};

}  // namespace

void PathTracker::Restart() {
  mParameter = 0.0f;
  mFirstCall = true;
}

void PathTracker::FindNearest(float x, float y, float z) {
  if (mPath == nullptr || mPath->KeyCount() == 0) return;
  const int32_t steps = mFirstCall ? kFirstCallSteps : 1;
  const bool first = mFirstCall;
  mFirstCall = false;
  const float last = static_cast<float>(mPath->KeyCount() - 1);
  for (int32_t step = 0; step < steps; ++step) {
    const float t = mParameter;
    int32_t winner = 0;
    float winnerValue = t;
    float best = 0.0f;
    for (int32_t i = 0; i < 9; ++i) {
      float c = t + kOffsets[i];
      // At parameter 0 the negative offsets all clamp to 0 and only tie with the first candidate,
      // so they cannot win.
      if (c < 0.0f) c = 0.0f;
      if (c > last) c = last;
      const Vec3 p = mPath->PointAt(c);
      const float dx = x - p.x;
      const float dz = z - p.z;
      const float d = dx * dx + dz * dz;
      if (i == 0 || d < best) {
        best = d;
        winner = i;
        winnerValue = c;
      }
    }
    mParameter = winnerValue;
    // A step whose winner is t itself changes nothing, and neither would
    // every step after it: the search is over.
    if (winner == 0) return;
    if (winner == 1 || winner == 2) {
      if (!first) return;
      const Vec3 p = mPath->PointAt(t);
      const float dx = x - p.x;
      const float dz = z - p.z;
      // A point 5 or more units off in height never stops here; its search runs on until staying
      // put wins.
      if (std::sqrt(dx * dx + y * y + dz * dz) < kCloseEnough) return;
    }
  }
}

Vec3 PathTracker::GetPoint() const {
  if (mPath == nullptr || mPath->KeyCount() == 0) return Vec3();
  return mPath->PointAt(mParameter);
}
