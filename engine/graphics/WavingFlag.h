#pragma once
// WavingFlag: the cloth of the board flags, a strip of quads along the
// cloth's length from the pole (x = 0 at column 0) to the tip along +z,
// whose sideways wave travels along it. Rebuilt once per drawn frame; a
// board keeps one and draws it at every flag placement with that
// placement's transform. Callers may change the segment count, length,
// height, amplitude, cycles or the tapered flag and then call SetSegments.

#include "engine/graphics/Vertices.h"
#include "engine/mesh/Material.h"

#include <cstdint>
#include <memory>
#include <vector>

class Graphics;
class Matrix;

namespace plat {
class DeviceBuffer;
}

class WavingFlag {
 public:
  explicit WavingFlag(Graphics* graphics);
  WavingFlag(const WavingFlag&) = delete;
  WavingFlag& operator=(const WavingFlag&) = delete;
  virtual ~WavingFlag();

  // Rebuilds the arrays for the current segment count and length.
  void SetSegments();
  // Rebuild (once per frame), then one strip of 2n triangles with culling
  // off, unless a sphere of radius max(L, H) at the transform's origin is
  // outside the view.
  void Draw(const Matrix* transform, const Material* material);
  // Recomputes the vertices when the frame counter moved on.
  void Rebuild();

  Graphics* mGraphics;              // not owned
  int32_t mSegments = 10;           // n
  std::vector<LitVertex> mVertices; // 2n + 2: per column (pole to tip) top, then bottom
  std::unique_ptr<plat::DeviceBuffer> mBuffer;  // dynamic copy of mVertices, or null
  float mLength = 100.0f;           // L, along z
  float mHeight = 75.0f;            // H, downward from the top edge
  float mSegmentLength = 10.0f;     // L / n from the last SetSegments
  float mAmplitude = 20.0f;         // sideways swing at the tip
  float mCycles = 1.5f;             // waves along the cloth
  float mPhase = 0.0f;              // degrees, a random whole number 0..359
  int32_t mLastFrame = -1;          // Graphics frame counter at the last rebuild
  Material mMaterial;               // white; used when Draw gets none
  bool mTapered = false;            // pennant: a point at mid-height at the tip
  int32_t mVertexCount = 0;         // 2n + 2
};
