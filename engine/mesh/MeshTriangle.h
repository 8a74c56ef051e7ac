#pragma once
// MeshTriangle: three LitVertex corners in drawing order. Text-export groups
// hold their faces as MeshTriangle records; the collision trees reuse the
// record for their triangles.

#include "engine/graphics/Vertices.h"

struct MeshTriangle {
  LitVertex mCorners[3];  // corners 0, 1, 2 in drawing (clockwise-front) order
};
