// Race 4, the Dizzy race: a hairpin course. The track runs away from the
// camera, turns back toward it and away again, so each leg's safe spots
// carry their own group ("(A)", "(B)", "(C)") and a "E:SAFESWITCH" gate at
// the start of each leg picks them: a ball that falls off a leg comes back
// on that leg, never on the neighbouring one. The first leg widens into a
// field of gluebies along the middle with tippers at its edges, which throw
// off a ball that strays onto them; the first turn crosses the water
// wheel, a drum whose top runs back against the ball (its axle runs along
// x, its top toward -z, and the track over it heads toward +z); a tar pit
// bubbles in a bay of the second leg; the last leg crosses the swirl, a
// turning disc over a gap.

#include "tools/gen/CourseKit.h"
#include "tools/gen/MachineKit.h"
#include "tools/gen/RaceWorlds.h"

#include <cmath>
#include <string>

namespace gen {
namespace {

constexpr float kLevel3TipperLength = 120.0f;     // the panel, from its hinge along +x
constexpr float kLevel3TipperHalfWidth = 55.0f;
constexpr float kLevel3WheelRadius = 200.0f;
constexpr float kLevel3WheelWidth = 400.0f;       // the track's width
constexpr float kLevel3SwirlRadius = 260.0f;
constexpr float kLevel3WheelGap = 120.0f;         // the track's opening over the wheel
constexpr float kLevel3SwirlGap = 300.0f;         // and under the swirl, which covers its corners

}  // namespace

WorldModel MakeLevel3World() {
  CourseLook look;
  look.floorTexture = "greenchecker.bmp";
  look.sideTexture = "greenbrick.png";
  look.railTexture = "brownbrick.png";
  look.flagTexture = "greenchecker.bmp";
  look.fog[0] = 0.65f;
  look.fog[1] = 0.9f;
  look.fog[2] = 0.7f;

  Course c(look, 0.0f, 200.0f, 0.0f, -45.0f);
  c.SetWidth(400.0f);
  c.Start(400.0f);
  c.SafeSwitch("(A)");
  c.Straight(250.0f);
  // The glue field: a tipper's hinge lies along the edge, its panel
  // reaching inward (yaw 360 - heading on the left, 180 - heading on the
  // right), so that it throws what stands on it outward.
  c.SetWidth(520.0f);
  c.Straight(900.0f);
  const float heading = -45.0f;
  const float edge = c.Width() * 0.5f - 5.0f;
  c.AddSpot("GLUEBIE", -760.0f, 0.0f);
  c.AddSpot("GLUEBIE", -520.0f, -70.0f);
  c.AddSpot("GLUEBIE", -260.0f, 60.0f);
  c.AddSpot("TIPPER", -680.0f, edge, 180.0f - heading);
  c.AddSpot("TIPPER", -420.0f, -edge, 360.0f - heading);
  c.AddSpot("TIPPER", -160.0f, edge, 180.0f - heading);
  c.AddSpot("SECRETUNLOCK", -330.0f, 140.0f);
  for (float along : {-680.0f, -160.0f}) {
    c.AddBox("TIPPERMARK (NOCOLLIDE) (NOSHADOW)", MaterialModel::Colour(0.8f, 0.2f, 0.15f),
             along - 58.0f, 116.0f, edge - 62.0f, 128.0f, 0.2f, 0.6f);
  }
  c.AddBox("TIPPERMARK (NOCOLLIDE) (NOSHADOW)", MaterialModel::Colour(0.8f, 0.2f, 0.15f),
           -420.0f - 58.0f, 116.0f, -edge + 62.0f, 128.0f, 0.2f, 0.6f);
  c.SetWidth(400.0f);
  c.Slope(600.0f, -40.0f);
  c.Turn(45.0f, 550.0f);  // toward +z, against the wheel's top, which runs toward -z
  c.Straight(300.0f);
  c.Gap(kLevel3WheelGap, 0.0f, false);
  c.AddSpot("WATERWHEEL", -kLevel3WheelGap * 0.5f, 0.0f, 0.0f, -kLevel3WheelRadius);
  c.Straight(300.0f);
  c.Turn(135.0f, 550.0f);
  c.SafeSwitch("(B)");
  c.Straight(600.0f);
  TarPitBay(c);
  c.Straight(500.0f);
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>300</SCORE>", -300.0f, 80.0f, -120.0f, 120.0f,
               80.0f);
  c.AddMarker(-300.0f, 80.0f, -120.0f, 120.0f, 80.0f, 1.0f, 0.9f, 0.2f);
  c.Slope(500.0f, -40.0f);
  c.Turn(-90.0f, 550.0f);
  c.Turn(-90.0f, 550.0f);
  c.SafeSwitch("(C)");
  c.Straight(500.0f);
  c.Gap(kLevel3SwirlGap, 0.0f, false);
  c.AddSpot("SWIRL", -kLevel3SwirlGap * 0.5f, 0.0f);
  c.Straight(500.0f);
  c.Step(30.0f);
  c.Straight(400.0f);
  c.AddFlag("SMALLFLAG", -200.0f, c.Width() * 0.5f + Course::kRailWidth * 0.5f);
  c.Slope(500.0f, -40.0f);
  c.Goal(300.0f);
  return c.Build();
}


namespace {

constexpr float kPi = 3.14159265f;

// The drum's rim from angle a0 to a1 (radians, in the y-z plane) across
// x in [-half, half].
void AddRimSegment(WorldModel& w, WorldGroupModel& group, float radius, float half, float a0,
                   float a1) {
  const float y0 = radius * std::cos(a0), z0 = radius * std::sin(a0);
  const float y1 = radius * std::cos(a1), z1 = radius * std::sin(a1);
  VertexModel q[4];
  q[0].x = -half, q[0].y = y0, q[0].z = z0;
  q[1].x = half, q[1].y = y0, q[1].z = z0;
  q[2].x = half, q[2].y = y1, q[2].z = z1;
  q[3].x = -half, q[3].y = y1, q[3].z = z1;
  const float mid = (a0 + a1) * 0.5f;
  const float out[3] = {0.0f, std::cos(mid), std::sin(mid)};
  AddFacingQuad(w, group, q, out, 2.0f, 0.25f);
}

VertexModel Point(float x, float y, float z) {
  VertexModel v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

}  // namespace

// The Dizzy board's worlds: the tipper panel, the gluebie's blob, the water
// wheel and the swirl.
std::vector<NamedWorld> Level3MachineWorlds() {
  std::vector<NamedWorld> worlds;
  {
    // Hinged along local z through the origin and reaching along +x; its top
    // lies just over the floor it rests on, so that a flat panel (which is
    // neither drawn nor solid) leaves the floor to carry the balls.
    WorldModel w;
    WorldGroupModel panel = MachineGroup("PANEL", TexturedMaterial("redchecker.bmp"));
    AddBlock(w, panel, 0.0f, -10.0f, -kLevel3TipperHalfWidth, kLevel3TipperLength, 1.0f,
             kLevel3TipperHalfWidth, 1.0f);
    WorldGroupModel hinge = MachineGroup("HINGE", MaterialModel::Colour(0.3f, 0.3f, 0.35f));
    AddBlock(w, hinge, -4.0f, -12.0f, -kLevel3TipperHalfWidth, 4.0f, 3.0f, kLevel3TipperHalfWidth);
    worlds.push_back(MachineWorld("Levels\\Level3-Tipper", {panel, hinge}, std::move(w)));
  }
  {
    // A glossy green drop, lower and wider at its foot; the machine lifts
    // it 55 and squashes it with its pulse.
    WorldModel w;
    MaterialModel glue = MaterialModel::Colour(0.45f, 0.85f, 0.2f);
    glue.specular[0] = glue.specular[1] = glue.specular[2] = 0.7f;
    glue.power = 25.0f;
    WorldGroupModel blob = MachineGroup("GLUE", glue);
    const float centre[3] = {0.0f, -10.0f, 0.0f};
    const float radii[3] = {55.0f, 75.0f, 55.0f};
    AddStrips(w, blob, EllipsoidStrips(centre, radii, 16, 10));
    const float foot[3] = {0.0f, -70.0f, 0.0f};
    const float footRadii[3] = {75.0f, 12.0f, 75.0f};
    AddStrips(w, blob, EllipsoidStrips(foot, footRadii, 16, 6));
    worlds.push_back(MachineWorld("Levels\\Level3-Gluebie", {blob}, std::move(w)));
  }
  {
    // A drum turning about local x: its rim in bands of two woods (the
    // carrying surface), its ends, and the hub inside, which pushes out a
    // ball that has sunk into the wheel.
    WorldModel w;
    WorldGroupModel light = MachineGroup("N:WATERWHEEL", TexturedMaterial("orangebrick.png"));
    WorldGroupModel dark = MachineGroup("N:WATERWHEEL", TexturedMaterial("brownbrick.png"));
    constexpr int kBands = 48;
    const float half = kLevel3WheelWidth * 0.5f;
    for (int i = 0; i < kBands; ++i) {
      const float a0 = 2.0f * kPi * static_cast<float>(i) / kBands;
      const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kBands;
      AddRimSegment(w, (i / 3) % 2 == 0 ? light : dark, kLevel3WheelRadius, half, a0, a1);
    }
    WorldGroupModel ends = MachineGroup("WHEELEND", MaterialModel::Colour(0.35f, 0.22f, 0.1f));
    for (float side : {-1.0f, 1.0f}) {
      const float out[3] = {side, 0.0f, 0.0f};
      for (int i = 0; i < kBands; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kBands;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kBands;
        AddFacingTriangle(w, ends, Point(side * half, 0.0f, 0.0f),
                          Point(side * half, kLevel3WheelRadius * std::cos(a0),
                                kLevel3WheelRadius * std::sin(a0)),
                          Point(side * half, kLevel3WheelRadius * std::cos(a1),
                                kLevel3WheelRadius * std::sin(a1)),
                          out);
      }
    }
    WorldGroupModel hub = MachineGroup("N:WHEELEMBED", MaterialModel::Colour(0.3f, 0.3f, 0.3f));
    AddBlock(w, hub, -half - 20.0f, -40.0f, -40.0f, half + 20.0f, 40.0f, 40.0f);
    worlds.push_back(MachineWorld("Levels\\Level3-WaterWheel", {light, dark, ends, hub}, std::move(w)));
  }
  {
    // A disc turning about local y, its top just over the floor around it,
    // in wedges of two colours so that the turn shows.
    WorldModel w;
    WorldGroupModel lime = MachineGroup("N:SWIRL", TexturedMaterial("brightgreenchecker.bmp"));
    WorldGroupModel purple = MachineGroup("N:SWIRL", TexturedMaterial("purplechecker.bmp"));
    WorldGroupModel rim = MachineGroup("SWIRLRIM", MaterialModel::Colour(0.25f, 0.5f, 0.2f));
    constexpr int kWedges = 36;
    const float r = kLevel3SwirlRadius;
    const float up[3] = {0.0f, 1.0f, 0.0f};
    const float down[3] = {0.0f, -1.0f, 0.0f};
    for (int i = 0; i < kWedges; ++i) {
      const float a0 = 2.0f * kPi * static_cast<float>(i) / kWedges;
      const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kWedges;
      WorldGroupModel& top = (i / 3) % 2 == 0 ? lime : purple;
      VertexModel c = Point(0.0f, 1.0f, 0.0f);
      VertexModel p0 = Point(r * std::cos(a0), 1.0f, r * std::sin(a0));
      VertexModel p1 = Point(r * std::cos(a1), 1.0f, r * std::sin(a1));
      c.u = 0.0f, c.v = 0.0f;
      p0.u = p0.x / 200.0f, p0.v = p0.z / 200.0f;
      p1.u = p1.x / 200.0f, p1.v = p1.z / 200.0f;
      AddFacingTriangle(w, top, c, p0, p1, up);
      AddFacingTriangle(w, rim, Point(0.0f, -19.0f, 0.0f),
                        Point(r * std::cos(a0), -19.0f, r * std::sin(a0)),
                        Point(r * std::cos(a1), -19.0f, r * std::sin(a1)), down);
      VertexModel q[4] = {Point(r * std::cos(a0), 1.0f, r * std::sin(a0)),
                          Point(r * std::cos(a1), 1.0f, r * std::sin(a1)),
                          Point(r * std::cos(a1), -19.0f, r * std::sin(a1)),
                          Point(r * std::cos(a0), -19.0f, r * std::sin(a0))};
      const float mid = (a0 + a1) * 0.5f;
      const float out[3] = {std::cos(mid), 0.0f, std::sin(mid)};
      AddFacingQuad(w, rim, q, out);
    }
    worlds.push_back(MachineWorld("Levels\\Level3-Swirl", {lime, purple, rim}, std::move(w)));
  }
  return worlds;
}

}  // namespace gen
