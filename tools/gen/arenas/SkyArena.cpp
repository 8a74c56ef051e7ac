// Arena 11, the Sky arena: a six by six grid of round pads high in the sky,
// close enough to roll across but with gaps at their corners a ball can
// fall through, each standing on a pillar ("PILLAR<n>", where the board
// draws its marble pillar), with a pop cylinder ("POPCYLINDER<n>", n = row
// x 6 + column + 1) sunk in its middle under a faint plate. Beyond the grid
// on each side runs a narrow strip with six edge cylinders
// ("EDGECYLINDER<n>": the -z strip 1 to 6, +x 7 to 12, +z 13 to 18, -x 19
// to 24), which pop six at a time.

#include "tools/gen/ArenaKit.h"

#include <string>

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
  // The cylinders' templates: radius 32, the top 44 over the floor when up
  // and 1 under it when sunk.
  constexpr float kCylinderTop = 44.0f, kCylinderRadius = 32.0f, kPillarRadius = 22.0f;
  const float origin = -kPitch * (kPads - 1) * 0.5f;
  int pillars = 0;
  auto pillar = [&](float x, float z) {
    a.Support(x, z, 0.0f, kPillarRadius, "PILLAR" + std::to_string(++pillars) + " (NOCOLLIDE) (NOSHADOW)");
  };
  for (int row = 0; row < kPads; ++row) {
    for (int column = 0; column < kPads; ++column) {
      const float x = origin + column * kPitch, z = origin + row * kPitch;
      std::vector<ArenaPoint> outline = RegularOutline(12, kRadius, 15.0f);
      for (ArenaPoint& p : outline) {
        p.x += x;
        p.z += z;
      }
      a.Slab(outline, 0.0f);
      pillar(x, z);
      a.AddSpot("POPCYLINDER" + std::to_string(row * kPads + column + 1), x, kCylinderTop, z);
      const float plateMin[3] = {x - kCylinderRadius - 4.0f, 0.2f, z - kCylinderRadius - 4.0f};
      const float plateMax[3] = {x + kCylinderRadius + 4.0f, 0.6f, z + kCylinderRadius + 4.0f};
      a.Marker(plateMin, plateMax, 1.0f, 1.0f, 1.0f);
    }
  }
  // The edge strips, 10 out from the pads and 80 wide, turned a quarter on
  // each time: -z, +x, +z, -x.
  constexpr float kGap = 10.0f, kStrip = 80.0f;
  const float inner = -origin + kRadius + kGap, middle = inner + kStrip * 0.5f, outer = inner + kStrip;
  const float reach = -origin + kRadius;
  int edge = 0;
  for (int side = 0; side < 4; ++side) {
    // (along, out) to (x, z): -z: (a, -o); +x: (o, a); +z: (-a, o); -x: (-o, -a).
    auto place = [side](float along, float out) {
      switch (side) {
        case 0: return ArenaPoint{along, -out};
        case 1: return ArenaPoint{out, along};
        case 2: return ArenaPoint{-along, out};
        default: return ArenaPoint{-out, -along};
      }
    };
    const ArenaPoint c0 = place(-reach, inner), c1 = place(reach, outer);
    a.Slab(RectOutline(c0.x, c0.z, c1.x, c1.z), 0.0f);
    for (float along : {-kPitch * 1.5f, kPitch * 1.5f}) {
      const ArenaPoint p = place(along, middle);
      pillar(p.x, p.z);
    }
    for (int column = 0; column < kPads; ++column) {
      const ArenaPoint p = place(origin + column * kPitch, middle);
      a.AddSpot("EDGECYLINDER" + std::to_string(++edge), p.x, kCylinderTop, p.z);
    }
  }
  a.Starts(0.0f, 240.0f);
  // Platforms over pads, none on the camera's side of the middle.
  for (const ArenaPoint& p : {ArenaPoint{-240.0f, 240.0f}, ArenaPoint{240.0f, 240.0f},
                              ArenaPoint{-240.0f, -240.0f}, ArenaPoint{400.0f, -80.0f}}) {
    a.Platform(p.x, p.z, 0.0f);
  }
  a.Surroundings(outer + 300.0f, outer + 40.0f);
  return a.Build();
}

}  // namespace gen
