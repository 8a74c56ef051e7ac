// Arena 4, the Dizzy arena: a round floor about a turning disc (the swirl,
// "SPINNY" on the Dizzy race's swirl world, 260 across its radius) that
// fills its middle, with two arcs of wall on the rim.

#include "tools/gen/ArenaKit.h"

namespace gen {

WorldModel MakeDizzyArena() {
  ArenaLook look;
  look.floorTexture = "brightgreenchecker.bmp";
  look.sideTexture = "brightgreenbrick.png";
  look.rimTexture = "greenbrick.png";
  look.plain[0] = 0.6f;
  look.plain[1] = 1.0f;
  look.plain[2] = 0.6f;
  look.fog[0] = 0.7f;
  look.fog[1] = 0.95f;
  look.fog[2] = 0.7f;

  Arena a(look);
  // The swirl's top lies just over the floor round it, a small gap between.
  constexpr float kSwirl = 260.0f, kInner = kSwirl + 4.0f, kOuter = 540.0f;
  a.Ring(kInner, kOuter, 0.0f, 360.0f, 0.0f);
  a.AddSpot("SPINNY", 0.0f, 0.0f, 0.0f);
  a.RingWall(kOuter - 12.0f, 20.0f, 30.0f, 150.0f, 0.0f);
  a.RingWall(kOuter - 12.0f, 20.0f, 210.0f, 330.0f, 0.0f);
  a.Starts(0.0f, 340.0f);
  for (const ArenaPoint& p : RegularOutline(4, 420.0f, 45.0f)) a.Platform(p.x, p.z, 0.0f);
  a.Surroundings(kOuter + 260.0f, kOuter);
  return a.Build();
}

}  // namespace gen
