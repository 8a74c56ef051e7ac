/*
 * Does component-wise arithmetic on three-float vectors and carries them through a matrix as row
 * vectors. Vec3Length is the base for normalising, resizing and distance.
 */
#include "engine/util/Vec3.h"

#include "engine/util/Matrix.h"

#include <cmath>

void Vec3Negate(Vec3& dst, const Vec3& v) {
  dst.x = -v.x;
  dst.y = -v.y;
  dst.z = -v.z;
}

void Vec3Add(Vec3& dst, const Vec3& a, const Vec3& b) {
  dst.x = a.x + b.x;
  dst.y = a.y + b.y;
  dst.z = a.z + b.z;
}

void Vec3Subtract(Vec3& dst, const Vec3& a, const Vec3& b) {
  dst.x = a.x - b.x;
  dst.y = a.y - b.y;
  dst.z = a.z - b.z;
}

void Vec3Scale(Vec3& dst, const Vec3& v, float s) {
  dst.x = v.x * s;
  dst.y = v.y * s;
  dst.z = v.z * s;
}

float Vec3Length(const Vec3& v) {
  const float sum = v.x * v.x + v.y * v.y + v.z * v.z;
  // The negated test also catches a NaN sum, which gives 0, so the scaling functions leave such a
  // vector alone.
  if (!(sum > 0.0f)) return 0.0f;
  return std::sqrt(sum);
}

void Vec3Normalize(Vec3& v) {
  const float length = Vec3Length(v);
  if (length > 0.0f) Vec3Scale(v, v, 1.0f / length);
}

void Vec3SetLength(Vec3& v, float length) {
  const float current = Vec3Length(v);
  // (3, 4, 0) set to length 10 has a current length of 5 and is scaled by 2 to (6, 8, 0).
  if (current > 0.0f) Vec3Scale(v, v, length / current);
}

float Vec3Distance(const Vec3& a, const Vec3& b) {
  Vec3 d;
  Vec3Subtract(d, a, b);
  return Vec3Length(d);
}

void Vec3Transform(Vec3& v, const Matrix& m) { Vec3Transform(v, v, m); }

void Vec3Transform(Vec3& dst, const Vec3& v, const Matrix& m) {
  // Elements 12 to 14 hold the translation. The sums go to locals first because dst may be v, and
  // storing x early would spoil y and z.
  const float* e = m.mData;
  const float x = v.x * e[0] + v.y * e[4] + v.z * e[8] + e[12];
  const float y = v.x * e[1] + v.y * e[5] + v.z * e[9] + e[13];
  const float z = v.x * e[2] + v.y * e[6] + v.z * e[10] + e[14];
  dst = Vec3(x, y, z);
}

void Vec3RotateByMatrix(Vec3& v, const Matrix& m) { Vec3RotateByMatrix(v, v, m); }

void Vec3RotateByMatrix(Vec3& dst, const Vec3& v, const Matrix& m) {
  const float* e = m.mData;
  const float x = v.x * e[0] + v.y * e[4] + v.z * e[8];
  const float y = v.x * e[1] + v.y * e[5] + v.z * e[9];
  const float z = v.x * e[2] + v.y * e[6] + v.z * e[10];
  dst = Vec3(x, y, z);
}

void Vec3Copy(Vec3& dst, const Vec3& v) {
  if (&dst != &v) dst = v;
}

float Vec3Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void Vec3Cross(Vec3& dst, const Vec3& a, const Vec3& b) {
  // Built whole before the store, as dst may be a or b.
  const Vec3 r(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  dst = r;
}
