// Arena 3, the Intermediate arena: a square floor round a pit in the
// middle, crossed by two narrow bridges, with walls along the outer sides
// broken in the middle of each.

#include "tools/gen/ArenaKit.h"

namespace gen {

WorldModel MakeIntermediateArena() {
  ArenaLook look;
  look.floorTexture = "bluechecker.bmp";
  look.sideTexture = "bluebrick.png";
  look.rimTexture = "greyoutlinechecker.png";
  look.plain[0] = 0.6f;
  look.plain[1] = 0.7f;
  look.plain[2] = 1.0f;
  look.fog[0] = 0.6f;
  look.fog[1] = 0.65f;
  look.fog[2] = 0.95f;

  Arena a(look);
  constexpr float kOuter = 480.0f, kPit = 130.0f, kBridge = 45.0f;
  a.Slab(RectOutline(-kOuter, -kOuter, kOuter, -kPit), 0.0f);
  a.Slab(RectOutline(-kOuter, kPit, kOuter, kOuter), 0.0f);
  a.Slab(RectOutline(-kOuter, -kPit, -kPit, kPit), 0.0f);
  a.Slab(RectOutline(kPit, -kPit, kOuter, kPit), 0.0f);
  // The bridges over the pit, one along each axis, and the square where
  // they cross.
  a.Slab(RectOutline(-kPit, -kBridge, -kBridge, kBridge), 0.0f, "FLOOR", "greyoutlinechecker.png");
  a.Slab(RectOutline(kBridge, -kBridge, kPit, kBridge), 0.0f, "FLOOR", "greyoutlinechecker.png");
  a.Slab(RectOutline(-kBridge, -kPit, kBridge, -kBridge), 0.0f, "FLOOR", "greyoutlinechecker.png");
  a.Slab(RectOutline(-kBridge, kBridge, kBridge, kPit), 0.0f, "FLOOR", "greyoutlinechecker.png");
  a.Slab(RectOutline(-kBridge, -kBridge, kBridge, kBridge), 0.0f, "FLOOR", "greyoutlinechecker.png");
  // Each outer side has two walls and an open gap of 240 in its middle.
  constexpr float kEdge = kOuter - 10.0f, kGap = 120.0f;
  const float sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& side : sides) {
    for (float sign : {-1.0f, 1.0f}) {
      const float along0 = sign * kGap, along1 = sign * kEdge;
      if (side[0] != 0.0f) {
        a.Wall({side[0] * kEdge, along0}, {side[0] * kEdge, along1}, 20.0f, 0.0f);
      } else {
        a.Wall({along0, side[1] * kEdge}, {along1, side[1] * kEdge}, 20.0f, 0.0f);
      }
    }
  }
  a.Starts(0.0f, 300.0f);
  for (const ArenaPoint& p : RegularOutline(4, 420.0f, 0.0f)) a.Platform(p.x, p.z, 0.0f);
  a.Surroundings(kOuter + 300.0f, kOuter * 1.2f);
  return a.Build();
}

}  // namespace gen
