#pragma once
// Matrix and plane builders the transforms, the camera and the collision
// code are made of. They follow the usual left-handed, row-vector
// definitions: translation in row 3, rotation angles in radians here (the
// Matrix operations take degrees), and every output may be the same object
// as an input.

#include "engine/util/Vec3.h"

class Matrix;

// A plane a x + b y + c z + d = 0; (a, b, c) is its normal.
struct Plane {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
};

// out = a x b
void MatrixMultiply(Matrix& out, const Matrix& a, const Matrix& b);
void MatrixTranslation(Matrix& out, float x, float y, float z);
void MatrixScaling(Matrix& out, float x, float y, float z);
void MatrixRotationX(Matrix& out, float radians);
void MatrixRotationY(Matrix& out, float radians);
void MatrixRotationZ(Matrix& out, float radians);
// Rotation by `radians` about the axis through the origin along `axis`
// (normalised here; a zero axis gives the identity). Seen from the tip of
// the axis, a positive angle turns clockwise, as the three builders above
// do: about (0, 1, 0) it equals MatrixRotationY.
void MatrixRotationAxis(Matrix& out, const Vec3& axis, float radians);
// Left-handed view matrix from eye toward at with the given up direction.
void MatrixLookAtLH(Matrix& out, const Vec3& eye, const Vec3& at, const Vec3& up);
// Left-handed perspective projection; fovY in radians, depth 0..1.
void MatrixPerspectiveFovLH(Matrix& out, float fovY, float aspect, float zNear, float zFar);
// out = inverse(m); false (out untouched) when m is singular.
[[nodiscard]] bool MatrixInverse(Matrix& out, const Matrix& m);
// The matrix that flattens geometry onto the plane as a shadow cast from
// the light (x, y, z, w): w = 0 for a direction, 1 for a point.
void MatrixShadow(Matrix& out, const float light[4], const Plane& plane);

// The plane through three points, with a unit normal (edge1 x edge2).
void PlaneFromPoints(Plane& out, const Vec3& p1, const Vec3& p2, const Vec3& p3);
// The plane scaled so that its normal has length 1 (a zero normal keeps it
// as it is).
Plane PlaneNormalize(const Plane& plane);
// a x + b y + c z + d for the point.
float PlaneDotCoord(const Plane& plane, const Vec3& p);
// Where the infinite line through p1 and p2 meets the plane; false when the
// line is parallel to it (out untouched).
[[nodiscard]] bool PlaneIntersectLine(Vec3& out, const Plane& plane, const Vec3& p1, const Vec3& p2);
