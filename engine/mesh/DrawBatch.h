#pragma once
// DrawBatch: one run of triangles of a face group, drawn as one triangle
// strip of mTriangleCount triangles. A batch either owns its strip's
// vertices (".mesh" strips until the shared buffer takes them, and strips
// made by the stripifier) or addresses a shared array: the mesh's shared
// vertex array (mStartVertex) or a world's vertex pool (mFirstVertex).

#include "engine/graphics/Vertices.h"

#include <cstdint>
#include <memory>

class DrawBatch {
 public:
  DrawBatch() = default;
  DrawBatch(const DrawBatch&) = delete;
  DrawBatch& operator=(const DrawBatch&) = delete;
  virtual ~DrawBatch();

  // The strip's own vertices, or nullptr once they were moved away.
  const LitVertex* Vertices() const { return mVertices.get(); }
  // Gives the batch its own copy of mTriangleCount + 2 vertices.
  void SetVertices(const LitVertex* vertices);
  void FreeVertices() { mVertices.reset(); }

  int32_t mTriangleCount = 0;  // triangles of the strip; it has mTriangleCount + 2 vertices
  int32_t mStartVertex = 0;    // where the strip starts in the mesh's shared vertex array
  int32_t mFirstVertex = 0;    // where the strip starts in a world's vertex pool
  std::unique_ptr<LitVertex[]> mVertices;  // owned strip vertices, or nullptr
};
