/*
 * Does the float arithmetic behind the transforms: builders fill a whole Matrix, MatrixMultiply
 * combines two, and the plane helpers derive planes and cut lines with them. Nothing is shared
 * between calls; a function works from its arguments and hands its result back through out or by
 * value. The translation, scaling and rotation builders call Identity first and then overwrite the
 * elements that differ, so that order must stay. Because points are rows, rows 0, 1 and 2 of a
 * rotation are where +x, +y and +z end up, which is a quick way to check a sign.
 */
#include "engine/util/MatrixMath.h"

#include "engine/util/Matrix.h"

#include <cmath>

// The product is built in r and copied at the end, so out may be a or b; writing straight into out
// would change elements that later sums still read.
void MatrixMultiply(Matrix& out, const Matrix& a, const Matrix& b) {
  float r[16];
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      r[row * 4 + col] = a.mData[row * 4 + 0] * b.mData[0 * 4 + col] +
                         a.mData[row * 4 + 1] * b.mData[1 * 4 + col] +
                         a.mData[row * 4 + 2] * b.mData[2 * 4 + col] +
                         a.mData[row * 4 + 3] * b.mData[3 * 4 + col];
    }
  }
  for (int k = 0; k < 16; ++k) out.mData[k] = r[k];
}

void MatrixTranslation(Matrix& out, float x, float y, float z) {
  out.Identity();
  out.mData[12] = x;
  out.mData[13] = y;
  out.mData[14] = z;
}

void MatrixScaling(Matrix& out, float x, float y, float z) {
  out.Identity();
  out.mData[0] = x;
  out.mData[5] = y;
  out.mData[10] = z;
}

// A positive angle turns +y toward +z: at 90 degrees row 1 is (0, 0, 1).
void MatrixRotationX(Matrix& out, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  out.Identity();
  out.mData[5] = c;
  out.mData[6] = s;
  out.mData[9] = -s;
  out.mData[10] = c;
}

// A positive angle turns +z toward +x: at 90 degrees row 2 is (1, 0, 0). The minus sign therefore
// sits in the upper row, unlike in the X and Z builders.
void MatrixRotationY(Matrix& out, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  out.Identity();
  out.mData[0] = c;
  out.mData[2] = -s;
  out.mData[8] = s;
  out.mData[10] = c;
}

void MatrixRotationAxis(Matrix& out, const Vec3& axis, float radians) {
  Vec3 n = axis;
  Vec3Normalize(n);
  out.Identity();
  // A zero axis names no direction to turn about, so out stays the identity set just above.
  if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f) return;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const float t = 1.0f - c;
  // Axis-angle formula, which holds only for a unit axis. For (0, 1, 0) element 5 is t + c = 1,
  // and the s terms leave -s in element 2 and s in element 8, as in MatrixRotationY.
  out.mData[0] = t * n.x * n.x + c;
  out.mData[1] = t * n.x * n.y + s * n.z;
  out.mData[2] = t * n.x * n.z - s * n.y;
  out.mData[4] = t * n.x * n.y - s * n.z;
  out.mData[5] = t * n.y * n.y + c;
  out.mData[6] = t * n.y * n.z + s * n.x;
  out.mData[8] = t * n.x * n.z + s * n.y;
  out.mData[9] = t * n.y * n.z - s * n.x;
  out.mData[10] = t * n.z * n.z + c;
}

// A positive angle turns +x toward +y: at 90 degrees row 0 is (0, 1, 0).
void MatrixRotationZ(Matrix& out, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  out.Identity();
  out.mData[0] = c;
  out.mData[1] = s;
  out.mData[4] = -s;
  out.mData[5] = c;
}

void MatrixLookAtLH(Matrix& out, const Vec3& eye, const Vec3& at, const Vec3& up) {
  Vec3 zAxis;
  Vec3Subtract(zAxis, at, eye);
  Vec3Normalize(zAxis);
  Vec3 xAxis;
  // The up direction must not be parallel to the view direction, or this cross product is zero and
  // there is no x axis. It need not be perpendicular: yAxis is rebuilt from the other two.
  Vec3Cross(xAxis, up, zAxis);
  Vec3Normalize(xAxis);
  Vec3 yAxis;
  Vec3Cross(yAxis, zAxis, xAxis);
  float* e = out.mData;
  // The camera axes go into the columns, so p x M takes the dot product of p with each axis.
  e[0] = xAxis.x; e[1] = yAxis.x; e[2] = zAxis.x; e[3] = 0.0f;
  e[4] = xAxis.y; e[5] = yAxis.y; e[6] = zAxis.y; e[7] = 0.0f;
  e[8] = xAxis.z; e[9] = yAxis.z; e[10] = zAxis.z; e[11] = 0.0f;
  // Moves the eye to the origin. With the eye at (0, 0, -5) looking at the origin, element 14 is
  // 5, so the origin gets depth 5 in front of the camera.
  e[12] = -Vec3Dot(xAxis, eye);
  e[13] = -Vec3Dot(yAxis, eye);
  e[14] = -Vec3Dot(zAxis, eye);
  e[15] = 1.0f;
}

void MatrixPerspectiveFovLH(Matrix& out, float fovY, float aspect, float zNear, float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  const float xScale = yScale / aspect;
  float* e = out.mData;
  for (int k = 0; k < 16; ++k) e[k] = 0.0f;
  e[0] = xScale;
  e[5] = yScale;
  // Together with e[14] this maps depth after the divide by w. With zNear 1 and zFar 101, e[10] is
  // 1.01 and e[14] is -1.01: z = 1 gives 0, and z = 101 gives 101 / 101 = 1. The two distances
  // must differ.
  e[10] = zFar / (zFar - zNear);
  // Copies view-space z into w, so the later divide shrinks distant things.
  e[11] = 1.0f;
  e[14] = -zNear * zFar / (zFar - zNear);
}

bool MatrixInverse(Matrix& out, const Matrix& m) {
  // Cofactor expansion: inv = adjugate / determinant.
  const float* a = m.mData;
  // Collected apart from out, since out may be m and each cofactor reads the original elements.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
           a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
           a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
           a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
           a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
            a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
           a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
           a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
            a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
            a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
           a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
           a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
            a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
            a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Row 0 of m times column 0 of the adjugate gives the determinant without further cofactors.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Only an exact zero or a non-finite determinant is refused; a nearly singular matrix is still
  // inverted. The test precedes the first write to out.
  if (det == 0.0f || !std::isfinite(det)) return false;
  const float invDet = 1.0f / det;
  for (int k = 0; k < 16; ++k) out.mData[k] = inv[k] * invDet;
  return true;
}

void MatrixShadow(Matrix& out, const float light[4], const Plane& plane) {
  // Normalise the plane, then out = P (x) L - dot(P, L) I: every point goes
  // to where the ray from the light through it meets the plane.
  const Plane p = PlaneNormalize(plane);
  const float pv[4] = {p.a, p.b, p.c, p.d};
  const float dot = p.a * light[0] + p.b * light[1] + p.c * light[2] + p.d * light[3];
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // For the plane y = 0 and the light (0, -1, 0, 1), dot is -1, and the point (2, 3, 4, 1)
      // becomes (2, 0, 4, 4), which is (0.5, 0, 1) after the divide by w.
      out.mData[row * 4 + col] = pv[row] * light[col] - (row == col ? dot : 0.0f);
    }
  }
}

void PlaneFromPoints(Plane& out, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  Vec3 edge1;
  Vec3 edge2;
  Vec3Subtract(edge1, p2, p1);
  Vec3Subtract(edge2, p3, p1);
  Vec3 normal;
  Vec3Cross(normal, edge1, edge2);
  Vec3Normalize(normal);
  out.a = normal.x;
  out.b = normal.y;
  out.c = normal.z;
  // Chosen so that p1 satisfies the equation. The points (0, 2, 0), (0, 2, 1), (1, 2, 0) give the
  // normal (0, 1, 0) and d = -2; swapping the last two points flips both signs.
  out.d = -Vec3Dot(p1, normal);
}

Plane PlaneNormalize(const Plane& plane) {
  Plane p = plane;
  const float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
  if (length > 0.0f) {
    p.a /= length;
    p.b /= length;
    p.c /= length;
    // d is scaled with the normal so the plane stays where it is: (0, 2, 0, -6) becomes (0, 1, 0,
    // -3). PlaneDotCoord then gives a signed distance.
    p.d /= length;
  }
  return p;
}

float PlaneDotCoord(const Plane& plane, const Vec3& p) {
  return plane.a * p.x + plane.b * p.y + plane.c * p.z + plane.d;
}

bool PlaneIntersectLine(Vec3& out, const Plane& plane, const Vec3& p1, const Vec3& p2) {
  Vec3 direction;
  Vec3Subtract(direction, p2, p1);
  const float along = plane.a * direction.x + plane.b * direction.y + plane.c * direction.z;
  if (along == 0.0f) return false;
  // The plane need not be normalised, as its scale cancels here. t is not limited to the segment:
  // for y = 0, p1 = (0, 3, 0) and p2 = (0, 1, 0), along is -2 and t is -1.5, so the hit is the
  // origin, beyond p2.
  const float t = PlaneDotCoord(plane, p1) / along;
  Vec3 step;
  Vec3Scale(step, direction, t);
  Vec3Subtract(out, p1, step);
  return true;
}
