// Feeds arbitrary bytes to the ".cached" reader; accepted arrays are built
// into a subset mesh.
#include "engine/mesh/SubsetMesh.h"
#include "engine/mesh/VertexCache.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VertexCache cache(nullptr, false, 2.0f, 4096);
  if (!cache.ReadCacheBytes(data, size)) return 0;
  cache.BuildMesh();
  return 0;
}
