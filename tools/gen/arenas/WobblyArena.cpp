// Arena 10, the Wobbly arena: a three by three field of square tiles with
// narrow seams between them and no walls at all. The middle tile and the
// four beside it are tilting tiles ("WOBBLY1…" on the arena's own tile
// world, "Levels\Level7-Wobbly8"), which tip toward the balls on them; the
// four corner tiles are fixed and carry the spawn platforms.

#include "tools/gen/ArenaKit.h"
#include "tools/gen/MachineKit.h"

#include <string>
#include <utility>

namespace gen {
namespace {

constexpr float kTileHalf = 150.0f;  // the tile's half size: the reach of its full tilt
constexpr float kPitch = 310.0f;     // tile middles apart: a 10 wide seam

}  // namespace

// The tilting tile, 300 square and 20 thick, its top at its pivot.
NamedWorld MakeWobblyArenaTile() {
  WorldModel w;
  WorldGroupModel top = MachineGroup("N:SQUAREWOBBLY", TexturedMaterial("brightgreenchecker.bmp"));
  AddBlock(w, top, -kTileHalf, -20.0f, -kTileHalf, kTileHalf, 0.0f, kTileHalf, kTileHalf / 100.0f);
  WorldGroupModel pivot =
      MachineGroup("PIVOT (NOCOLLIDE) (NOSHADOW)", MaterialModel::Colour(0.35f, 0.25f, 0.15f));
  AddBlock(w, pivot, -14.0f, -60.0f, -14.0f, 14.0f, -20.0f, 14.0f);
  return MachineWorld("Levels\\Level7-Wobbly8", {top, pivot}, std::move(w));
}

WorldModel MakeWobblyArena() {
  ArenaLook look;
  look.floorTexture = "brightgreenchecker.bmp";
  look.sideTexture = "greenbrick.png";
  look.rimTexture = "brownbrick.png";
  look.plain[0] = 0.62f;
  look.plain[1] = 0.84f;
  look.plain[2] = 0.3f;
  look.fog[0] = 0.75f;
  look.fog[1] = 0.9f;
  look.fog[2] = 0.65f;

  Arena a(look);
  int tiles = 0;
  for (int row = -1; row <= 1; ++row) {
    for (int column = -1; column <= 1; ++column) {
      const float x = column * kPitch, z = row * kPitch;
      if (row != 0 && column != 0) {
        a.Slab(RectOutline(x - kTileHalf, z - kTileHalf, x + kTileHalf, z + kTileHalf), 0.0f);
        a.Support(x, z, 0.0f, 14.0f);
        a.Platform(x, z, 0.0f);
      } else {
        a.AddSpot("WOBBLY1-" + std::to_string(++tiles), x, 0.0f, z);
        a.Support(x, z, -20.0f, 14.0f);
      }
    }
  }
  // Starts on the tilting tiles beside the middle, which stay level until
  // the fight begins.
  a.Starts(0.0f, 240.0f, 60.0f);
  a.Surroundings(kPitch * 1.5f + 350.0f, kPitch * 1.5f + 30.0f);
  return a.Build();
}

}  // namespace gen
