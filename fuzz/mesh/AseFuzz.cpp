// Feeds arbitrary text to the ".ase" reader with optimisation, so the
// stripifier and the per-group welding see every parsed group.
#include "platform/backend/Platform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshData.h"
#include "platform/window/MessageBox.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static plat::Platform platform(plat::PlatformKind::Recording);  // boxes recorded
  plat::ClearRecordedMessageBoxes();
  Mesh mesh(nullptr);
  mesh.mData = new MeshData(nullptr);
  mesh.mOwnsData = true;
  ParseAse(data, size, mesh.mData, true);
  mesh.BuildAfterText();
  return 0;
}
