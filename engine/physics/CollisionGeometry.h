#pragma once
// The exact geometry of the sphere sweep: ray against a unit sphere, point in
// triangle, closest points and planes. Every test of the colliders runs in the
// sweep's scaled space, where the moving body is a unit sphere, so these
// functions know only unit spheres. All arithmetic is float32 and follows the
// formulas literally: the trajectories the game relies on depend on the exact
// order of operations.

#include "engine/util/Vec3.h"

// An axis-aligned box given by its two extreme corners.
struct AxisBox {
  Vec3 mMin;  // smallest x, y, z
  Vec3 mMax;  // largest x, y, z
};

// Value helpers over Vec3 (component-wise where the name says so).
namespace vec {
inline Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 Scale(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
inline Vec3 Mul(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 Div(const Vec3& a, const Vec3& b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
inline Vec3 Neg(const Vec3& v) { return {-v.x, -v.y, -v.z}; }
inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline bool IsZero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
inline bool Equal(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// The length of v (Vec3Length).
float Length(const Vec3& v);
// v divided by its length when that is greater than 0, else v unchanged.
Vec3 Unit(const Vec3& v);
}  // namespace vec

// With v = centre - origin and d = dot(v, direction): false when
// q = 1 - (|v|^2 - d^2) < 0, else t = d - sqrt(q), the distance along the unit
// direction to the first crossing of the unit sphere at centre.
[[nodiscard]] bool RayUnitSphere(const Vec3& centre, const Vec3& origin, const Vec3& direction,
                                 float& t);
// Whether p lies in the triangle abc (projected along its normal); points on
// the edges count as inside, with a tolerance of 0.000001.
bool PointInTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& p);
// The point of the segment from start to end nearest to p.
Vec3 ClosestPointOnSegment(const Vec3& p, const Vec3& end, const Vec3& start);
// p projected onto the infinite line through a and b.
Vec3 ProjectOntoLine(const Vec3& p, const Vec3& b, const Vec3& a);
// p moved onto the plane through q with unit normal n.
Vec3 ProjectOntoPlane(const Vec3& n, const Vec3& p, const Vec3& q);
// Distance t along direction from origin to the plane through planePoint with
// normal n; false when the direction is parallel to the plane.
[[nodiscard]] bool RayPlaneDistance(const Vec3& direction, const Vec3& n, const Vec3& planePoint,
                                    const Vec3& origin, float& t);
// dot(n, p) - dot(n, q): signed distance of p from the plane through q.
float PlaneDistance(const Vec3& n, const Vec3& p, const Vec3& q);
// 2 dot(v, n) n - v
Vec3 ReflectAbout(const Vec3& v, const Vec3& n);
// The box around a sphere of the given radii moving from start by move,
// widened by 0.01 on every side.
AxisBox SweptBox(const Vec3& radii, const Vec3& start, const Vec3& move);
// Component-wise absolute values.
Vec3 AbsVector(const Vec3& v);
// a x b
Vec3 CrossProduct(const Vec3& a, const Vec3& b);
