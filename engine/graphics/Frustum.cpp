#include "engine/graphics/Frustum.h"

#include "engine/graphics/Graphics.h"
#include "engine/util/Matrix.h"

#include <cmath>

namespace {

// One plane from two columns of the combined matrix, c4 + sign x cj.
Plane Combine(const Matrix& c, int column, float sign) {
  Plane p;
  p.a = c.At(0, 3) + sign * c.At(0, column);
  p.b = c.At(1, 3) + sign * c.At(1, column);
  p.c = c.At(2, 3) + sign * c.At(2, column);
  p.d = c.At(3, 3) + sign * c.At(3, column);
  return PlaneNormalize(p);
}

}  // namespace

Frustum::Frustum(Graphics* graphics) : mGraphics(graphics) {}

Frustum::~Frustum() = default;

void Frustum::Update() {
  if (mGraphics == nullptr) return;
  UpdateFrom(mGraphics->mWorld, mGraphics->mView, mGraphics->mProjection);
}

void Frustum::UpdateFrom(const Matrix& world, const Matrix& view, const Matrix& projection) {
  Matrix worldView;
  MatrixMultiply(worldView, world, view);
  Matrix c;
  MatrixMultiply(c, worldView, projection);
  mPlanes[0] = Combine(c, 1, -1.0f);  // top = c4 - c2
  mPlanes[1] = Combine(c, 1, 1.0f);   // bottom = c4 + c2
  mPlanes[2] = Combine(c, 0, 1.0f);   // left = c4 + c1
  mPlanes[3] = Combine(c, 0, -1.0f);  // right = c4 - c1
  mPlanes[4] = Combine(c, 2, 1.0f);   // near = c4 + c3
  mPlanes[5] = Combine(c, 2, -1.0f);  // far = c4 - c3
}

bool Frustum::SphereVisible(float x, float y, float z, float radius) const {
  for (const Plane& p : mPlanes) {
    if (p.a * x + p.b * y + p.c * z + p.d < -radius) return false;
  }
  return true;
}
