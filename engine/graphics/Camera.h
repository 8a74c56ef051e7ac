#pragma once
// Camera: an eye looking at a target through a left-handed look-at view with
// (0, 1, 0) as up. Graphics::SetCamera hands its view to the device;
// billboards read its right and up vectors.

#include "engine/util/Matrix.h"
#include "engine/util/Vec3.h"

class Camera {
 public:
  Camera();
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;
  virtual ~Camera();

  virtual void SetPosition(float x, float y, float z);
  virtual void SetTarget(float x, float y, float z);
  // eye := target + normalise(direction) x distance.
  virtual void MoveAlong(const Vec3& direction, float distance);
  // Rebuilds the view and the three vectors.
  virtual void Update();

  Vec3 mEye;     // world units
  Vec3 mTarget;  // world units
  Matrix mView;  // left-handed look-at from mEye to mTarget
  Vec3 mRight;   // unit first column of the view: the camera's x axis in world space
  Vec3 mUp;      // unit second column of the view: the camera's y axis
  Vec3 mBack;    // unit vector from the target toward the eye
};
