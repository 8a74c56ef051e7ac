// Arena 2, the Beginner arena: a round floor with four lit bumpers
// ("N:BUMPER1" to "N:BUMPER4") round the middle and four arcs of wall with
// open gaps between them.

#include "tools/gen/ArenaKit.h"

#include <string>

namespace gen {

WorldModel MakeBeginnerArena() {
  ArenaLook look;
  look.floorTexture = "orangechecker.bmp";
  look.sideTexture = "orangebrick.png";
  look.rimTexture = "brownbrick.png";
  look.plain[0] = 1.0f;
  look.plain[1] = 0.8f;
  look.plain[2] = 0.4f;
  look.fog[0] = 0.95f;
  look.fog[1] = 0.8f;
  look.fog[2] = 0.6f;

  Arena a(look);
  constexpr float kRadius = 500.0f;
  a.Slab(RegularOutline(24, kRadius), 0.0f);
  for (int arc = 0; arc < 4; ++arc) {
    const float from = 90.0f * arc + 20.0f;
    a.RingWall(kRadius - 12.0f, 20.0f, from, from + 50.0f, 0.0f);
  }
  int bumper = 1;
  for (const ArenaPoint& p : RegularOutline(4, 190.0f, 45.0f)) {
    a.Post("N:BUMPER" + std::to_string(bumper++), p.x, p.z, 0.0f, 34.0f, 60.0f);
  }
  a.Starts(0.0f, 300.0f);
  for (const ArenaPoint& p : RegularOutline(4, 330.0f, 0.0f)) a.Platform(p.x, p.z, 0.0f);
  a.Surroundings(kRadius + 260.0f, kRadius);
  return a.Build();
}

}  // namespace gen
