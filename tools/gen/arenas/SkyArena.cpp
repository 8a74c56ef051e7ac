// Arena 11, the Sky arena: a six by six grid of round pads high in the sky,
// close enough to roll across but with gaps at their corners a ball can
// fall through, each standing on a pillar.

#include "tools/gen/ArenaKit.h"

namespace gen {

WorldModel MakeSkyArena() {
  ArenaLook look;
  look.floorTexture = "skychecker.png";
  look.sideTexture = "bluebrick.png";
  look.rimTexture = "greyoutlinechecker.png";
  look.plain[0] = 0.09f;
  look.plain[1] = 0.58f;
  look.plain[2] = 0.93f;
  look.fog[0] = 0.6f;
  look.fog[1] = 0.8f;
  look.fog[2] = 1.0f;

  Arena a(look);
  constexpr int kPads = 6;
  constexpr float kPitch = 160.0f, kRadius = 84.0f;
  const float origin = -kPitch * (kPads - 1) * 0.5f;
  for (int row = 0; row < kPads; ++row) {
    for (int column = 0; column < kPads; ++column) {
      const float x = origin + column * kPitch, z = origin + row * kPitch;
      std::vector<ArenaPoint> outline = RegularOutline(12, kRadius, 15.0f);
      for (ArenaPoint& p : outline) {
        p.x += x;
        p.z += z;
      }
      a.Slab(outline, 0.0f);
      a.Support(x, z, 0.0f, 22.0f);
    }
  }
  a.Starts(0.0f, 240.0f);
  // Platforms over pads, none on the camera's side of the middle.
  for (const ArenaPoint& p : {ArenaPoint{-240.0f, 240.0f}, ArenaPoint{240.0f, 240.0f},
                              ArenaPoint{-240.0f, -240.0f}, ArenaPoint{400.0f, -80.0f}}) {
    a.Platform(p.x, p.z, 0.0f);
  }
  a.Surroundings(kPitch * kPads * 0.5f + 300.0f, kPitch * kPads * 0.55f);
  return a.Build();
}

}  // namespace gen
