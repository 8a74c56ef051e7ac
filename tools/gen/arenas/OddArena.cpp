// Arena 8, the Odd arena: an octagon with walls on its +x and -z sides and
// a raised triangle of floor in the middle that slopes down on its sides,
// and beyond its -x and +z sides a floor in front of a tall wall. Near each
// tall wall a zone turns gravity toward it ("E:GRAVITY<TYPE>X</TYPE>" pulls
// toward -x, "Z" toward +z), so that a ball there falls onto the wall and
// rolls on it; zones at both ends of each wall turn gravity back to normal.
// A ball that rolls off a wall's top falls away behind it, into a limit.

#include "tools/gen/ArenaKit.h"

#include <string>

namespace gen {
namespace {

constexpr float kRadius = 500.0f;
constexpr float kSide = kRadius * 0.9238795f;   // the straight sides' distance from the middle
constexpr float kFront = 180.0f;                 // the floor before a tall wall, its depth
constexpr float kReach = 420.0f;                 // a tall wall's half length
constexpr float kWallHeight = 220.0f;
constexpr float kZoneDepth = 100.0f;             // the sideways zone reaches this far from the wall
constexpr float kZoneHalf = 150.0f;              // and this far either side of its middle
constexpr float kNormalFrom = 250.0f;            // the normal zones from here to the wall's end

// A point of the -x annex turned onto the +z side: (x, z) -> (-z, -x).
ArenaPoint Turned(bool onZ, float x, float z) { return onZ ? ArenaPoint{-z, -x} : ArenaPoint{x, z}; }

// A box of the -x annex, turned onto the +z side.
void Box(Arena& a, bool onZ, const std::string& group, float x0, float y0, float z0, float x1, float y1,
         float z1) {
  const ArenaPoint p = Turned(onZ, x0, z0), q = Turned(onZ, x1, z1);
  const float min[3] = {std::min(p.x, q.x), y0, std::min(p.z, q.z)};
  const float max[3] = {std::max(p.x, q.x), y1, std::max(p.z, q.z)};
  a.Trigger(group, min, max);
}

// The floor before a tall wall, the wall, the sideways zone, the two normal
// zones and the limit behind the wall, laid out for the -x side and turned
// onto the +z side.
void WallRide(Arena& a, bool onZ) {
  const float wall = -(kSide + kFront);
  const ArenaPoint f0 = Turned(onZ, wall, -kReach), f1 = Turned(onZ, -kSide, kReach);
  a.Slab(RectOutline(std::min(f0.x, f1.x), std::min(f0.z, f1.z), std::max(f0.x, f1.x), std::max(f0.z, f1.z)),
         0.0f);
  a.Wall(Turned(onZ, wall - 20.0f, -kReach), Turned(onZ, wall - 20.0f, kReach), 40.0f, 0.0f, kWallHeight);
  const std::string zone = std::string("E:GRAVITY<TYPE>") + (onZ ? "Z" : "X") + "</TYPE>";
  Box(a, onZ, zone, wall, 0.0f, -kZoneHalf, wall + kZoneDepth, kWallHeight - 20.0f, kZoneHalf);
  for (float sign : {-1.0f, 1.0f}) {
    Box(a, onZ, "E:GRAVITY<TYPE>NORMAL</TYPE>", wall, 0.0f, sign * kNormalFrom, -kSide, kWallHeight + 40.0f,
        sign * kReach);
  }
  Box(a, onZ, "E:LIMIT", wall - 1100.0f, -500.0f, -1000.0f, wall - 60.0f, 900.0f, 1000.0f);
}

}  // namespace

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
  constexpr float kHeight = 30.0f;
  a.Slab(RegularOutline(8, kRadius, 22.5f), 0.0f);
  // Walls on the sides facing +x (the side from corner 7 to 0) and -z
  // (corner 5 to 6), toward the camera.
  const std::vector<ArenaPoint> corners = RegularOutline(8, kRadius - 12.0f, 22.5f);
  a.Wall(corners[7], corners[0], 20.0f, 0.0f);
  a.Wall(corners[5], corners[6], 20.0f, 0.0f);
  // The raised triangle in the middle, sloping down on its three sides.
  a.Mound(RegularOutline(3, 150.0f, 30.0f), 0.0f, kHeight, 2.0f, "yelllowchecker.png");
  WallRide(a, false);
  WallRide(a, true);
  a.Starts(0.0f, 320.0f);
  for (const ArenaPoint& p : RegularOutline(4, 340.0f, 45.0f)) a.Platform(p.x, p.z, 0.0f);
  a.Surroundings(kSide + kFront + 380.0f, kRadius);
  return a.Build();
}

}  // namespace gen
