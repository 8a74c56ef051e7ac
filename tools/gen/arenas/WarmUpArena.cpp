// Arena 1, the Warm-Up arena: an octagon with low walls on every other
// side, so that four sides are open drops, and a raised dais in the middle
// that slopes down on every side.

#include "tools/gen/ArenaKit.h"

namespace gen {

WorldModel MakeWarmUpArena() {
  ArenaLook look;
  look.floorTexture = "pinkchecker.bmp";
  look.sideTexture = "purplebrick.png";
  look.rimTexture = "brownbrick.png";
  look.plain[0] = 1.0f;
  look.plain[1] = 0.6f;
  look.plain[2] = 1.0f;
  look.fog[0] = 0.85f;
  look.fog[1] = 0.7f;
  look.fog[2] = 0.95f;

  Arena a(look);
  constexpr float kRadius = 520.0f;
  a.Slab(RegularOutline(8, kRadius, 22.5f), 0.0f);
  // Walls on the sides facing the four axes; the diagonal sides are open.
  const std::vector<ArenaPoint> corners = RegularOutline(8, kRadius - 12.0f, 22.5f);
  for (int i = 7; i < 8 + 7; i += 2) {
    a.Wall(corners[i % 8], corners[(i + 1) % 8], 20.0f, 0.0f);
  }
  // The dais in the middle, 30 high, sloping down on all sides.
  a.Mound(RegularOutline(8, 110.0f, 22.5f), 0.0f, 30.0f, 2.0f, "purplechecker.bmp");
  a.Starts(0.0f, 300.0f);
  for (const ArenaPoint& p : RegularOutline(4, 360.0f, 0.0f)) a.Platform(p.x, p.z, 0.0f);
  a.Surroundings(kRadius + 260.0f, kRadius);
  return a.Build();
}

}  // namespace gen
