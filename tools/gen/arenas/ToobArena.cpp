// Arena 9, the Toob arena: a round floor inside five tall curved walls
// with gaps between them, and five lit bumpers ("N:BUMPER1" to
// "N:BUMPER5") in a ring.

#include "tools/gen/ArenaKit.h"

#include <string>

namespace gen {

WorldModel MakeToobArena() {
  ArenaLook look;
  look.floorTexture = "toobchecker.png";
  look.sideTexture = "toobbrick.png";
  look.rimTexture = "toobbrick.png";
  look.plain[0] = 0.6f;
  look.plain[1] = 0.9f;
  look.plain[2] = 1.0f;
  look.fog[0] = 0.6f;
  look.fog[1] = 0.85f;
  look.fog[2] = 0.95f;

  Arena a(look);
  constexpr float kRadius = 500.0f;
  a.Slab(RegularOutline(24, kRadius), 0.0f);
  for (int arc = 0; arc < 5; ++arc) {
    const float from = 72.0f * arc + 14.0f;
    a.RingWall(kRadius - 14.0f, 24.0f, from, from + 44.0f, 0.0f, 64.0f);
  }
  int bumper = 1;
  for (const ArenaPoint& p : RegularOutline(5, 210.0f, 90.0f)) {
    a.Post("N:BUMPER" + std::to_string(bumper++), p.x, p.z, 0.0f, 30.0f, 60.0f);
  }
  a.Starts(0.0f, 340.0f);
  for (const ArenaPoint& p : RegularOutline(4, 340.0f, 0.0f)) a.Platform(p.x, p.z, 0.0f);
  a.Surroundings(kRadius + 260.0f, kRadius);
  return a.Build();
}

}  // namespace gen
