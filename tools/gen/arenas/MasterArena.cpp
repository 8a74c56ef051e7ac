// Arena 12, the Master arena: a broad octagon with four columns round its middle
// and two launch pads ("E:LAUNCH") at its open edges that throw a ball straight up
// from the launch point in the middle, back into the fight.

#include "tools/gen/ArenaKit.h"

namespace gen {

WorldModel MakeMasterArena() {
  ArenaLook look;
  look.floorTexture = "greyoutlinechecker.png";
  look.sideTexture = "brownbrick.png";
  look.rimTexture = "redbrick.png";
  look.plain[0] = 0.7f;
  look.plain[1] = 0.7f;
  look.plain[2] = 0.7f;
  look.fog[0] = 0.7f;
  look.fog[1] = 0.7f;
  look.fog[2] = 0.75f;

  Arena a(look);
  constexpr float kRadius = 560.0f;
  a.Slab(RegularOutline(8, kRadius, 22.5f), 0.0f);
  // Four round columns round the middle.
  for (const ArenaPoint& p : RegularOutline(4, 190.0f, 45.0f)) a.Post("COLUMN", p.x, p.z, 0.0f, 40.0f, 90.0f);
  const std::vector<ArenaPoint> corners = RegularOutline(8, kRadius - 12.0f, 22.5f);
  for (int i = 1; i < 8; i += 2) a.Wall(corners[i], corners[(i + 1) % 8], 20.0f, 0.0f);
  // The pads lie on the open sides toward -x and +x.
  for (float sign : {-1.0f, 1.0f}) {
    const float x0 = sign > 0 ? 400.0f : -480.0f;
    const float min[3] = {x0, 0.0f, -70.0f};
    const float max[3] = {x0 + 80.0f, 30.0f, 70.0f};
    a.Trigger("E:LAUNCH", min, max);
    const float markMin[3] = {x0, 0.5f, -70.0f};
    const float markMax[3] = {x0 + 80.0f, 6.0f, 70.0f};
    a.Marker(markMin, markMax, 1.0f, 0.3f, 0.1f);
  }
  a.AddSpot("LAUNCHPOINT", 0.0f, 60.0f, 0.0f);
  a.Starts(0.0f, 300.0f);
  for (const ArenaPoint& p : RegularOutline(4, 380.0f, 0.0f)) a.Platform(p.x, p.z, 0.0f);
  a.Surroundings(kRadius + 260.0f, kRadius);
  return a.Build();
}

}  // namespace gen
