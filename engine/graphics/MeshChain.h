#pragma once
// MeshChain: one mesh drawn over and over along a segment (the drawbridge's
// chains). The two orientations alternate along the chain, starting with
// the second; the user sets them after construction.

#include "engine/util/Matrix.h"
#include "engine/util/Vec3.h"

class Graphics;
class Mesh;

class MeshChain {
 public:
  explicit MeshChain(Graphics* graphics);
  MeshChain(const MeshChain&) = delete;
  MeshChain& operator=(const MeshChain&) = delete;
  virtual ~MeshChain();

  // trunc(|end - start| / spacing) copies, one step apart from the start;
  // a segment shorter than the spacing (or a spacing of 0 or less) draws
  // nothing. Texels with alpha below 128 are not drawn.
  void Draw(const Vec3& start, const Vec3& end, Mesh* mesh, float spacing);

  Graphics* mGraphics;  // not owned
  Matrix mFirst;        // orientation of the second, fourth ... copy
  Matrix mSecond;       // orientation of the first, third ... copy
};
