#pragma once
// PathTracker: follows the parameter of a level path whose point is nearest
// to a moving point, cheaply from update to update. After a restart the
// first FindNearest searches along the whole path; every later call takes
// one local step. The board keeps two (its camera locus uses the first).

#include "engine/util/Vec3.h"

class Path;

class PathTracker {
 public:
  PathTracker() = default;

  // Parameter 0 and the first-call search armed again.
  void Restart();
  // Follows `path` (none: FindNearest and GetPoint do nothing useful).
  void SetPath(Path* path) { mPath = path; }

  // Moves mParameter toward the parameter whose path point (x(t), 0, z(t))
  // is nearest to (x, z). Each step weighs nine candidates around the
  // current parameter (0, -+0.001, -+0.01, -+0.05, -+0.1, clamped to the
  // path); the nearest wins, the earlier one on a tie. The first call takes
  // up to 100000 steps and stops early on a finest step within 5 units of
  // the point (its y counted against the path's 0); later calls take one.
  void FindNearest(float x, float y, float z);
  // The path point at the current parameter; the origin without a path.
  Vec3 GetPoint() const;

  Path* mPath = nullptr;     // the path followed; owned by its world
  float mParameter = 0.0f;   // current parameter, key units, 0 .. keys - 1
  bool mFirstCall = true;    // the next FindNearest searches
};
