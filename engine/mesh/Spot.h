#pragma once
// Spot: one named placement of a world file: position, three angles in
// degrees (the second is the yaw) and scale factors that start at 1 (the
// file stores none), with an optional material.

#include "engine/util/String.h"
#include "engine/util/Vec3.h"

#include <memory>

class Material;

class Spot {
 public:
  Spot();
  Spot(const Spot&) = delete;
  Spot& operator=(const Spot&) = delete;
  virtual ~Spot();

  String mName;                 // as stored in the file
  Vec3 mPosition;               // world-file space
  float mRotation[3] = {};      // the three float32 after the position: angles in degrees
  float mScale[3] = {1.0f, 1.0f, 1.0f};  // not stored in the file; flags may change them
  bool mHasMaterial = false;
  std::unique_ptr<Material> mMaterial;  // owned; null unless mHasMaterial
};
