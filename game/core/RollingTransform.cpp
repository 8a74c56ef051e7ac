#include "game/core/RollingTransform.h"

#include "engine/util/MatrixMath.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kRadiansPerUnit = 2.0f * kPi / 180.0f;  // two degrees per unit rolled

void SetIdentity(float m[16]) {
  std::memset(m, 0, sizeof(float) * 16);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// v turned by the given rotation (row vector through the upper 3 by 3).
Vec3 Turned(const Vec3& v, void (*rotation)(Matrix&, float), float radians) {
  Matrix r;
  rotation(r, radians);
  Vec3 out;
  Vec3RotateByMatrix(out, v, r);
  return out;
}

}  // namespace

RollingTransform::RollingTransform() {
  SetIdentity(mOrientation);
  SetIdentity(mScale);
}

RollingTransform::~RollingTransform() = default;

void RollingTransform::Reset() {
  Identity();
  mPosition = Vec3();
  mPrevious = Vec3();
  SetIdentity(mOrientation);
  SetIdentity(mScale);
}

void RollingTransform::SetPosition(float x, float y, float z, bool keepPrevious) {
  if (keepPrevious) mPrevious = mPosition;
  mPosition = Vec3(x, y, z);
}

void RollingTransform::SetScale(float s) { SetScale(s, s, s); }

void RollingTransform::SetScale(float x, float y, float z) {
  Matrix scale;
  MatrixScaling(scale, x, y, z);
  std::memcpy(mScale, scale.Data(), sizeof(mScale));
}

// The roll axis lies in the rolling plane across the movement: the movement
// within the plane turned by 90 degrees about the gravity axis. Rolling along
// +x under normal gravity turns about (0, 0, -1), so the top of the shell
// moves forward along +x as a rolling ball's does.
void RollingTransform::Rebuild() {
  Vec3 d;
  Vec3Subtract(d, mPosition, mPrevious);
  Matrix turn;  // identity
  if (d.x != 0.0f || d.y != 0.0f || d.z != 0.0f) {
    Vec3 v;
    Vec3 axis;
    switch (mGravityAxis) {
      case 1:
        v = Vec3(0.0f, d.y, d.z);
        axis = Turned(v, &MatrixRotationX, kPi / 2.0f);
        break;
      case 2:
        v = Vec3(d.x, d.y, 0.0f);
        axis = Turned(v, &MatrixRotationZ, -kPi / 2.0f);
        break;
      default:
        v = Vec3(d.x, 0.0f, d.z);
        axis = Turned(v, &MatrixRotationY, kPi / 2.0f);
        break;
    }
    MatrixRotationAxis(turn, axis, Vec3Length(v) * kRadiansPerUnit);
  }
  Matrix orientation;
  std::memcpy(orientation.Data(), mOrientation, sizeof(mOrientation));
  Matrix turned;
  MatrixMultiply(turned, orientation, turn);
  std::memcpy(mOrientation, turned.Data(), sizeof(mOrientation));

  Identity();
  PreMultiplyRaw(mScale);
  Translate(mPosition.x, mPosition.y, mPosition.z);
  PreMultiplyRaw(mOrientation);
}
