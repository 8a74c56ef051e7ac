// Race 7, the Expert race: a fan alley, the hammer plaza, two bridges whose
// saws cut them behind the ball, a jump under the judges' eyes, the bell
// arch, a super fan, a slow fan's crosswind over a wide stretch and the
// goal. The hammer's own world ("levels\level5-bonk"), the bridge section
// ("Levels\Level5-Bridge") and the judge ("meshes\nibbetjudge") come from
// here too.
//
// The hammer's area and its safe smack point are points of the race world
// written in its own world, so the course is laid where the hammer plaza's
// band lies around the world's origin: x within 75 and z within 330 of it
// (any race that uses the hammer puts its plaza there).

#include "tools/gen/CourseKit.h"
#include "tools/gen/MachineKit.h"
#include "tools/gen/RaceWorlds.h"

#include <cmath>
#include <string>

namespace gen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kWidth = 300.0f;
constexpr float kPlazaWidth = 700.0f;
constexpr float kPlazaLength = 800.0f;
constexpr float kBandStart = 450.0f;       // the hammer's band on the plaza, along
constexpr float kBandLength = 150.0f;      // shorter than a full-speed ball's 35 updates
constexpr float kBandHalfWidth = 330.0f;
constexpr float kHammerSide = 300.0f;      // the hammer stands this far right of the line
constexpr float kSafeSmackSide = 320.0f;
// The chase starts here on the plaza: the hammer's first aim at a ball
// comes 72 updates after the ball's front touched the trigger (a swing of
// 38, 25 lying, 9 lifting), when a ball rolling at full speed (4.95 units
// per update) is 30 into the band. Its aim 17.5 updates ahead then lies in
// the band, and the head comes down some 100 units behind the ball.
constexpr float kChaseAt = kBandStart + 30.0f + 26.0f - 72.0f * 4.95f;
constexpr float kBridgeLength = 400.0f;
constexpr float kSectionWidth = 100.0f;    // three side by side make a bridge
constexpr float kSawBehind = 150.0f;       // a saw waits this far before its bridge
constexpr float kSeam = 50.0f;             // across: the seam the saw runs along
constexpr float kActivateAt = 300.0f;      // along the bridge: the saw starts
constexpr float kFanHeight = 130.0f;       // an overhead fan's hub above the floor
constexpr float kSuperFanHeight = 150.0f;

float Degrees(float radians) { return radians * 180.0f / kPi; }

// The spot yaw of a fan that blows along the heading (a fan blows along
// (-cos yaw, 0, -sin yaw)).
float FanYawAlong(float heading) {
  const float h = heading * kPi / 180.0f;
  return Degrees(std::atan2(-std::cos(h), -std::sin(h)));
}

// The spot yaw of a fan that blows across the heading, toward its right.
float FanYawAcross(float heading) {
  const float h = heading * kPi / 180.0f;
  return Degrees(std::atan2(std::sin(h), -std::cos(h)));
}

// A bridge over a gap of kBridgeLength: three sections side by side, the
// two beside the saw's seam first in the list (the saw cuts one of the
// first two), a saw waiting on the seam's line before the gap, its alert
// on the approach and its start on the bridge, and the break spot at the
// bridge's far end. `n` is the bridge's number; `heading` the course's.
void Bridge(Course& c, int n, float heading) {
  const std::string number = std::to_string(n);
  c.AddTrigger("E:ALERTSAW" + number, -380.0f, 30.0f, 0.0f, c.Width(), 120.0f);
  c.AddSpot("SAWBLADE" + number, -kSawBehind, kSeam);
  c.Gap(kBridgeLength, 0.0f, false);
  const float yaw = 360.0f - heading;
  const float middle = -kBridgeLength * 0.5f;
  c.AddSpot("BRIDGE" + number + "-OUTER", middle, kSeam + kSectionWidth * 0.5f, yaw);
  c.AddSpot("BRIDGE" + number + "-MIDDLE-NEG", middle, 0.0f, yaw);
  c.AddSpot("BRIDGE" + number + "-INNER-NEG", middle, -kSeam - kSectionWidth * 0.5f, yaw);
  c.AddSpot("SAW" + number + "-BREAK", 0.0f, kSeam);
  c.AddTrigger("E:ACTIVATESAW" + number, -kBridgeLength + kActivateAt, 30.0f, 0.0f, c.Width(),
               120.0f);
}

WorldModel LayCourse(float x0, float z0, CoursePoint* bandCentre) {
  CourseLook look;
  look.floorTexture = "redchecker.bmp";
  look.sideTexture = "redbrick.png";
  look.railTexture = "brownbrick.png";
  look.flagTexture = "redchecker.bmp";
  look.fog[0] = 0.9f;
  look.fog[1] = 0.65f;
  look.fog[2] = 0.6f;

  Course c(look, x0, 200.0f, z0, -45.0f);
  c.SetWidth(kWidth);
  c.Start(400.0f);
  c.Straight(300.0f);
  c.Turn(45.0f, 450.0f);  // heading 0

  // The fan alley: a fan over the line at its start blows the ball along.
  c.AddSpotAbove("FAN1", 0.0f, 0.0f, kFanHeight, FanYawAlong(0.0f));
  c.Straight(900.0f);
  c.AddSpot("MOUSETRAP", -300.0f, 90.0f, 30.0f);
  c.Turn(90.0f, 450.0f);  // heading 90

  // The hammer plaza.
  c.Straight(300.0f);
  c.AddTrigger("E:CALLHAMMER", -150.0f, 30.0f, 0.0f, c.Width(), 120.0f);
  Shoulders(c, kPlazaWidth, kWidth);
  c.SetWidth(kPlazaWidth);
  c.Straight(kPlazaLength);
  c.AddTrigger("E:HAMMERCHASE", -kPlazaLength + kChaseAt, 30.0f, 0.0f, c.Width(), 120.0f);
  const float bandMiddle = -kPlazaLength + kBandStart + kBandLength * 0.5f;
  c.AddSpot("BONK", bandMiddle, kHammerSide);
  c.AddMarker(-kPlazaLength + kBandStart, kBandLength, 0.0f, c.Width() - 20.0f, 2.0f, 1.0f, 0.2f,
              0.1f);
  if (bandCentre != nullptr) *bandCentre = c.At(bandMiddle, 0.0f);
  c.SetWidth(kWidth);
  Shoulders(c, kPlazaWidth, kWidth);
  c.Straight(200.0f);
  c.Turn(90.0f, 450.0f);  // heading 180

  // Bridge 1, along -z: its saw runs -z; the course turns left (+x) after
  // it, away from the saw's seam on the right.
  c.Straight(400.0f);
  Bridge(c, 1, 180.0f);
  c.Straight(100.0f);
  c.Turn(-90.0f, 450.0f);  // heading 90

  // Bridge 2, along +x: its saw runs +x; again a left turn (+z) after it.
  c.Straight(400.0f);
  Bridge(c, 2, 90.0f);
  c.Straight(100.0f);
  c.Turn(-90.0f, 450.0f);  // heading 0

  // The judges' jump: they wake on the way to it and hold up their cards
  // beside the landing, where the score is set.
  c.Straight(400.0f);
  c.AddTrigger("E:ALERTJUDGES", -380.0f, 30.0f, 0.0f, c.Width(), 120.0f);
  c.Gap(110.0f, 40.0f, true);
  c.AddTrigger("E:SCORE8", 60.0f, 10.0f, 0.0f, c.Width(), 120.0f);
  for (int i = 0; i < 3; ++i) {
    c.AddSpotAbove("JUDGE" + std::to_string(i + 1), 80.0f + 110.0f * static_cast<float>(i), kWidth * 0.5f + 70.0f, 20.0f, 0.0f);
  }
  c.Straight(500.0f);
  // Platforms the judges sit on, beside the rail.
  c.AddBlock("JUDGESTAND (NOSHADOW)", -440.0f, 330.0f, kWidth * 0.5f + 70.0f, 100.0f,
             -Course::kFloorThickness, 0.0f, "redbrick.png");
  const auto bay = c.SideBay(220.0f, false, 160.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.Turn(-60.0f, 450.0f);  // heading -60

  // The bell arch: ringing it gives extra time.
  c.Straight(300.0f);
  for (float side : {-1.0f, 1.0f}) {
    c.AddBlock("BELLARCH (NOSHADOW)", -180.0f, 40.0f, side * (kWidth * 0.5f + 20.0f), 40.0f, 0.0f,
               200.0f);
  }
  c.AddBlock("BELLARCH (NOSHADOW)", -180.0f, 40.0f, 0.0f, kWidth + 80.0f, 170.0f, 200.0f);
  c.AddSpotAbove("BELL", -160.0f, 0.0f, 170.0f, 0.0f);
  c.AddTrigger("E:BELL", -180.0f, 40.0f, 0.0f, c.Width(), 100.0f);
  c.Straight(200.0f);
  c.Turn(60.0f, 450.0f);  // heading 0

  // A super fan over the line, already running.
  c.AddSpotAbove("FANSUPER1", 0.0f, 0.0f, kSuperFanHeight, FanYawAlong(0.0f));
  c.Straight(700.0f);
  c.Turn(60.0f, 450.0f);  // heading 60

  // A wide stretch with a slow fan's crosswind from the left.
  Shoulders(c, 600.0f, kWidth);
  c.SetWidth(600.0f);
  c.Straight(700.0f);
  c.AddSpotAbove("FANSLOW1", -350.0f, -400.0f, 90.0f, FanYawAcross(60.0f));
  c.SetWidth(kWidth);
  Shoulders(c, 600.0f, kWidth);
  c.Straight(300.0f);
  c.AddFlag("SMALLFLAG", -200.0f, c.Width() * 0.5f + Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  return c.Build();
}

// The hammer: the handle's end at the origin, the head 200 along -z lying
// on the ground when the hammer is down; only the head is solid.
NamedWorld HammerModel(float plazaHeight) {
  WorldModel w;
  WorldGroupModel head = MachineGroup("HAMMERHEAD", MaterialModel::Colour(0.75f, 0.15f, 0.1f));
  AddBlock(w, head, -50.0f, 0.0f, -240.0f, 50.0f, 70.0f, -160.0f);
  WorldGroupModel bands =
      MachineGroup("HAMMERBANDS (NOCOLLIDE) (NOSHADOW)", MaterialModel::Colour(0.85f, 0.85f, 0.9f));
  for (float z : {-245.0f, -160.0f}) {
    AddBlock(w, bands, -53.0f, -3.0f, z, 53.0f, 73.0f, z + 5.0f);
  }
  WorldGroupModel handle =
      MachineGroup("HAMMERHANDLE (NOCOLLIDE) (NOSHADOW)", MaterialModel::Colour(0.6f, 0.4f, 0.2f));
  AddBlock(w, handle, -9.0f, 26.0f, -165.0f, 9.0f, 44.0f, 0.0f);
  w.spots.push_back(MachineSpot("IMPACT", 0.0f, 0.0f, -200.0f));
  // The band around the origin (see the file comment), in world points.
  const float x0 = -kBandLength * 0.5f, x1 = kBandLength * 0.5f;
  w.spots.push_back(MachineSpot("HAMMERAREA1", x0, plazaHeight, -kBandHalfWidth));
  w.spots.push_back(MachineSpot("HAMMERAREA2", x1, plazaHeight, -kBandHalfWidth));
  w.spots.push_back(MachineSpot("HAMMERAREA3", x0, plazaHeight, kBandHalfWidth));
  w.spots.push_back(MachineSpot("HAMMERAREA4", x1, plazaHeight, kBandHalfWidth));
  // The plaza runs along +x: its right is -z.
  w.spots.push_back(MachineSpot("HAMMERSAFESMACK", 0.0f, plazaHeight, -kSafeSmackSide));
  return MachineWorld("levels\\level5-bonk", {head, bands, handle}, std::move(w));
}

// A bridge section: a plank 100 wide and 400 long, its top at its place.
NamedWorld BridgeModel() {
  WorldModel w;
  WorldGroupModel deck = MachineGroup("BRIDGE", TexturedMaterial("brownbrick.png"));
  AddBlock(w, deck, -kSectionWidth * 0.5f + 1.0f, -30.0f, -kBridgeLength * 0.5f,
                              kSectionWidth * 0.5f - 1.0f, 0.0f, kBridgeLength * 0.5f);
  return MachineWorld("Levels\\Level5-Bridge", {deck}, std::move(w));
}

// A judge: a rodent sitting on its feet at the origin and holding its
// score card up over its head, the card in the x-y plane (the board writes
// the score on it at local height 40).
NamedMesh JudgeModel() {
  const MaterialModel fur = MaterialModel::Colour(0.7f, 0.5f, 0.3f);
  const MaterialModel pink = MaterialModel::Colour(1.0f, 0.6f, 0.65f);
  const MaterialModel card = MaterialModel::Colour(1.0f, 1.0f, 0.95f);
  StripList body = Ellipsoid(0.0f, 9.0f, -6.0f, 9.0f, 9.0f, 8.0f);
  for (auto& s : Ellipsoid(0.0f, 20.0f, -6.0f, 6.5f, 6.0f, 6.0f)) body.push_back(s);
  StripList ears = Ellipsoid(-5.0f, 26.0f, -6.0f, 2.5f, 2.5f, 1.0f, 8, 6);
  for (auto& s : Ellipsoid(5.0f, 26.0f, -6.0f, 2.5f, 2.5f, 1.0f, 8, 6)) ears.push_back(s);
  for (auto& s : Ellipsoid(0.0f, 20.0f, 0.5f, 1.5f, 1.5f, 1.5f, 8, 6)) ears.push_back(s);
  StripList plate = Box(-26.0f, 18.0f, -8.5f, 26.0f, 43.0f, -7.5f);
  StripList stick = Box(-1.0f, 10.0f, -9.0f, 1.0f, 18.0f, -7.0f);
  NamedMesh mesh;
  mesh.gamePath = "meshes\\nibbetjudge";
  mesh.model.groups = {MeshGroupOf("FUR", fur, std::move(body)), MeshGroupOf("PINK", pink, std::move(ears)),
                       MeshGroupOf("CARD", card, std::move(plate)),
                       MeshGroupOf("STICK", MaterialModel::Colour(0.5f, 0.35f, 0.2f), std::move(stick))};
  ComputeMeshBox(mesh.model);
  return mesh;
}

float PlazaHeight() {
  CoursePoint band;
  LayCourse(0.0f, 0.0f, &band);
  return band.y;
}

}  // namespace

WorldModel MakeLevel5World() {
  CoursePoint band;
  LayCourse(0.0f, 0.0f, &band);
  return LayCourse(-band.x, -band.z, nullptr);
}

std::vector<NamedWorld> Level5MachineWorlds() { return {BridgeModel(), HammerModel(PlazaHeight())}; }

std::vector<NamedMesh> Level5MachineMeshes() { return {JudgeModel()}; }

}  // namespace gen
