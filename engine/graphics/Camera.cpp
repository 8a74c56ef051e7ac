/*
 * Derives a view matrix and direction vectors from an eye and a target. The setters end in Update;
 * code that writes mEye or mTarget directly must call it too.
 */
#include "engine/graphics/Camera.h"

#include "engine/util/MatrixMath.h"

Camera::Camera() { Update(); }

Camera::~Camera() = default;

void Camera::SetPosition(float x, float y, float z) {
  mEye = Vec3(x, y, z);
  Update();
}

void Camera::SetTarget(float x, float y, float z) {
  mTarget = Vec3(x, y, z);
  Update();
}

void Camera::MoveAlong(const Vec3& direction, float distance) {
  // Only the heading of `direction` counts: (0, 0, 5) with distance 10 puts the eye 10 units from
  // the target.
  Vec3 step = direction;
  Vec3Normalize(step);
  Vec3Scale(step, step, distance);
  Vec3Add(mEye, mTarget, step);
  Update();
}

void Camera::Update() {
  MatrixLookAtLH(mView, mEye, mTarget, Vec3(0.0f, 1.0f, 0.0f));
  mRight = Vec3(mView.At(0, 0), mView.At(1, 0), mView.At(2, 0));
  mUp = Vec3(mView.At(0, 1), mView.At(1, 1), mView.At(2, 1));
  Vec3Normalize(mRight);
  Vec3Normalize(mUp);
  Vec3Subtract(mBack, mEye, mTarget);
  Vec3Normalize(mBack);
}
