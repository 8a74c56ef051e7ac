#include "engine/util/Geometry.h"

#include "engine/util/BoundingBox.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr float kBoxMargin = 1.0f;  // TriangleIntersectsBox grows the box by this

// Corner k of a raw triangle: its first three floats.
Vec3 Corner(const void* triangle, int k) {
  float f[3];
  std::memcpy(f, static_cast<const char*>(triangle) + k * kMeshVertexStrideBytes, sizeof(f));
  return Vec3(f[0], f[1], f[2]);
}

bool Within(float v, float a, float b) {
  const float low = a < b ? a : b;
  const float high = a < b ? b : a;
  return v >= low && v <= high;
}

}  // namespace

Vec3 ClosestPointOnLine(const Vec3& point, const Vec3& a, const Vec3& b) {
  Vec3 d;
  Vec3Subtract(d, b, a);
  const float length = Vec3Length(d);
  if (length > 0.0f) {
    Vec3Scale(d, d, 1.0f / length);
  } else {
    d = Vec3();
  }
  Vec3 toPoint;
  Vec3Subtract(toPoint, point, a);
  const float t = Vec3Dot(toPoint, d);
  Vec3 result;
  Vec3Scale(result, d, t);
  Vec3Add(result, a, result);
  return result;
}

int32_t FastDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const uint32_t dx = static_cast<uint32_t>(std::abs(static_cast<int64_t>(x1) - x2));
  const uint32_t dy = static_cast<uint32_t>(std::abs(static_cast<int64_t>(y1) - y2));
  const uint32_t high = dx > dy ? dx : dy;
  const uint32_t low = dx > dy ? dy : dx;
  return static_cast<int32_t>((246u * high + 102u * low) >> 8);
}

bool PointInTriangle2D(const void* triangle, float s, float t) {
  float c[3][2];
  for (int k = 0; k < 3; ++k) {
    std::memcpy(c[k], static_cast<const char*>(triangle) + k * kMeshVertexStrideBytes, sizeof(c[k]));
  }
  const float s1 = c[0][0], t1 = c[0][1];
  const float s2 = c[1][0], t2 = c[1][1];
  const float s3 = c[2][0], t3 = c[2][1];
  // The point is inside when it lies on the same side of all three edges:
  // g is its side of edge 2-3, the other two products its sides of 1-2 and
  // 3-1, each compared with g.
  const float g = (t - t2) * (s3 - s2) - (s - s2) * (t3 - t2);
  return g * ((s2 - s1) * (t - t1) - (s - s1) * (t2 - t1)) > 0.0f &&
         g * ((s1 - s3) * (t - t3) - (s - s3) * (t1 - t3)) > 0.0f;
}

bool SegmentCrossesPlane(const Plane& plane, const Vec3& a, const Vec3& b) {
  Vec3 hit;
  if (!PlaneIntersectLine(hit, plane, a, b)) return false;
  return Within(hit.x, a.x, b.x) && Within(hit.y, a.y, b.y) && Within(hit.z, a.z, b.z);
}

bool TrianglesCross(const Vec3 triangleA[3], const Vec3 triangleB[3]) {
  Plane planeA;
  Plane planeB;
  PlaneFromPoints(planeA, triangleA[0], triangleA[1], triangleA[2]);
  PlaneFromPoints(planeB, triangleB[0], triangleB[1], triangleB[2]);
  for (int k = 0; k < 3; ++k) {
    if (SegmentCrossesPlane(planeB, triangleA[k], triangleA[(k + 1) % 3])) return true;
  }
  for (int k = 0; k < 3; ++k) {
    if (SegmentCrossesPlane(planeA, triangleB[k], triangleB[(k + 1) % 3])) return true;
  }
  return false;
}

bool TriangleCrossesQuad(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4,
                         const Vec3 triangle[3]) {
  const Vec3 first[3] = {p3, p1, p2};
  const Vec3 second[3] = {p3, p2, p4};
  return TrianglesCross(triangle, first) || TrianglesCross(triangle, second);
}

bool TriangleIntersectsBox(const void* triangle, const BoundingBox& box) {
  const Vec3 lo(box.mMin.x - kBoxMargin, box.mMin.y - kBoxMargin, box.mMin.z - kBoxMargin);
  const Vec3 hi(box.mMax.x + kBoxMargin, box.mMax.y + kBoxMargin, box.mMax.z + kBoxMargin);
  const Vec3 tri[3] = {Corner(triangle, 0), Corner(triangle, 1), Corner(triangle, 2)};
  Vec3 tLo = tri[0];
  Vec3 tHi = tri[0];
  for (int k = 1; k < 3; ++k) {
    tLo = Vec3(tri[k].x < tLo.x ? tri[k].x : tLo.x, tri[k].y < tLo.y ? tri[k].y : tLo.y,
               tri[k].z < tLo.z ? tri[k].z : tLo.z);
    tHi = Vec3(tri[k].x > tHi.x ? tri[k].x : tHi.x, tri[k].y > tHi.y ? tri[k].y : tHi.y,
               tri[k].z > tHi.z ? tri[k].z : tHi.z);
  }
  const float triLo[3] = {tLo.x, tLo.y, tLo.z};
  const float triHi[3] = {tHi.x, tHi.y, tHi.z};
  const float boxLo[3] = {lo.x, lo.y, lo.z};
  const float boxHi[3] = {hi.x, hi.y, hi.z};
  bool inside = true;
  for (int axis = 0; axis < 3; ++axis) {
    if (triLo[axis] < boxLo[axis] || triHi[axis] > boxHi[axis]) inside = false;
  }
  if (inside) return true;
  for (int axis = 0; axis < 3; ++axis) {
    if (triLo[axis] < boxLo[axis] && triHi[axis] < boxLo[axis]) return false;
    if (triLo[axis] > boxHi[axis] && triHi[axis] > boxHi[axis]) return false;
  }
  // The eight corners of the grown box; bit 0 picks x, bit 1 y, bit 2 z.
  Vec3 c[8];
  for (int k = 0; k < 8; ++k) {
    c[k] = Vec3((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
  }
  // Each face as a quad (p1, p2, p3, p4): p2-p3 is the diagonal that
  // TriangleCrossesQuad splits it along.
  const int faces[6][4] = {
      {0, 1, 2, 3}, {4, 5, 6, 7},  // z low, z high
      {0, 1, 4, 5}, {2, 3, 6, 7},  // y low, y high
      {0, 2, 4, 6}, {1, 3, 5, 7},  // x low, x high
  };
  for (const auto& f : faces) {
    if (TriangleCrossesQuad(c[f[0]], c[f[1]], c[f[2]], c[f[3]], tri)) return true;
  }
  return false;
}
