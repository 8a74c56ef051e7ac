// Feeds arbitrary bytes to the ".meshworld" reader; a world it accepts is
// finalised and queried as a board would.
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Path.h"
#include "engine/util/BoundingBox.h"
#include "engine/util/PointerList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MeshWorld world(static_cast<Graphics*>(nullptr));
  if (!world.ReadBytes(data, size, "fuzz.meshworld")) return 0;
  world.Finalize();
  bool found = false;
  world.FindSpot("SAFESPOT", &found);
  if (Path* path = world.FindPath("CAMERALOCUS")) path->PointAt(0.5f);
  PointerList list;
  world.FindGroups("N:GOAL", &list);
  world.TrianglesInBox(BoundingBox(Vec3(-100, -100, -100), Vec3(100, 100, 100)), &list);
  MeshWorld instance(&world);
  return 0;
}
