// Race 3, the Intermediate race: a narrower track that loses its rails in
// places, a launch ramp over a gap, the bridge that drops and rises on its
// own over the next gap (the board's "Levels\Level2-Bridge", hinged at the
// gap's far side: a ball has to wait for it to come down and cross before
// it climbs again), a slippery stretch where the ball will not steer
// ("N:NOCONTROL"), and a secret in a bay.

#include "tools/gen/CourseKit.h"
#include "tools/gen/MachineKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {
namespace {

constexpr float kLevel2BridgeLength = 300.0f;  // the deck, from its hinge along -x
constexpr float kLevel2BridgeWidth = 380.0f;   // the track's width

}  // namespace

WorldModel MakeLevel2World() {
  CourseLook look;
  look.floorTexture = "bluechecker.bmp";
  look.sideTexture = "bluebrick.png";
  look.railTexture = "greyoutlinechecker.png";
  look.flagTexture = "bluechecker.bmp";
  look.fog[0] = 0.6f;
  look.fog[1] = 0.7f;
  look.fog[2] = 0.95f;

  Course c(look, 0.0f, 400.0f, 0.0f, -45.0f);
  c.SetWidth(380.0f);
  c.Start(400.0f);
  c.Straight(700.0f);
  c.AddSpot("SIGN", -500.0f, -c.Width() * 0.5f - 80.0f);
  c.Turn(90.0f, 500.0f);
  c.SetRails(Rails::kLeft);
  c.Straight(600.0f);
  c.SetRails(Rails::kBoth);
  c.Launch(400.0f, 8.0f, 7.0f, 130.0f, 40.0f);
  c.Straight(500.0f);
  c.Turn(45.0f, 400.0f);  // along +x, the way the bridge's deck reaches from its hinge
  c.Straight(400.0f);
  c.Gap(kLevel2BridgeLength, 0.0f, false);
  c.AddSpot("BRIDGE", 0.0f, 0.0f);
  c.Straight(400.0f);
  c.Turn(-45.0f, 400.0f);
  c.Patch(700.0f, "N:NOCONTROL", 200.0f, 500.0f, "greyoutlinechecker.png");
  c.Turn(-90.0f, 500.0f);
  c.Slope(700.0f, -80.0f);
  c.Straight(200.0f);
  const auto bay = c.SideBay(220.0f, true, 180.0f);
  c.AddSpot("SECRET", bay.first, bay.second);
  c.Straight(300.0f);
  c.Turn(-45.0f, 400.0f);
  c.SetRails(Rails::kRight);
  c.Straight(600.0f);
  c.SetRails(Rails::kBoth);
  c.Turn(45.0f, 400.0f);
  c.Straight(500.0f);
  c.AddSpot("BADBALL<CHASE>450</CHASE>", -250.0f, 110.0f);
  c.AddFlag("SMALLFLAG", -250.0f, -c.Width() * 0.5f - Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  return c.Build();
}


// The bridge of the Intermediate board: a plank deck hinged at the local
// origin and reaching along -x (the board raises it by turning it about Z),
// with low side beams; all of it reports "N:BRIDGE", so a ball on it while
// it climbs is carried.
std::vector<NamedWorld> Level2MachineWorlds() {
  WorldModel w;
  WorldGroupModel deck = MachineGroup("N:BRIDGE", TexturedMaterial("brownbrick.png"));
  const float half = kLevel2BridgeWidth * 0.5f;
  AddBlock(w, deck, -kLevel2BridgeLength, -20.0f, -half, 0.0f, 0.0f, half, 2.0f);
  WorldGroupModel beams = MachineGroup("N:BRIDGE", MaterialModel::Colour(0.45f, 0.3f, 0.15f));
  AddBlock(w, beams, -kLevel2BridgeLength, 0.0f, -half, 0.0f, 25.0f, -half + 15.0f);
  AddBlock(w, beams, -kLevel2BridgeLength, 0.0f, half - 15.0f, 0.0f, 25.0f, half);
  AddBlock(w, beams, -12.0f, -40.0f, -half, 12.0f, -20.0f, half);  // the hinge beam
  return {MachineWorld("Levels\\Level2-Bridge", {deck, beams}, std::move(w))};
}

}  // namespace gen
