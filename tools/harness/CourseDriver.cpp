#include "tools/harness/CourseDriver.h"

#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Path.h"
#include "engine/physics/PhysicsBody.h"
#include "game/boards/IntermediateRaceBoard.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"

#include <cmath>

namespace harness {

Vec3 PointAhead(const Path& path, float x, float z, float ahead) {
  const std::vector<float>& xs = path.mXKeys;
  const std::vector<float>& zs = path.mZKeys;
  if (xs.empty() || xs.size() != zs.size()) return Vec3();
  if (xs.size() == 1) return Vec3(xs[0], 0.0f, zs[0]);
  size_t best = 0;
  float bestT = 0.0f;
  float bestDistance = INFINITY;
  for (size_t k = 0; k + 1 < xs.size(); ++k) {
    const float ax = xs[k], az = zs[k], bx = xs[k + 1] - ax, bz = zs[k + 1] - az;
    const float length2 = bx * bx + bz * bz;
    float t = length2 > 0.0f ? ((x - ax) * bx + (z - az) * bz) / length2 : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    const float d = std::hypot(ax + bx * t - x, az + bz * t - z);
    if (d < bestDistance) {
      bestDistance = d;
      best = k;
      bestT = t;
    }
  }
  float fx = xs[best] + (xs[best + 1] - xs[best]) * bestT;
  float fz = zs[best] + (zs[best + 1] - zs[best]) * bestT;
  for (size_t k = best; k + 1 < xs.size(); ++k) {
    const float segment = std::hypot(xs[k + 1] - fx, zs[k + 1] - fz);
    if (segment >= ahead) {
      return Vec3(fx + (xs[k + 1] - fx) * ahead / segment, 0.0f,
                  fz + (zs[k + 1] - fz) * ahead / segment);
    }
    ahead -= segment;
    fx = xs[k + 1];
    fz = zs[k + 1];
  }
  return Vec3(fx, 0.0f, fz);
}

Vec3 CourseDirection(const Path& path, const Vec3& from) {
  const Vec3 target = PointAhead(path, from.x, from.z, kDriverLookAhead);
  const float dx = target.x - from.x;
  const float dz = target.z - from.z;
  const float length = std::hypot(dx, dz);
  if (length == 0.0f) return Vec3();
  return Vec3(dx / length, 0.0f, dz / length);
}

namespace {

constexpr float kBridgeApproach = 900.0f;  // how far before the bridge's gap the driver looks
constexpr float kBridgeWait = 150.0f;      // where it waits, before the gap
constexpr int32_t kBridgeCrossing = 95;    // updates of the bridge's down time it needs to cross
constexpr float kBrakeGain = 0.02f;        // wanted speed per unit of distance to the wait point
constexpr float kStandStill = 0.05f;       // below this the ball is left alone

// The Intermediate bridge reaches from its hinge along -x: a ball coming
// along +x waits before the gap unless the bridge is falling, or down with
// time enough left to cross.
bool BridgeWait(const IntermediateRaceBoard& board, const Ball& ball, Vec3& wait) {
  if (board.mBridge == nullptr || board.mBridgeMesh != nullptr || board.mBridge->mData == nullptr) {
    return false;
  }
  const Vec3& pivot = board.mBridgePivot;
  const float nearEdge = pivot.x + board.mBridge->mData->mBox.mMin.x;
  const Vec3& p = ball.mPosition;
  if (p.x > nearEdge - 5.0f || nearEdge - p.x > kBridgeApproach ||
      std::fabs(p.z - pivot.z) > 400.0f) {
    return false;
  }
  const bool open = board.mBridgeState == IntermediateRaceBoard::kFalling ||
                    (board.mBridgeState == IntermediateRaceBoard::kDown &&
                     board.mBridgeCounter >= kBridgeCrossing);
  if (open) return false;
  wait = Vec3(nearEdge - kBridgeWait, p.y, pivot.z);
  return true;
}

}  // namespace

bool WaitPoint(const Board& board, const Ball& ball, Vec3& wait) {
  if (const auto* intermediate = dynamic_cast<const IntermediateRaceBoard*>(&board)) {
    return BridgeWait(*intermediate, ball, wait);
  }
  return false;
}

Vec3 DriveDirection(const Board& board, const Ball& ball) {
  Vec3 wait;
  if (WaitPoint(board, ball, wait)) {
    // The speed wanted falls with the distance left; the push makes up the
    // difference to the speed the ball has.
    const Vec3& v = ball.mBody->mVelocity;
    const float x = (wait.x - ball.mPosition.x) * kBrakeGain - v.x;
    const float z = (wait.z - ball.mPosition.z) * kBrakeGain - v.z;
    const float length = std::hypot(x, z);
    if (length < kStandStill) return Vec3();
    return Vec3(x / length, 0.0f, z / length);
  }
  if (board.mCameraLocus == nullptr) return Vec3();
  return CourseDirection(*board.mCameraLocus, ball.mPosition);
}

void StickFor(const Vec3& direction, float cameraYawDegrees, int32_t& x, int32_t& y) {
  // The eye sits along (sin yaw, cos yaw) from its target: the view runs
  // along f = (-sin yaw, -cos yaw) over the ground, and the screen's right
  // is up x f = (-cos yaw, sin yaw).
  const float yaw = cameraYawDegrees * 3.14159265f / 180.0f;
  const float s = std::sin(yaw);
  const float c = std::cos(yaw);
  const float right = direction.x * -c + direction.z * s;
  const float forward = direction.x * -s + direction.z * -c;
  x = static_cast<int32_t>(std::lround(right * 1000.0f));
  y = static_cast<int32_t>(std::lround(-forward * 1000.0f));
}

}  // namespace harness
