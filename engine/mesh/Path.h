#pragma once
// Path: a named curve over the ground plane of a level, from the key points
// of its world file (x and z kept, y dropped), with one Spline per axis.
// Owned by the world's shared record.

#include "engine/mesh/Spline.h"
#include "engine/util/String.h"
#include "engine/util/Vec3.h"

#include <vector>

class Path {
 public:
  Path() = default;
  Path(const Path&) = delete;
  Path& operator=(const Path&) = delete;
  virtual ~Path() = default;

  // Appends a key (y is dropped) ...
  void AddKey(float x, float z);
  // ... and fits both splines once every key is in.
  void Fit();
  // (x(t), 0, z(t)), t held to 0 .. KeyCount() - 1.
  Vec3 PointAt(float t) const;
  int KeyCount() const { return static_cast<int>(mXKeys.size()); }

  String mName;                // as stored in the file
  std::vector<float> mXKeys;   // key x values, file order
  std::vector<float> mZKeys;   // key z values, file order
  Spline mXSpline;
  Spline mZSpline;
};
