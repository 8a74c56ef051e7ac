// Feeds arbitrary bytes to the ".meshcollision" reader; a tree it accepts is
// then swept through and cast against, so the walk meets whatever the reader
// let in (huge, NaN and degenerate coordinates).

#include "engine/mesh/MeshCollision.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MeshCollision tree;
  if (!tree.ReadBuffer(data, size)) return 0;
  tree.Cast(Vec3(0.0f, 100.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 25.0f);
  tree.Cast(Vec3(10.0f, 0.0f, -5.0f), Vec3(1.0f, 0.2f, 0.3f), 1.0f);
  return 0;
}
