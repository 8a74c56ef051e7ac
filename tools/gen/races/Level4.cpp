// Race 5, the Tower race, a castle: the track runs past two maces that
// fall on its open left edge in turn (they break a ball that strays under
// them), over a moat that the drawbridge spans once a ball has passed the
// gate's trigger, into the catapult's scoop at a dead end, which throws the
// ball up onto the next level, and through a trapdoor at the end of that
// level down to the last stretch, past the biting chomper to the goal.
// Turrets stand at the corners and a windmill turns beside the upper level.
// One player starts on either of the two-player spots at random here.
//
// The machines ignore their spots' yaw: the maces fall toward +x, so their
// straight heads along +z with them on its left; the drawbridge's deck
// reaches along +x from its hinge; the catapult throws toward -z; the
// trapdoor's leaves hang from hinges along x.

#include "tools/gen/CourseKit.h"
#include "tools/gen/MachineKit.h"
#include "tools/gen/RaceWorlds.h"

#include <cmath>

namespace gen {
namespace {

constexpr float kLevel4ScoopNear = 150.0f;      // the catapult's scoop, from the pivot along +z
constexpr float kLevel4ScoopFar = 260.0f;
constexpr float kLevel4ScoopHalfWidth = 200.0f;
constexpr float kLevel4CatapultGap = 560.0f;    // from the track's end to the next level
constexpr float kLevel4CatapultRise = 100.0f;   // the next level's height over this one
constexpr float kLevel4MoatLength = 300.0f;
constexpr float kLevel4DrawbridgeLength = 310.0f;  // the moat and a little over
constexpr float kLevel4DrawbridgeWidth = 400.0f;
constexpr float kLevel4GateHeight = 300.0f;     // the gate posts beside the drawbridge's hinge
constexpr float kLevel4MaceReach = 110.0f;      // pivot to the head's centre
constexpr float kLevel4MaceHeadRadius = 28.0f;
constexpr float kLevel4SailReach = 230.0f;

}  // namespace

WorldModel MakeLevel4World() {
  CourseLook look;
  look.floorTexture = "yelllowchecker.png";
  look.sideTexture = "orangebrick.png";
  look.railTexture = "redbrick.png";
  look.flagTexture = "orangechecker.bmp";
  look.fog[0] = 0.95f;
  look.fog[1] = 0.9f;
  look.fog[2] = 0.7f;

  const MaterialModel stone = TexturedMaterial("redbrick.png");
  Course c(look, 0.0f, 0.0f, 0.0f, 0.0f);
  c.SetWidth(400.0f);
  c.Start(400.0f);
  const auto bay = c.SideBay(220.0f, true, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.Straight(300.0f);
  c.AddTrigger("E:MACETRIGGER", -100.0f, 40.0f, 0.0f, c.Width(), 120.0f);
  // The maces' pivots stand just outside the open left edge.
  c.SetRails(Rails::kRight);
  c.Straight(800.0f);
  const float pivotAcross = -c.Width() * 0.5f - 20.0f;
  for (float along : {-600.0f, -250.0f}) {
    c.AddSpot("MACE", along, pivotAcross);
    c.AddBox("MACEPOST (NOSHADOW)", stone, along - 20.0f, 40.0f, pivotAcross - 20.0f, 30.0f, -300.0f,
             -10.0f);
  }
  c.SetRails(Rails::kBoth);
  c.Turn(90.0f, 450.0f);
  c.AddSpot("TURRET", -350.0f, -c.Width() * 0.5f - 140.0f);
  // The gate: its trigger well before the moat, the drawbridge's hinge at
  // the moat's near edge, posts either side holding the chains.
  c.Straight(600.0f);
  c.AddTrigger("E:OPENSESAME", -560.0f, 40.0f, 0.0f, c.Width(), 120.0f);
  for (float side : {-1.0f, 1.0f}) {
    c.AddBox("GATE (NOSHADOW)", stone, -30.0f, 30.0f, side * (c.Width() * 0.5f + 35.0f), 30.0f,
             -40.0f, kLevel4GateHeight);
  }
  c.Gap(kLevel4MoatLength, 0.0f, false);
  c.AddSpot("DRAWBRIDGE", -kLevel4MoatLength, 0.0f);
  c.Straight(500.0f);
  c.Turn(90.0f, 450.0f);
  c.AddSpot("TURRET", -350.0f, c.Width() * 0.5f + 140.0f);
  // The catapult: the track ends over its scoop, which lies 40 lower; the
  // next level lies 100 higher, far enough on for the throw to clear it.
  c.Straight(500.0f);
  c.Gap(kLevel4CatapultGap, -kLevel4CatapultRise, false);
  c.AddSpot("CATAPULT", -(kLevel4CatapultGap - kLevel4ScoopFar), 0.0f, 0.0f,
            -kLevel4CatapultRise - 40.0f);
  c.Straight(700.0f);
  c.AddSpot("MOUSETRAP", -150.0f, 120.0f, 20.0f);
  // The windmill on the far side, its sails turning beside the track (in
  // the plane of its axle, x), its tower behind them.
  c.AddSpot("WINDMILL", -350.0f, c.Width() * 0.5f + 280.0f, 0.0f, 260.0f);
  c.AddBox("WINDMILLTOWER (NOSHADOW)", stone, -390.0f, 80.0f, c.Width() * 0.5f + 330.0f, 60.0f,
           -300.0f, 250.0f);
  // The trapdoor: the level ends at a wall with the door in the floor
  // before it; the last stretch runs on 150 lower.
  c.DoorDrop(300.0f, 2.0f * 47.5f, 150.0f, "TRAPDOOR");
  c.Straight(600.0f);
  c.AddSpot("CHOMPER", -300.0f, -(c.Width() * 0.5f + 90.0f), 0.0f, 40.0f);
  c.AddBox("CHOMPERSTAND (NOSHADOW)", stone, -340.0f, 80.0f, -(c.Width() * 0.5f + 90.0f), 80.0f,
           -300.0f, 15.0f);
  c.AddTrigger("E:BITE", -340.0f, 40.0f, 0.0f, c.Width(), 120.0f);
  c.Turn(90.0f, 450.0f);
  c.AddSpot("TURRET", -350.0f, -c.Width() * 0.5f - 140.0f);
  c.Straight(300.0f);
  c.AddFlag("SMALLFLAG", -250.0f, -c.Width() * 0.5f - Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  return c.Build();
}


namespace {

StripList Block(float x0, float y0, float z0, float x1, float y1, float z1) {
  const float min[3] = {x0, y0, z0};
  const float max[3] = {x1, y1, z1};
  return BoxStrips(min, max);
}

}  // namespace

// The Tower board's worlds: the catapult, the drawbridge, the mace, the
// windmill and the turret.
std::vector<NamedWorld> Level4MachineWorlds() {
  std::vector<NamedWorld> worlds;
  {
    // The arm turns about local x through the origin; its scoop, the whole
    // track's width, lies at +z, its floor at the pivot's height, so that a
    // ball rolling off the track's end drops into it. The cup reports
    // "E:CATAPULTBOTTOM" and keeps the flight that follows from stunning.
    WorldModel w;
    const float half = kLevel4ScoopHalfWidth;
    WorldGroupModel arm = MachineGroup("ARM", TexturedMaterial("brownbrick.png"));
    AddBlock(w, arm, -18.0f, 0.0f, 0.0f, 18.0f, 16.0f, kLevel4ScoopNear);
    AddBlock(w, arm, -70.0f, -14.0f, -14.0f, 70.0f, 14.0f, 14.0f);  // the axle
    WorldGroupModel scoop = MachineGroup("SCOOP", TexturedMaterial("orangechecker.bmp"));
    AddBlock(w, scoop, -half, -8.0f, kLevel4ScoopNear, half, 0.0f, kLevel4ScoopFar, 2.0f);
    AddBlock(w, scoop, -half, 0.0f, kLevel4ScoopNear - 10.0f, half, 48.0f, kLevel4ScoopNear);
    AddBlock(w, scoop, -half - 16.0f, -8.0f, kLevel4ScoopNear - 10.0f, -half, 48.0f, kLevel4ScoopFar);
    AddBlock(w, scoop, half, -8.0f, kLevel4ScoopNear - 10.0f, half + 16.0f, 48.0f, kLevel4ScoopFar);
    WorldGroupModel cup = MachineGroup("E:CATAPULTBOTTOM", MaterialModel::Colour(1, 0, 0, 0.5f));
    AddBlock(w, cup, -half + 5.0f, 0.0f, kLevel4ScoopNear + 5.0f, half - 5.0f, 30.0f,
             kLevel4ScoopFar - 5.0f);
    WorldGroupModel calm = MachineGroup("E:NODIZZY<TIME>300</TIME>", MaterialModel::Colour(1, 0, 0, 0.5f));
    AddBlock(w, calm, -half + 5.0f, 0.0f, kLevel4ScoopNear + 5.0f, half - 5.0f, 30.0f,
             kLevel4ScoopFar - 5.0f);
    worlds.push_back(MachineWorld("Levels\\Level4-Catapult", {calm, cup, arm, scoop}, std::move(w)));
  }
  {
    // Flat as modelled: the deck from its hinge (the origin) along +x; the
    // board stands it up by turning it about Z. Chains run from its far
    // corners to the gate beside the hinge.
    WorldModel w;
    const float half = kLevel4DrawbridgeWidth * 0.5f;
    const float length = kLevel4DrawbridgeLength;
    WorldGroupModel deck = MachineGroup("DECK", TexturedMaterial("brownbrick.png"));
    AddBlock(w, deck, 0.0f, -16.0f, -half, length, 0.0f, half, 2.0f);
    WorldGroupModel beams = MachineGroup("BEAMS", MaterialModel::Colour(0.4f, 0.25f, 0.12f));
    AddBlock(w, beams, 0.0f, 0.0f, -half, length, 18.0f, -half + 14.0f);
    AddBlock(w, beams, 0.0f, 0.0f, half - 14.0f, length, 18.0f, half);
    w.spots.push_back(MachineSpot("Chain1Bridge", length - 20.0f, 18.0f, -half + 7.0f));
    w.spots.push_back(MachineSpot("Chain2Bridge", length - 20.0f, 18.0f, half - 7.0f));
    w.spots.push_back(MachineSpot("Chain1Wall", -10.0f, kLevel4GateHeight - 20.0f, -half - 25.0f));
    w.spots.push_back(MachineSpot("Chain2Wall", -10.0f, kLevel4GateHeight - 20.0f, half + 25.0f));
    worlds.push_back(MachineWorld("Levels\\Level4-Drawbridge", {deck, beams}, std::move(w)));
  }
  {
    // The handle from the pivot (the origin) along +x to a spiked head; the
    // board stands it up by turning it about Z and lays it down at 10
    // degrees above flat, the head then just on the floor at the pivot's
    // height. BREAKER: the head's centre, down, at a ball's height.
    WorldModel w;
    WorldGroupModel handle = MachineGroup("N:MACE", TexturedMaterial("brownbrick.png"));
    AddBlock(w, handle, -10.0f, -8.0f, -8.0f, kLevel4MaceReach - 20.0f, 8.0f, 8.0f);
    MaterialModel iron = MaterialModel::Colour(0.35f, 0.35f, 0.4f);
    iron.specular[0] = iron.specular[1] = iron.specular[2] = 0.8f;
    iron.power = 30.0f;
    WorldGroupModel head = MachineGroup("N:MACE", iron);
    const float centre[3] = {kLevel4MaceReach, 0.0f, 0.0f};
    const float radii[3] = {kLevel4MaceHeadRadius, kLevel4MaceHeadRadius, kLevel4MaceHeadRadius};
    AddStrips(w, head, EllipsoidStrips(centre, radii, 14, 10));
    const float r = kLevel4MaceHeadRadius;
    const float c = kLevel4MaceReach;
    const float spikes[5][3] = {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}};
    for (const float* spike : spikes) {
      const float x = c + spike[0] * (r + 6.0f), y = spike[1] * (r + 6.0f), z = spike[2] * (r + 6.0f);
      AddBlock(w, head, x - 5.0f, y - 5.0f, z - 5.0f, x + 5.0f, y + 5.0f, z + 5.0f);
    }
    const float down = 10.0f * 3.14159265f / 180.0f;
    w.spots.push_back(MachineSpot("BREAKER", kLevel4MaceReach * std::cos(down), 26.0f, 0.0f));
    worlds.push_back(MachineWorld("Levels\\Level4-Mace", {handle, head}, std::move(w)));
  }
  {
    // Four sails about local x through the hub (the origin).
    WorldModel w;
    WorldGroupModel sails = MachineGroup("SAILS", TexturedMaterial("redchecker.bmp"));
    const float reach = kLevel4SailReach;
    AddBlock(w, sails, -5.0f, 30.0f, -24.0f, 5.0f, reach, 24.0f);
    AddBlock(w, sails, -5.0f, -reach, -24.0f, 5.0f, -30.0f, 24.0f);
    AddBlock(w, sails, -5.0f, -24.0f, 30.0f, 5.0f, 24.0f, reach);
    AddBlock(w, sails, -5.0f, -24.0f, -reach, 5.0f, 24.0f, -30.0f);
    WorldGroupModel hub = MachineGroup("HUB", MaterialModel::Colour(0.5f, 0.3f, 0.15f));
    AddBlock(w, hub, -14.0f, -30.0f, -30.0f, 14.0f, 30.0f, 30.0f);
    worlds.push_back(MachineWorld("Levels\\Level4-Windmill", {sails, hub}, std::move(w)));
  }
  {
    // A round tower with battlements, its foot at the origin reaching down
    // under the track.
    WorldModel w;
    WorldGroupModel tower = MachineGroup("TOWER", TexturedMaterial("orangebrick.png"));
    AddStrips(w, tower, CylinderStrips(0.0f, 0.0f, 70.0f, -400.0f, 220.0f, 20));
    for (int i = 0; i < 8; ++i) {
      const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 8.0f;
      const float x = 62.0f * std::cos(a), z = 62.0f * std::sin(a);
      AddBlock(w, tower, x - 12.0f, 220.0f, z - 12.0f, x + 12.0f, 250.0f, z + 12.0f);
    }
    WorldGroupModel roof = MachineGroup("ROOF", MaterialModel::Colour(0.55f, 0.15f, 0.1f));
    const float centre[3] = {0.0f, 250.0f, 0.0f};
    const float radii[3] = {50.0f, 90.0f, 50.0f};
    StripList cone = EllipsoidStrips(centre, radii, 16, 8);
    cone.resize(cone.size() / 2);  // the upper half
    AddStrips(w, roof, cone);
    worlds.push_back(MachineWorld("Levels\\Level4-Turret", {tower, roof}, std::move(w)));
  }
  return worlds;
}

// The Tower board's plain meshes: one jaw of the chomper (a gum with teeth
// on its inner edge, hinged at the origin and reaching along -x; the board
// draws it twice, the second turned round) and a link of the drawbridge
// chains.
std::vector<NamedMesh> Level4MachineMeshes() {
  std::vector<NamedMesh> meshes;
  {
    NamedMesh jaw;
    jaw.gamePath = "Meshes\\Chomper";
    MeshGroupModel gum;
    gum.name = "GUM";
    gum.material = MaterialModel::Colour(0.85f, 0.2f, 0.25f);
    gum.strips = Block(-35.0f, 0.0f, 2.0f, 0.0f, 10.0f, 30.0f);
    MeshGroupModel teeth;
    teeth.name = "TEETH";
    teeth.material = MaterialModel::Colour(1.0f, 1.0f, 0.95f);
    for (int i = 0; i < 5; ++i) {
      const float x = -32.0f + 6.5f * static_cast<float>(i);
      for (auto& strip : Block(x, 10.0f, 2.0f, x + 4.0f, 20.0f, 8.0f)) teeth.strips.push_back(strip);
    }
    jaw.model.groups = {gum, teeth};
    ComputeMeshBox(jaw.model);
    meshes.push_back(std::move(jaw));
  }
  {
    NamedMesh link;
    link.gamePath = "Meshes\\YellowLink";
    MeshGroupModel ring;
    ring.name = "LINK";
    ring.material = MaterialModel::Colour(1.0f, 0.85f, 0.1f);
    ring.material.specular[0] = ring.material.specular[1] = ring.material.specular[2] = 0.6f;
    ring.material.power = 20.0f;
    for (const StripList& bar : {Block(-6, -2, -10, -3, 2, 10), Block(3, -2, -10, 6, 2, 10),
                                 Block(-6, -2, -10, 6, 2, -7), Block(-6, -2, 7, 6, 2, 10)}) {
      for (const auto& strip : bar) ring.strips.push_back(strip);
    }
    link.model.groups = {ring};
    ComputeMeshBox(link.model);
    meshes.push_back(std::move(link));
  }
  return meshes;
}

}  // namespace gen
