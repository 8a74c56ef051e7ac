/*
 * Supplies the vector, ray, plane and box calculations that the colliders build their contact
 * tests from. The functions share no state and depend only on their arguments. Those returning
 * bool write t only on success, and t may be negative, so callers check its range themselves.
 */
#include "engine/physics/CollisionGeometry.h"

#include <cmath>

namespace vec {

float Length(const Vec3& v) { return Vec3Length(v); }

Vec3 Unit(const Vec3& v) {
  const float length = Vec3Length(v);
  // A zero vector comes back as zero instead of NaN, which lets MeshCollider recognise a triangle
  // without area.
  if (!(length > 0.0f)) return v;
  return {v.x / length, v.y / length, v.z / length};
}

}  // namespace vec

bool RayUnitSphere(const Vec3& centre, const Vec3& origin, const Vec3& direction, float& t) {
  const Vec3 v = vec::Sub(centre, origin);
  const float d = vec::Dot(v, direction);
  const float length = vec::Length(v);
  // For a unit direction, a centre 5 ahead and 0.6 aside gives q = 1 - 0.36 = 0.64 and t = 5 - 0.8
  // = 4.2.
  const float q = 1.0f - (length * length - d * d);
  if (q < 0.0f) return false;
  t = d - std::sqrt(q);
  return true;
}

bool PointInTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& p) {
  constexpr float kInsideTolerance = -0.000001f;
  // Crossing m with an edge gives a vector pointing into the triangle, whichever way the corners
  // wind.
  const Vec3 m = CrossProduct(vec::Sub(b, a), vec::Sub(c, a));
  if (vec::Dot(CrossProduct(m, vec::Sub(b, a)), vec::Sub(p, a)) < kInsideTolerance) return false;
  if (vec::Dot(CrossProduct(m, vec::Sub(c, b)), vec::Sub(p, b)) < kInsideTolerance) return false;
  if (vec::Dot(CrossProduct(m, vec::Sub(a, c)), vec::Sub(p, c)) < kInsideTolerance) return false;
  return true;
}

Vec3 ClosestPointOnSegment(const Vec3& p, const Vec3& end, const Vec3& start) {
  const Vec3 along = vec::Sub(end, start);
  const Vec3 unit = vec::Unit(along);
  const float t = vec::Dot(vec::Sub(p, start), unit);
  // A segment of zero length gives t = 0 and so yields start.
  if (t < 0.0f) return start;
  if (t > vec::Length(along)) return end;
  return vec::Add(start, vec::Scale(unit, t));
}

Vec3 ProjectOntoLine(const Vec3& p, const Vec3& b, const Vec3& a) {
  const Vec3 u = vec::Unit(vec::Sub(b, a));
  return vec::Add(a, vec::Scale(u, vec::Dot(vec::Sub(p, a), u)));
}

Vec3 ProjectOntoPlane(const Vec3& n, const Vec3& p, const Vec3& q) {
  return vec::Sub(p, vec::Scale(n, vec::Dot(p, n) - vec::Dot(q, n)));
}

bool RayPlaneDistance(const Vec3& direction, const Vec3& n, const Vec3& planePoint,
                      const Vec3& origin, float& t) {
  const float denominator = vec::Dot(direction, n);
  // Only an exact zero is refused; a nearly parallel direction can give a very large t.
  if (denominator == 0.0f) return false;
  t = (vec::Dot(n, planePoint) - vec::Dot(n, origin)) / denominator;
  return true;
}

float PlaneDistance(const Vec3& n, const Vec3& p, const Vec3& q) {
  return vec::Dot(n, p) - vec::Dot(n, q);
}

Vec3 ReflectAbout(const Vec3& v, const Vec3& n) {
  return vec::Sub(vec::Scale(n, 2.0f * vec::Dot(v, n)), v);
}

AxisBox SweptBox(const Vec3& radii, const Vec3& start, const Vec3& move) {
  constexpr float kMargin = 0.01f;
  const Vec3 end = vec::Add(start, move);
  // Taking both ends covers a move in either direction: start 0, move 10 and radius 1 span -1.01
  // to 11.01.
  auto low = [](float s, float e, float r) { return std::fmin(s - r, e - r) - kMargin; };
  auto high = [](float s, float e, float r) { return std::fmax(s + r, e + r) + kMargin; };
  AxisBox box;
  box.mMin = {low(start.x, end.x, radii.x), low(start.y, end.y, radii.y),
              low(start.z, end.z, radii.z)};
  box.mMax = {high(start.x, end.x, radii.x), high(start.y, end.y, radii.y),
              high(start.z, end.z, radii.z)};
  return box;
}

Vec3 AbsVector(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vec3 CrossProduct(const Vec3& a, const Vec3& b) {
  Vec3 out;
  Vec3Cross(out, a, b);
  return out;
}
