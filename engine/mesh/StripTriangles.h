#pragma once
// The triangle strips of meshes and worlds: triangle k of a strip has the
// corners k, k + 1 and k + 2, the last two swapped on odd k so that every
// triangle keeps the strip's winding; and the one walk over a group's
// strips that building, shadows, box queries and collisions share.

#include "engine/graphics/Vertices.h"
#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"

#include <cstdint>
#include <vector>

// The corners of triangle k of the strip starting at `strip`.
inline void StripTriangle(const LitVertex* strip, int k, const LitVertex* corners[3]) {
  corners[0] = strip + k;
  corners[1] = strip + k + (k % 2 == 0 ? 1 : 2);
  corners[2] = strip + k + (k % 2 == 0 ? 2 : 1);
}

// Calls fn(corners) for every triangle of the group's strips, batch by
// batch and k by k. The strips stand in `pool` when one is given (a world's
// vertex pool; a strip that would run past its end is passed over), else in
// `data`'s own vertices (a batch's own, or the shared array).
template <class Fn>
void ForEachStripTriangle(const MeshGroup& group, const std::vector<LitVertex>* pool,
                          const MeshData& data, Fn&& fn) {
  for (int b = 0; b < group.BatchCount(); ++b) {
    const DrawBatch* batch = group.Batch(b);
    if (batch == nullptr || batch->mTriangleCount <= 0) continue;
    const LitVertex* strip = nullptr;
    if (pool != nullptr) {
      const int64_t end = static_cast<int64_t>(batch->mFirstVertex) + batch->mTriangleCount + 2;
      if (batch->mFirstVertex < 0 || end > static_cast<int64_t>(pool->size())) continue;
      strip = pool->data() + batch->mFirstVertex;
    } else {
      strip = data.BatchVertices(*batch);
    }
    if (strip == nullptr) continue;
    for (int k = 0; k < batch->mTriangleCount; ++k) {
      const LitVertex* corners[3];
      StripTriangle(strip, k, corners);
      fn(corners);
    }
  }
}
