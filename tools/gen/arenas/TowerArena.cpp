// Arena 5, the Tower arena: a low octagon with walls on every other side and
// a raised square keep in the middle whose sides slope down all round.

#include "tools/gen/ArenaKit.h"

namespace gen {

WorldModel MakeTowerArena() {
  ArenaLook look;
  look.floorTexture = "yelllowchecker.png";
  look.sideTexture = "orangebrick.png";
  look.rimTexture = "redbrick.png";
  look.plain[0] = 1.0f;
  look.plain[1] = 0.85f;
  look.plain[2] = 0.3f;
  look.fog[0] = 0.95f;
  look.fog[1] = 0.9f;
  look.fog[2] = 0.65f;

  Arena a(look);
  constexpr float kRadius = 540.0f, kKeep = 110.0f, kHeight = 60.0f;
  a.Slab(RegularOutline(8, kRadius, 22.5f), 0.0f);
  // The keep: a square plateau 60 high whose sides slope down all round.
  a.Mound(RectOutline(-kKeep, -kKeep, kKeep, kKeep), 0.0f, kHeight, 2.0f, "redchecker.bmp");
  const std::vector<ArenaPoint> corners = RegularOutline(8, kRadius - 12.0f, 22.5f);
  for (int i = 0; i < 8; i += 2) a.Wall(corners[i], corners[i + 1], 20.0f, 0.0f);
  a.Starts(0.0f, 330.0f);
  for (const ArenaPoint& p : RegularOutline(4, 380.0f, 0.0f)) a.Platform(p.x, p.z, 0.0f);
  a.Surroundings(kRadius + 260.0f, kRadius);
  return a.Build();
}

}  // namespace gen
