#pragma once
// Frustum: the six view planes (top, bottom, left, right, near, far) of the
// Graphics' world x view x projection, rebuilt by Graphics after every
// change of those matrices or the viewport. Sphere centres are tested in
// the space of the world matrix that was set when the planes were built.

#include "engine/util/MatrixMath.h"

class Graphics;
class Matrix;

class Frustum {
 public:
  explicit Frustum(Graphics* graphics);
  Frustum(const Frustum&) = delete;
  Frustum& operator=(const Frustum&) = delete;
  virtual ~Frustum();

  // Rebuilds the planes from the Graphics' three matrices.
  void Update();
  // Rebuilds the planes from given matrices.
  void UpdateFrom(const Matrix& world, const Matrix& view, const Matrix& projection);
  // False as soon as the centre lies more than `radius` outside one plane.
  bool SphereVisible(float x, float y, float z, float radius) const;

  Graphics* mGraphics;  // not owned; may be null (UpdateFrom only)
  Plane mPlanes[6];     // top, bottom, left, right, near, far; unit normals
};
