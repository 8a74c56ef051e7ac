#pragma once
// Vec3: three float32 coordinates, a plain value type. Its operations are
// free functions so that a destination may be the same object as an input
// (Vec3Add(v, v, w) adds w to v in place).

class Matrix;

struct Vec3 {
  Vec3() = default;
  Vec3(float xIn, float yIn, float zIn) : x(xIn), y(yIn), z(zIn) {}

  float x = 0.0f;  // world or local units, whichever frame the owner uses
  float y = 0.0f;
  float z = 0.0f;
};

// dst = -v
void Vec3Negate(Vec3& dst, const Vec3& v);
// dst = a + b
void Vec3Add(Vec3& dst, const Vec3& a, const Vec3& b);
// dst = a - b
void Vec3Subtract(Vec3& dst, const Vec3& a, const Vec3& b);
// dst = v * s
void Vec3Scale(Vec3& dst, const Vec3& v, float s);
// Square root of the float32 sum of squares; 0 when that sum is not positive.
float Vec3Length(const Vec3& v);
// v scaled to length 1; a zero vector stays zero.
void Vec3Normalize(Vec3& v);
// v scaled to the given length; a zero vector stays zero.
void Vec3SetLength(Vec3& v, float length);
// Distance between two points.
float Vec3Distance(const Vec3& a, const Vec3& b);
// v as a row vector through m, translation included (no division by w).
void Vec3Transform(Vec3& v, const Matrix& m);
void Vec3Transform(Vec3& dst, const Vec3& v, const Matrix& m);
// v as a row vector through the upper 3 by 3 of m (directions, normals).
void Vec3RotateByMatrix(Vec3& v, const Matrix& m);
void Vec3RotateByMatrix(Vec3& dst, const Vec3& v, const Matrix& m);
// dst = v; nothing happens when they are the same object.
void Vec3Copy(Vec3& dst, const Vec3& v);
// Dot and cross products (left-handed frame, as the rest of the math).
float Vec3Dot(const Vec3& a, const Vec3& b);
void Vec3Cross(Vec3& dst, const Vec3& a, const Vec3& b);
