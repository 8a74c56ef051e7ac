#include "tools/harness/CourseDriver.h"

#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Path.h"
#include "engine/physics/PhysicsBody.h"
#include "game/boards/IntermediateRaceBoard.h"
#include "game/boards/MasterRaceBoard.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/Lifter.h"
#include "game/core/RisingBridge.h"
#include "game/core/SpeedCylinder.h"

#include <algorithm>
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
constexpr float kLifterWatch = 260.0f;     // a lifter this near (to its centre) is waited for
constexpr float kDriverSpeed = 4.0f;       // units per update the ball covers on its way to it
constexpr float kBoardingMargin = 8.0f;    // updates of the lifter's wait left when it boards
constexpr float kDrumWatch = 400.0f;       // a drum this near is rolled into
constexpr float kDrumDepth = 60.0f;        // from the drum's centre to just before its end disc
constexpr float kRollingSpeed = 6.0f;      // a ball faster than this was launched
constexpr float kPi = 3.14159265f;

// The rising bridge reaches from its hinge along -x: a ball coming along +x
// waits before the gap unless the bridge is falling, or down with time
// enough left to cross.
bool BridgeWait(const RisingBridge& bridge, const Ball& ball, Vec3& wait) {
  if (bridge.mBridge == nullptr || bridge.mMesh != nullptr || bridge.mBridge->mData == nullptr) {
    return false;
  }
  const Vec3& pivot = bridge.mPivot;
  const float nearEdge = pivot.x + bridge.mBridge->mData->mBox.mMin.x;
  const Vec3& p = ball.mPosition;
  if (p.x > nearEdge - 5.0f || nearEdge - p.x > kBridgeApproach ||
      std::fabs(p.z - pivot.z) > 400.0f) {
    return false;
  }
  const bool open = bridge.mState == RisingBridge::kFalling ||
                    (bridge.mState == RisingBridge::kDown && bridge.mCounter >= kBridgeCrossing);
  if (open) return false;
  wait = Vec3(nearEdge - kBridgeWait, p.y, pivot.z);
  return true;
}

// Whether the ball must wait for the lifter: it is on the lifter's lower
// level, off the platform, near, and the platform will not be down long
// enough for the ball to get onto it (a platform coming down on a ball
// under it takes it down through the floor).
bool LifterWait(const Lifter& lifter, const Ball& ball) {
  const Vec3& p = ball.mPosition;
  const Vec3& l = lifter.mPosition;
  const float dx = p.x - l.x;
  const float dz = p.z - l.z;
  const float distance = std::hypot(dx, dz);
  if (distance > kLifterWatch) return false;
  float raised = 0.0f;  // how far the platform is above its lowest place
  switch (lifter.mState) {
    case Lifter::kRising: raised = static_cast<float>(lifter.mTravel - lifter.mTimer); break;
    case Lifter::kAbove: raised = static_cast<float>(lifter.mTravel); break;
    case Lifter::kLowering: raised = static_cast<float>(lifter.mTimer); break;
    default: break;
  }
  const float bottom = l.y - raised;
  if (p.y > bottom + ball.mRadius + 30.0f) return false;  // above: on the upper level
  const bool onPlatform = std::fabs(dx) < Lifter::kCarryHalfSize &&
                          std::fabs(dz) < Lifter::kCarryHalfSize &&
                          std::fabs(p.y - l.y) <= Lifter::kCarryHeight;
  if (onPlatform) return false;
  const float toPlatform = std::max(distance - Lifter::kCarryHalfSize, 0.0f);
  const bool boards = lifter.mState == Lifter::kBelow &&
                      static_cast<float>(lifter.mTimer) > toPlatform / kDriverSpeed + kBoardingMargin;
  return !boards;
}

// The ground direction into the drum's end, or zero when the ball is not
// one to roll in: held already, launched, far, or past the drum's mouth.
Vec3 IntoDrum(const SpeedCylinder& drum, const Ball& ball) {
  if (drum.mBalls.IndexOf(const_cast<Ball*>(&ball)) >= 0) return Vec3();
  const Vec3& v = ball.mBody->mVelocity;
  if (std::hypot(v.x, v.z) > kRollingSpeed) return Vec3();
  // The drum's axis: its local +x (toward the end disc) turned by its yaw.
  const float yaw = drum.mYaw * kPi / 180.0f;
  const float ax = std::cos(yaw), az = -std::sin(yaw);
  const float dx = ball.mPosition.x - drum.mPosition.x;
  const float dz = ball.mPosition.z - drum.mPosition.z;
  if (std::hypot(dx, dz) > kDrumWatch || dx * ax + dz * az > kDrumDepth) return Vec3();
  const float tx = drum.mPosition.x + ax * kDrumDepth - ball.mPosition.x;
  const float tz = drum.mPosition.z + az * kDrumDepth - ball.mPosition.z;
  const float length = std::hypot(tx, tz);
  return length > 0.0f ? Vec3(tx / length, 0.0f, tz / length) : Vec3();
}

}  // namespace

bool WaitPoint(const Board& board, const Ball& ball, Vec3& wait) {
  if (const auto* intermediate = dynamic_cast<const IntermediateRaceBoard*>(&board)) {
    return BridgeWait(intermediate->mBridge, ball, wait);
  }
  if (const auto* master = dynamic_cast<const MasterRaceBoard*>(&board)) {
    if (BridgeWait(master->mBridge, ball, wait)) return true;
  }
  for (int i = 0; i < board.mActiveMachines.Count(); ++i) {
    const auto* lifter =
        dynamic_cast<const Lifter*>(static_cast<const MeshWorld*>(board.mActiveMachines.At(i)));
    if (lifter != nullptr && LifterWait(*lifter, ball)) {
      wait = ball.mPosition;  // stops where it is
      return true;
    }
  }
  return false;
}

Vec3 DriveDirection(const Board& board, const Ball& ball) {
  // Under sideways gravity (a wall ride) the course carries the ball.
  if (ball.mGravityAxis != 0) return Vec3();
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
  for (int i = 0; i < board.mActiveMachines.Count(); ++i) {
    const auto* drum =
        dynamic_cast<const SpeedCylinder*>(static_cast<const MeshWorld*>(board.mActiveMachines.At(i)));
    if (drum == nullptr) continue;
    const Vec3 in = IntoDrum(*drum, ball);
    if (in.x != 0.0f || in.z != 0.0f) return in;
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
