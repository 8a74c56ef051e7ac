// Arena 5, the Tower arena: a low octagon with walls on its four slanting
// sides and a raised square keep in the middle whose sides slope down all
// round. Two maces stand on posts just off the +x and -x sides and fall
// inward onto the floor, out of step; a catapult's scoop lies under the +z
// side's open edge, so that a ball rolling off there drops into it and is
// thrown across the arena into a walled yard beyond the -z side; four
// turrets stand outside the slanting walls.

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
  // The straight sides face the axes; this far from the middle.
  constexpr float kSide = kRadius * 0.9238795f;
  a.Slab(RegularOutline(8, kRadius, 22.5f), 0.0f);
  // The keep: a square plateau 60 high whose sides slope down all round.
  a.Mound(RectOutline(-kKeep, -kKeep, kKeep, kKeep), 0.0f, kHeight, 2.0f, "redchecker.bmp");
  const std::vector<ArenaPoint> corners = RegularOutline(8, kRadius - 12.0f, 22.5f);
  for (int i = 0; i < 8; i += 2) a.Wall(corners[i], corners[i + 1], 20.0f, 0.0f);
  // The yard beyond the -z side, where the catapult's throws come down,
  // walled on three sides, its far wall high enough to stop a throw.
  constexpr float kYardHalf = kRadius * 0.3826834f, kYard = 230.0f, kRampart = 150.0f;
  a.Slab(RectOutline(-kYardHalf, -kSide - kYard, kYardHalf, -kSide), 0.0f);
  a.Wall({-kYardHalf, -kSide - kYard + 10.0f}, {kYardHalf, -kSide - kYard + 10.0f}, 20.0f, 0.0f, kRampart);
  for (float sign : {-1.0f, 1.0f}) {
    a.Wall({sign * (kYardHalf - 10.0f), -kSide}, {sign * (kYardHalf - 10.0f), -kSide - kYard}, 20.0f, 0.0f);
  }

  // The maces' pivots, just outside the open sides, at floor height: the
  // head (110 from the pivot) lands well inside, off the start spots. The
  // arm points along (cos yaw, sin yaw) in x and z.
  constexpr float kPivot = kSide + 22.0f, kAcross = 150.0f;
  a.AddSpot("MACE1", kPivot, 0.0f, kAcross, 180.0f);
  a.AddSpot("MACE2", -kPivot, 0.0f, -kAcross, 0.0f);
  for (float sign : {1.0f, -1.0f}) a.Support(sign * kPivot, sign * kAcross, 30.0f, 18.0f);

  // The catapult: its scoop (150 to 260 from the pivot along +z, 400 wide)
  // 60 below the floor, its near wall under the floor's +z edge; the arm
  // runs under the floor. It throws toward -z.
  constexpr float kScoopNear = 150.0f, kScoopDrop = 60.0f;
  a.AddSpot("CATAPULT", 0.0f, -kScoopDrop, kSide - kScoopNear);
  // A backstop past the scoop's open far end keeps a ball rolling in from
  // running out of it before the throw.
  constexpr float kScoopFar = 260.0f, kScoopHalfWidth = 216.0f;
  const float backstop = kSide - kScoopNear + kScoopFar + 12.0f;
  a.Wall({-kScoopHalfWidth, backstop}, {kScoopHalfWidth, backstop}, 20.0f, -kScoopDrop, kScoopDrop + 48.0f);

  // The turrets, outside the walled sides.
  for (const ArenaPoint& p : RegularOutline(4, kRadius + 60.0f, 45.0f)) a.AddSpot("TURRET", p.x, 0.0f, p.z);

  a.Starts(0.0f, 330.0f);
  for (const ArenaPoint& p : RegularOutline(4, 380.0f, 0.0f)) a.Platform(p.x, p.z, 0.0f);
  a.Surroundings(kRadius + 320.0f, kRadius);
  return a.Build();
}

}  // namespace gen
