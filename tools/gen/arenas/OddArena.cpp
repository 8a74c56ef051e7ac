// Arena 8, the Odd arena: a hexagon with walls on three of its sides and a
// raised triangle of floor in the middle that slopes down on its sides.

#include "tools/gen/ArenaKit.h"

namespace gen {

WorldModel MakeOddArena() {
  ArenaLook look;
  look.floorTexture = "orangechecker.bmp";
  look.sideTexture = "redbrick.png";
  look.rimTexture = "orangebrick.png";
  look.plain[0] = 1.0f;
  look.plain[1] = 0.7f;
  look.plain[2] = 0.3f;
  look.fog[0] = 0.95f;
  look.fog[1] = 0.75f;
  look.fog[2] = 0.55f;

  Arena a(look);
  constexpr float kRadius = 540.0f, kHeight = 30.0f;
  a.Slab(RegularOutline(6, kRadius, 0.0f), 0.0f);
  const std::vector<ArenaPoint> corners = RegularOutline(6, kRadius - 12.0f, 0.0f);
  for (int i = 0; i < 6; i += 2) a.Wall(corners[i], corners[i + 1], 20.0f, 0.0f);
  // The raised triangle in the middle, sloping down on its three sides.
  a.Mound(RegularOutline(3, 150.0f, 30.0f), 0.0f, kHeight, 2.0f, "yelllowchecker.png");
  a.Starts(0.0f, 330.0f);
  for (const ArenaPoint& p : RegularOutline(4, 360.0f, 0.0f)) a.Platform(p.x, p.z, 0.0f);
  a.Surroundings(kRadius + 260.0f, kRadius);
  return a.Build();
}

}  // namespace gen
