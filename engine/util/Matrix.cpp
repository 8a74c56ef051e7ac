#include "engine/util/Matrix.h"

#include "engine/util/MatrixMath.h"
#include "engine/util/Vec3.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kRadiansPerDegree = kPi / 180.0f;

// this := this x right
void MultiplyRight(Matrix& self, const Matrix& right) { MatrixMultiply(self, self, right); }

}  // namespace

Matrix::Matrix() { Identity(); }

Matrix::~Matrix() = default;

void Matrix::Identity() {
  for (int k = 0; k < 16; ++k) mData[k] = (k % 5 == 0) ? 1.0f : 0.0f;
}

void Matrix::Translate(float x, float y, float z) {
  Matrix t;
  MatrixTranslation(t, x, y, z);
  MultiplyRight(*this, t);
}

void Matrix::PreMultiply(const Matrix& other) { MatrixMultiply(*this, other, *this); }

void Matrix::PreMultiplyRaw(const float* raw) {
  Matrix other;
  for (int k = 0; k < 16; ++k) other.mData[k] = raw[k];
  MatrixMultiply(*this, other, *this);
}

void Matrix::Scale(float s) { Scale(s, s, s); }

void Matrix::Scale(float x, float y, float z) {
  Matrix s;
  MatrixScaling(s, x, y, z);
  MultiplyRight(*this, s);
}

void Matrix::LookAlong(float dx, float dy, float dz) {
  // The inverse of a look-at view from the origin toward -d is the rotation
  // whose rows are the view's axes. A zero direction has no such rotation
  // and leaves the transform as it is; a vertical direction (up x z is zero)
  // takes world +x as the object's x axis so the result stays a rotation.
  Vec3 zAxis(-dx, -dy, -dz);
  if (Vec3Length(zAxis) <= 0.0f) return;
  Vec3Normalize(zAxis);
  Vec3 xAxis;
  Vec3Cross(xAxis, Vec3(0.0f, 1.0f, 0.0f), zAxis);
  if (Vec3Length(xAxis) <= 0.0f) xAxis = Vec3(1.0f, 0.0f, 0.0f);
  Vec3Normalize(xAxis);
  Vec3 yAxis;
  Vec3Cross(yAxis, zAxis, xAxis);
  Matrix r;
  r.mData[0] = xAxis.x; r.mData[1] = xAxis.y; r.mData[2] = xAxis.z;
  r.mData[4] = yAxis.x; r.mData[5] = yAxis.y; r.mData[6] = yAxis.z;
  r.mData[8] = zAxis.x; r.mData[9] = zAxis.y; r.mData[10] = zAxis.z;
  MultiplyRight(*this, r);
}

void Matrix::RotateY(float degrees) {
  Matrix r;
  MatrixRotationY(r, degrees * kRadiansPerDegree);
  MultiplyRight(*this, r);
}

void Matrix::RotateX(float degrees) {
  Matrix r;
  MatrixRotationX(r, degrees * kRadiansPerDegree);
  MultiplyRight(*this, r);
}

void Matrix::RotateZ(float degrees) {
  Matrix r;
  MatrixRotationZ(r, degrees * kRadiansPerDegree);
  MultiplyRight(*this, r);
}

void Matrix::RotateAxis(const Vec3& axis, float degrees) {
  Matrix r;
  MatrixRotationAxis(r, axis, degrees * kRadiansPerDegree);
  MultiplyRight(*this, r);
}

void Matrix::Flatten() {
  const float light[4] = {0.0f, -1.0f, 0.0f, 1.0f};
  Plane ground;
  ground.b = 1.0f;
  Matrix shadow;
  MatrixShadow(shadow, light, ground);
  MultiplyRight(*this, shadow);
}
