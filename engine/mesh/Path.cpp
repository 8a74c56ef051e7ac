/*
 * Keys gathered by AddKey affect PointAt only after Fit has rebuilt both splines.
 */
#include "engine/mesh/Path.h"

void Path::AddKey(float x, float z) {
  mXKeys.push_back(x);
  mZKeys.push_back(z);
}

void Path::Fit() {
  mXSpline.Fit(mXKeys);
  mZSpline.Fit(mZKeys);
}

Vec3 Path::PointAt(float t) const {
  return Vec3(mXSpline.Evaluate(t), 0.0f, mZSpline.Evaluate(t));
}
