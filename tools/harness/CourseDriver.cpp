#include "tools/harness/CourseDriver.h"

#include "engine/mesh/Path.h"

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
