// Arena 10, the Wobbly arena: a six by six field of square tiles with
// narrow seams between them and four tiles missing, holes a ball can drop
// through, and no walls at all.

#include "tools/gen/ArenaKit.h"

namespace gen {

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
  constexpr int kTiles = 6;
  constexpr float kPitch = 160.0f, kSeam = 8.0f;
  const float origin = -kPitch * kTiles * 0.5f;
  for (int row = 0; row < kTiles; ++row) {
    for (int column = 0; column < kTiles; ++column) {
      // The holes: one tile in from each corner, off the start lines.
      const bool hole = (row == 1 || row == 4) && (column == 1 || column == 4);
      if (hole) continue;
      const float x0 = origin + column * kPitch + kSeam * 0.5f;
      const float z0 = origin + row * kPitch + kSeam * 0.5f;
      a.Slab(RectOutline(x0, z0, x0 + kPitch - kSeam, z0 + kPitch - kSeam), 0.0f);
      a.Support(x0 + (kPitch - kSeam) * 0.5f, z0 + (kPitch - kSeam) * 0.5f, 0.0f, 10.0f);
    }
  }
  // Starts and platforms in the middle of whole tiles, clear of the seams.
  a.Starts(0.0f, 240.0f, 80.0f);
  for (const ArenaPoint& p : {ArenaPoint{400.0f, 80.0f}, ArenaPoint{-80.0f, 400.0f},
                              ArenaPoint{-400.0f, -80.0f}, ArenaPoint{80.0f, -400.0f}}) {
    a.Platform(p.x, p.z, 0.0f);
  }
  a.Surroundings(kPitch * kTiles * 0.5f + 300.0f, kPitch * kTiles * 0.62f);
  return a.Build();
}

}  // namespace gen
