// Arena 6, the Up arena: a sunken floor between two raised ledges, each
// reached by a broad slope, and beyond each ledge a high balcony that only
// the two lifters on the ledge reach (they rise 150, the balcony's height
// over the ledge). The ledges' and balconies' outer edges are open drops
// and the sunken floor's walled ends have a gap each.

#include "tools/gen/ArenaKit.h"

#include <algorithm>

namespace gen {

WorldModel MakeUpArena() {
  ArenaLook look;
  look.floorTexture = "purplechecker.bmp";
  look.sideTexture = "purplebrick.png";
  look.rimTexture = "brownbrick.png";
  look.plain[0] = 0.9f;
  look.plain[1] = 0.6f;
  look.plain[2] = 1.0f;
  look.fog[0] = 0.8f;
  look.fog[1] = 0.7f;
  look.fog[2] = 0.95f;

  Arena a(look);
  constexpr float kHalfX = 500.0f, kPit = 170.0f, kSlope = 310.0f, kLedge = 480.0f, kHeight = 70.0f;
  a.Slab(RectOutline(-kHalfX, -kPit, kHalfX, kPit), 0.0f);
  // Short walls at the sunken floor's ends leave a gap in the middle of each.
  for (float x : {-kHalfX + 10.0f, kHalfX - 10.0f}) {
    a.Wall({x, -kPit}, {x, -70.0f}, 20.0f, 0.0f);
    a.Wall({x, 70.0f}, {x, kPit}, 20.0f, 0.0f);
  }
  // Each ledge rises from the sunken floor up one slope as wide as the arena.
  for (float sign : {-1.0f, 1.0f}) {
    const float foot = sign * kPit, top = sign * kSlope, outer = sign * kLedge;
    a.Ramp({-kHalfX, foot}, {kHalfX, foot}, 0.0f, {kHalfX, top}, {-kHalfX, top}, kHeight);
    a.Slab(RectOutline(-kHalfX, std::min(top, outer), kHalfX, std::max(top, outer)), kHeight, "FLOOR",
           "purplebrick.png");
  }
  // The balconies, and the lifters (150 square) beside them on the ledges,
  // their tops just over the ledge.
  constexpr float kLifterHalf = 75.0f, kRise = 150.0f, kBalconyGap = 10.0f, kBalconyDepth = 130.0f;
  for (float sign : {-1.0f, 1.0f}) {
    const float inner = sign * (kLedge + kBalconyGap), outer = sign * (kLedge + kBalconyGap + kBalconyDepth);
    a.Slab(RectOutline(-350.0f, std::min(inner, outer), 350.0f, std::max(inner, outer)), kHeight + kRise,
           "FLOOR", "purplebrick.png");
    for (float x : {-250.0f, 0.0f, 250.0f}) a.Support(x, (inner + outer) * 0.5f, kHeight + kRise, 20.0f);
    for (float x : {-250.0f, 250.0f}) a.AddSpot("LIFTER150", x, kHeight + 1.0f, sign * (kLedge - kLifterHalf));
  }
  a.Starts(0.0f, 130.0f);
  a.Platform(-330.0f, 0.0f, 0.0f);
  a.Platform(330.0f, 0.0f, 0.0f);
  a.Platform(0.0f, 390.0f, kHeight);
  a.Platform(0.0f, -390.0f, kHeight);
  a.Surroundings(kHalfX + 300.0f, kLedge * 1.3f);
  return a.Build();
}

}  // namespace gen
