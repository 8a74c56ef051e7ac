// Feeds arbitrary bytes to the ".mesh" reader; a model it accepts is welded
// as a load would, so the builder meets whatever the reader let in.
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshData.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Mesh mesh(nullptr);
  mesh.mData = new MeshData(nullptr);
  mesh.mOwnsData = true;
  if (!mesh.mData->ReadBytes(data, size, "fuzz.mesh")) return 0;
  mesh.BuildAfterBinary();
  mesh.IsVisible();
  return 0;
}
