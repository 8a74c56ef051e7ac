#pragma once
// Small geometry tests for cutting meshes by boxes, picking and steering.
// Triangles given as raw vertex memory are three corners 32 bytes apart
// (the mesh vertex stride), each starting with its position floats.

#include "engine/util/MatrixMath.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class BoundingBox;

constexpr int kMeshVertexStrideBytes = 32;

// The point of the infinite line through a and b nearest to the point. A
// zero-length line gives a.
Vec3 ClosestPointOnLine(const Vec3& point, const Vec3& a, const Vec3& b);

// Approximate distance in whole numbers: (246 max + 102 min) >> 8 of the
// absolute coordinate differences.
int32_t FastDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Whether (s, t) lies strictly inside the triangle, using each corner's
// first two floats as its s and t. A point on an edge or a corner is
// outside.
bool PointInTriangle2D(const void* triangle, float s, float t);

// Whether the line through a and b meets the plane at a point inside the
// box spanned by a and b (bounds included).
bool SegmentCrossesPlane(const Plane& plane, const Vec3& a, const Vec3& b);

// Whether any edge of either triangle crosses the other's plane. This is
// conservative: an edge crossing the plane outside the triangle counts.
bool TrianglesCross(const Vec3 triangleA[3], const Vec3 triangleB[3]);

// TrianglesCross of the triangle with (p3, p1, p2) or with (p3, p2, p4).
bool TriangleCrossesQuad(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4,
                         const Vec3 triangle[3]);

// Whether a triangle (raw vertex memory) touches the box grown by 1 unit on
// every side.
bool TriangleIntersectsBox(const void* triangle, const BoundingBox& box);
