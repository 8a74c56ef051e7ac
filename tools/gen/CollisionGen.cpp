// Writes the ".meshcollision" twins of the worlds the game builds collision
// trees from, and of the test world. The game itself builds its trees from the
// worlds; these files serve tools and tests.

#include "tools/gen/CollisionWriter.h"
#include "tools/gen/Generator.h"
#include "tools/gen/WorldWriter.h"

#include <cstdio>
#include <string_view>

namespace gen {
namespace {

// The worlds declared with a collision mesh built from them.
constexpr std::string_view kCollisionWorlds[] = {
    "Levels\\MouseTrap",
    "Levels\\Level4-Trapdoor1",
    "Levels\\Level4-Trapdoor2",
    "Levels\\PopupSign",
};

bool GenerateCollisions(const DataTree& tree) {
  bool ok = true;
  int written = 0;
  for (const NamedWorld& named : DeclaredWorlds()) {
    for (std::string_view name : kCollisionWorlds) {
      if (named.gamePath != name) continue;
      ok = WriteCollisionFile(tree, named.gamePath, CollisionFromWorld(named.world)) && ok;
      ++written;
    }
  }
  if (written != static_cast<int>(std::size(kCollisionWorlds))) {
    std::fprintf(stderr, "datagen: %d of %zu collision source worlds found\n", written,
                 std::size(kCollisionWorlds));
    ok = false;
  }
  ok = WriteCollisionFile(tree, "Levels\\TestWorld", CollisionFromWorld(MakeTestWorld())) && ok;
  return ok;
}

}  // namespace

// After the worlds (which the mesh generator writes), whatever their order.
TW_GENERATOR("collision", 60, GenerateCollisions);

}  // namespace gen
