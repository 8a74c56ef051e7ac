// Arena 7, the Expert arena: a cross of four broad arms round a middle
// square; the corners between the arms are open drops, and each arm's end
// has a wall with a gap. A fan stands on a column in each open corner,
// aimed across one arm, so that while it runs it blows the balls on that
// arm off its side into the next corner; the one on the +x arm is a super
// fan.

#include "tools/gen/ArenaKit.h"

namespace gen {

WorldModel MakeExpertArena() {
  ArenaLook look;
  look.floorTexture = "redchecker.bmp";
  look.sideTexture = "redbrick.png";
  look.rimTexture = "brownbrick.png";
  look.plain[0] = 1.0f;
  look.plain[1] = 0.5f;
  look.plain[2] = 0.5f;
  look.fog[0] = 0.95f;
  look.fog[1] = 0.65f;
  look.fog[2] = 0.6f;

  Arena a(look);
  constexpr float kHalf = 200.0f, kArm = 540.0f;
  a.Slab(RectOutline(-kHalf, -kHalf, kHalf, kHalf), 0.0f);
  a.Slab(RectOutline(kHalf, -kHalf, kArm, kHalf), 0.0f);
  a.Slab(RectOutline(-kArm, -kHalf, -kHalf, kHalf), 0.0f);
  a.Slab(RectOutline(-kHalf, kHalf, kHalf, kArm), 0.0f);
  a.Slab(RectOutline(-kHalf, -kArm, kHalf, -kHalf), 0.0f);
  constexpr float kEnd = kArm - 10.0f, kGap = 60.0f;
  for (float sign : {-1.0f, 1.0f}) {
    a.Wall({sign * kEnd, -kHalf}, {sign * kEnd, -kGap}, 20.0f, 0.0f);
    a.Wall({sign * kEnd, kGap}, {sign * kEnd, kHalf}, 20.0f, 0.0f);
    a.Wall({-kHalf, sign * kEnd}, {-kGap, sign * kEnd}, 20.0f, 0.0f);
    a.Wall({kGap, sign * kEnd}, {kHalf, sign * kEnd}, 20.0f, 0.0f);
  }
  // Fan k blows along (-cos yaw, -sin yaw) in x and z: yaw 90 along -z,
  // each next one turned a quarter on.
  struct FanPlace {
    const char* name;
    float x, z, yaw;
  };
  constexpr float kAlong = 370.0f, kOff = 300.0f;
  for (const FanPlace& f : {FanPlace{"FANSUPER", kAlong, kOff, 90.0f}, FanPlace{"FAN2", -kOff, kAlong, 180.0f},
                            FanPlace{"FAN3", -kAlong, -kOff, 270.0f}, FanPlace{"FAN4", kOff, -kAlong, 0.0f}}) {
    a.AddSpot(f.name, f.x, 0.0f, f.z, f.yaw);
    a.Support(f.x, f.z, -20.0f, 24.0f);
  }
  a.Starts(0.0f, 320.0f);
  for (const ArenaPoint& p : RegularOutline(4, 430.0f, 0.0f)) a.Platform(p.x, p.z, 0.0f);
  a.Surroundings(kArm + 250.0f, kArm * 0.9f);
  return a.Build();
}

}  // namespace gen
