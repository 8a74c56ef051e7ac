// Race 12, the Master race: the longest course, with a little of every race
// before it. In order: the bridge that drops and rises over a gap (the way
// along +x, as on the Intermediate race), a field of gluebies with tippers
// at its edges and a bubbling tar pit in a bay, four lit bumpers, the
// catapult that throws hard up onto a higher level, a bridge of two pieces
// over a gap that the hammer's call knocks into the air behind the ball, the
// hammer's plaza with a gate of three drop cylinders that its first smash
// knocks down, two blockdawgs in bays, a jump, the launch pad that fires the
// ball up into a jet which carries it onto the last level, and steps down to
// the goal. One player starts on either of the two-player spots at random
// here. Each stretch after a point of no return (the catapult, the broken
// bridge, the launch) has its own safe spots.
//
// The hammer's area and safe smack point are points of the race world
// written in its own world (made with the Expert race), so the plaza is laid
// as the Expert one, along +x, its band round the world's origin. The hammer
// stands so that the first swing of its chase, which comes down 200 units
// from it toward (+x, -z), lands on the middle of the gate: the three
// cylinders stand within 80 of that point. The chase zone lies where the
// Expert race has it, so that the later swings miss a ball rolling at full
// speed behind it.
//
// The party race's second bridge ("Levels\Level10-2PBridge") is a world of
// its own in world space: a deck just under the two pieces, left when they
// fly away, so that the second player can cross too.

#include "tools/gen/CourseKit.h"
#include "tools/gen/MachineKit.h"
#include "tools/gen/RaceWorlds.h"

#include <cmath>
#include <string>
#include <vector>

namespace gen {
namespace {

constexpr float kWidth = 380.0f;
constexpr float kRisingBridgeLength = 300.0f;  // the Intermediate bridge's deck, hinge to end
constexpr float kScoopFar = 260.0f;            // the catapult's scoop, from its pivot along +z
constexpr float kCatapultGap = 560.0f;         // from the track's end to the next level
constexpr float kCatapultRise = 300.0f;        // the next level's height over this one
constexpr float kBreakGap = 240.0f;            // under the two-piece bridge
constexpr float kPieceWidth = kWidth * 0.5f;
constexpr float kPlazaWidth = 700.0f;
constexpr float kPlazaLength = 800.0f;
constexpr float kBandStart = 450.0f;           // the hammer's band on the plaza, along
constexpr float kBandLength = 150.0f;
// The chase starts where it does on the Expert plaza (see there): the
// hammer's first aim at the ball comes 72 updates after the ball touched it.
constexpr float kChaseAt = kBandStart + 30.0f + 26.0f - 72.0f * 4.95f;
constexpr float kGateWidth = 180.0f;
constexpr float kGateLength = 120.0f;
constexpr float kGateCylinderApart = 58.0f;    // across between the gate's cylinders
constexpr float kCylinderStanding = 39.0f;     // a drop cylinder's top over the floor
constexpr float kHammerReach = 200.0f;         // from the hammer's pivot to its head's impact

struct Marks {
  CoursePoint band;        // the hammer's band centre, on the plaza
  CoursePoint breakGap;    // the middle of the two-piece bridge's gap, on its floor
};

WorldModel LayCourse(float x0, float z0, Marks* marks) {
  CourseLook look;
  look.floorTexture = "greyoutlinechecker.png";
  look.sideTexture = "brownbrick.png";
  look.railTexture = "redbrick.png";
  look.flagTexture = "greyoutlinechecker.png";
  look.fog[0] = 0.7f;
  look.fog[1] = 0.7f;
  look.fog[2] = 0.75f;

  std::vector<SpotModel> spots;
  std::vector<PathModel> paths;
  Course c(look, x0, 300.0f, z0, 90.0f);
  c.SetWidth(kWidth);
  c.Start(400.0f);
  c.SafeSwitch("(A)");
  c.Straight(300.0f);
  c.AddSpot("SIGN", -150.0f, c.Width() * 0.5f + 80.0f);

  // The rising bridge: its hinge at the gap's far edge, its deck reaching
  // back along -x.
  c.Straight(400.0f);
  c.Gap(kRisingBridgeLength, 0.0f, false);
  c.AddSpot("BRIDGE", 0.0f, 0.0f);
  c.Straight(400.0f);
  c.AddSpot("MOUSETRAP", -250.0f, 90.0f, 15.0f);
  c.Turn(-90.0f, 500.0f);  // heading 0

  // The glue field, tippers at its edges throwing outward, then the tar.
  Shoulders(c, 520.0f, kWidth);
  c.SetWidth(520.0f);
  c.Straight(900.0f);
  const float edge = c.Width() * 0.5f - 5.0f;
  c.AddSpot("GLUEBIE", -760.0f, 0.0f);
  c.AddSpot("GLUEBIE", -520.0f, -70.0f);
  c.AddSpot("GLUEBIE", -260.0f, 60.0f);
  c.AddSpot("TIPPER", -680.0f, edge, 180.0f);
  c.AddSpot("TIPPER", -420.0f, -edge, 360.0f);
  c.AddSpot("TIPPER", -160.0f, edge, 180.0f);
  struct Mark {
    float along, side;
  };
  for (const Mark& mark : {Mark{-680.0f, 1.0f}, Mark{-420.0f, -1.0f}, Mark{-160.0f, 1.0f}}) {
    c.AddBox("TIPPERMARK (NOCOLLIDE) (NOSHADOW)", MaterialModel::Colour(0.8f, 0.2f, 0.15f),
             mark.along - 58.0f, 116.0f, mark.side * (edge - 62.0f), 128.0f, 0.2f, 0.6f);
  }
  c.SetWidth(kWidth);
  Shoulders(c, 520.0f, kWidth);
  c.Straight(200.0f);
  TarPitBay(c);
  c.Straight(300.0f);
  c.Turn(90.0f, 500.0f);  // heading 90
  c.SafeSwitch("(B)");

  // The bumpers, either side of the line.
  c.Field(600.0f, {{"N:BUMPER1", 130.0f, -110.0f}, {"N:BUMPER2", 250.0f, 110.0f},
                   {"N:BUMPER3", 370.0f, -110.0f}, {"N:BUMPER4", 490.0f, 110.0f}});
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>500</SCORE>", -300.0f, 60.0f, 0.0f, 100.0f, 80.0f);
  c.AddMarker(-300.0f, 60.0f, 0.0f, 100.0f, 80.0f, 1.0f, 0.9f, 0.2f);
  c.Straight(200.0f);
  c.Turn(90.0f, 500.0f);  // heading 180, toward -z, the way the catapult throws

  // The catapult: the track ends over its scoop, 40 lower; the next level
  // lies 300 higher, far enough on for the hard throw to land on it.
  c.SetWidth(400.0f);
  c.Straight(500.0f);
  c.Gap(kCatapultGap, -kCatapultRise, false);
  c.AddSpot("CATAPULT", -(kCatapultGap - kScoopFar), 0.0f, 0.0f, -kCatapultRise - 40.0f);
  c.SafeSwitch("(C)");
  c.Straight(1000.0f);

  // The two-piece bridge; the call behind it knocks the pieces away.
  c.SetWidth(kWidth);
  c.Straight(200.0f);
  c.Gap(kBreakGap, 0.0f, false);
  // Heading 180: the left (+x) half is piece 1, which flies toward +x.
  c.AddSpot("BBRIDGE1", -kBreakGap * 0.5f, -kPieceWidth * 0.5f);
  c.AddSpot("BBRIDGE2", -kBreakGap * 0.5f, kPieceWidth * 0.5f);
  if (marks != nullptr) marks->breakGap = c.At(-kBreakGap * 0.5f, 0.0f);
  c.SafeSwitch("(D)");
  c.Straight(300.0f);
  c.AddTrigger("E:CALLHAMMER", -250.0f, 30.0f, 0.0f, c.Width(), 120.0f);
  c.Turn(-90.0f, 450.0f);  // heading 90

  // The hammer plaza, as on the Expert race, and its gate.
  c.Straight(300.0f);
  Shoulders(c, kPlazaWidth, kWidth);
  c.SetWidth(kPlazaWidth);
  c.Straight(kPlazaLength);
  c.AddTrigger("E:HAMMERCHASE", -kPlazaLength + kChaseAt, 30.0f, 0.0f, c.Width(), 120.0f);
  const float bandMiddle = -kPlazaLength + kBandStart + kBandLength * 0.5f;
  c.AddMarker(-kPlazaLength + kBandStart, kBandLength, 0.0f, c.Width() - 20.0f, 2.0f, 1.0f, 0.2f,
              0.1f);
  if (marks != nullptr) marks->band = c.At(bandMiddle, 0.0f);
  c.SetWidth(kGateWidth);
  Shoulders(c, kPlazaWidth, kGateWidth);
  c.Straight(kGateLength);
  const float gateMiddle = -kGateLength * 0.5f;
  for (int i = 0; i < 3; ++i) {
    c.AddSpot("POPCYLINDER" + std::to_string(i + 1), gateMiddle,
              kGateCylinderApart * static_cast<float>(i - 1), 0.0f, kCylinderStanding);
  }
  // Heading 90: along is +x, across +z's opposite; the hammer's first
  // impact lies kHammerReach from it toward (+x, -z).
  const float diagonal = kHammerReach / std::sqrt(2.0f);
  c.AddSpot("BONK", gateMiddle - diagonal, -diagonal);
  c.SetWidth(kWidth);
  Shoulders(c, kWidth, kGateWidth);
  c.Straight(250.0f);
  c.Turn(90.0f, 450.0f);  // heading 180

  // Two blockdawgs trot in bays on either side and slam down as the ball
  // goes by.
  c.Straight(200.0f);
  BlockdawgBay(c, spots, paths, 1, 420.0f, false, 300.0f, 120.0f);
  c.Straight(200.0f);
  BlockdawgBay(c, spots, paths, 2, 460.0f, true, 320.0f, 130.0f);
  c.Straight(300.0f);
  const auto secret = c.SideBay(220.0f, true, 180.0f);
  c.AddSpot("SECRETUNLOCK", secret.first, secret.second);
  c.Gap(110.0f, 50.0f, true);
  c.Straight(400.0f);

  // The launch pad: the strip puts the ball on the launch point a little
  // on and fires it up into the jet above, which sends it forward and down
  // onto the last level beyond the wall.
  c.Straight(300.0f);
  c.AddTrigger("E:LAUNCH", -290.0f, 30.0f, 0.0f, c.Width(), 60.0f);
  c.AddMarker(-290.0f, 30.0f, 0.0f, c.Width() - 20.0f, 1.0f, 1.0f, 0.3f, 0.1f);
  c.AddSpot("LAUNCHPOINT", -150.0f, 0.0f, 0.0f, 30.0f);
  c.AddSpot("EXPLODEHELPER", -150.0f, 0.0f);
  c.AddBox("E:TRAJECTORY<X>0</X><Y>-5</Y><Z>-14</Z>", MaterialModel::Colour(1, 0, 0, 0.5f), -250.0f,
           200.0f, 0.0f, 240.0f, 450.0f, 650.0f);
  c.AddBlock("RAIL (NOSHADOW)", -20.0f, 20.0f, 0.0f, c.Width() + 2.0f * Course::kRailWidth,
             -Course::kFloorThickness, 160.0f);
  c.Jump(350.0f, 0.0f, 150.0f, 0.0f);
  c.SafeSwitch("(E)");
  c.Straight(900.0f);
  c.Turn(-90.0f, 450.0f);  // heading 90
  for (int i = 0; i < 3; ++i) {
    c.Step(30.0f);
    c.Straight(300.0f);
  }
  c.AddFlag("SMALLFLAG", -200.0f, c.Width() * 0.5f + Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  WorldModel world = c.Build();
  for (SpotModel& spot : spots) world.spots.push_back(std::move(spot));
  for (PathModel& path : paths) world.paths.push_back(std::move(path));
  ComputeWorldBoxes(world);
  return world;
}

// Where the first pass lays the marks; the world is laid again moved by
// the band's offset, so that the band lies round the origin.
Marks PlacedMarks() {
  Marks first;
  LayCourse(0.0f, 0.0f, &first);
  Marks placed;
  LayCourse(-first.band.x, -first.band.z, &placed);
  return placed;
}

// A piece of the two-piece bridge: half the deck, planks along the way
// with a red and white edge toward the gap's sides, its top at its spot.
NamedWorld PieceModel(const char* gamePath, float outward) {
  WorldModel w;
  const float half = kPieceWidth * 0.5f;
  const float length = kBreakGap * 0.5f;
  WorldGroupModel deck = MachineGroup("PLANKS", TexturedMaterial("brownbrick.png"));
  AddBlock(w, deck, -half, -20.0f, -length, half, 0.0f, length, 2.0f);
  WorldGroupModel stripe = MachineGroup("STRIPE (NOCOLLIDE)", MaterialModel::Colour(0.9f, 0.15f, 0.1f));
  WorldGroupModel white = MachineGroup("STRIPEWHITE (NOCOLLIDE)", MaterialModel::Colour(1.0f, 1.0f, 1.0f));
  const float x0 = outward > 0.0f ? half - 12.0f : -half;
  for (int k = 0; k < 8; ++k) {
    const float z = -length + static_cast<float>(k) * length / 4.0f;
    AddBlock(w, k % 2 == 0 ? stripe : white, x0, 0.0f, z, x0 + 12.0f, 1.0f, z + length / 4.0f);
  }
  return MachineWorld(gamePath, {deck, stripe, white}, std::move(w));
}

// The party race's deck under the two pieces, in world space, one unit
// below their top.
NamedWorld PartyBridgeModel() {
  const Marks marks = PlacedMarks();
  const CoursePoint& m = marks.breakGap;
  WorldModel w;
  WorldGroupModel deck = MachineGroup("PARTYDECK", TexturedMaterial("greyoutlinechecker.png"));
  AddBlock(w, deck, m.x - kWidth * 0.5f, m.y - 24.0f, m.z - kBreakGap * 0.5f, m.x + kWidth * 0.5f,
           m.y - 1.0f, m.z + kBreakGap * 0.5f, 2.0f);
  return MachineWorld("Levels\\Level10-2PBridge", {deck}, std::move(w));
}

}  // namespace

WorldModel MakeLevel10World() {
  Marks first;
  LayCourse(0.0f, 0.0f, &first);
  return LayCourse(-first.band.x, -first.band.z, nullptr);
}

// Piece 1 lies on the +x side of the way (heading 180), piece 2 on the -x
// side; each is modelled round its own middle.
std::vector<NamedWorld> Level10MachineWorlds() {
  return {PieceModel("Levels\\Level10-Bridge1", 1.0f), PieceModel("Levels\\Level10-Bridge2", -1.0f),
          PartyBridgeModel()};
}

}  // namespace gen
