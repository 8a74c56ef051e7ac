// Race 6, the Up race: a climb. A time button on the first straight, a
// helped climb, a lifter up to the next terrace, a dead end whose vacuum
// tube blows the ball out onto a higher terrace, a speed cylinder that
// whirls the ball and fires it down a long runway to a braking strip, and
// a last helped climb to the goal. The machine models are the board's
// "levels\levelup-lifter", "-speedcylinder" and "-button".

#include "tools/gen/CourseKit.h"
#include "tools/gen/MachineKit.h"
#include "tools/gen/RaceWorlds.h"

#include <cmath>
#include <utility>

namespace gen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kLifterHalf = 75.0f;      // the platform's half size (the carry box)
constexpr float kLifterTravel = 150.0f;   // "LIFTER" alone travels 150
constexpr float kDrumRadius = 70.0f;      // the speed cylinder, around its axis (local x)
constexpr float kDrumHalfLength = 80.0f;
constexpr float kTubeCorridor = 100.0f;   // the dead end of the vacuum tube
constexpr float kIntakeFromWall = 45.0f;
constexpr float kOutletRise = 120.0f;     // the outlet terrace above the dead end

// A closed cylinder along x from x0 to x1 around (y, z) = (cy, cz): one
// along y turned a quarter about z.
StripList CylinderAlongX(float x0, float x1, float cy, float cz, float radius, int slices) {
  return Moved(QuarterTurnAboutZ(CylinderStrips(0.0f, cz, radius, -x1, -x0, slices)), 0.0f, cy,
               0.0f);
}

// A flat ring square to the x axis at x0 (thickness along x) between the
// radii, around (y, z) = (cy, cz), as closed segments with outward faces.
StripList RingAlongX(float x0, float thickness, float cy, float cz, float inner, float outer,
                  int slices) {
  StripList strips;
  auto at = [&](float radius, float angle, float x) {
    VertexModel v;
    v.x = x;
    v.y = cy + radius * std::cos(angle);
    v.z = cz + radius * std::sin(angle);
    return v;
  };
  for (int i = 0; i < slices; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(slices);
    // Each segment as a small closed block between the two radii.
    const float x1 = x0 + thickness;
    const VertexModel p[8] = {at(inner, a0, x0), at(outer, a0, x0), at(outer, a1, x0),
                              at(inner, a1, x0), at(inner, a0, x1), at(outer, a0, x1),
                              at(outer, a1, x1), at(inner, a1, x1)};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {1, 2, 6, 5},
                             {0, 4, 7, 3}, {0, 1, 5, 4}, {3, 7, 6, 2}};
    const float centre[3] = {(x0 + x1) * 0.5f, (p[0].y + p[1].y + p[2].y + p[3].y) * 0.25f,
                             (p[0].z + p[1].z + p[2].z + p[3].z) * 0.25f};
    for (const auto& f : faces) {
      VertexModel q[4] = {p[f[0]], p[f[1]], p[f[2]], p[f[3]]};
      // Normal of the quad; flipped (with the winding) to face away from the block.
      const float ax = q[1].x - q[0].x, ay = q[1].y - q[0].y, az = q[1].z - q[0].z;
      const float bx = q[3].x - q[0].x, by = q[3].y - q[0].y, bz = q[3].z - q[0].z;
      float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
      const float mx = (q[0].x + q[2].x) * 0.5f - centre[0];
      const float my = (q[0].y + q[2].y) * 0.5f - centre[1];
      const float mz = (q[0].z + q[2].z) * 0.5f - centre[2];
      if (nx * mx + ny * my + nz * mz < 0.0f) {
        std::swap(q[1], q[3]);
        nx = -nx;
        ny = -ny;
        nz = -nz;
      }
      const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
      if (length < 1e-6f) continue;
      for (VertexModel& v : q) {
        v.nx = nx / length;
        v.ny = ny / length;
        v.nz = nz / length;
      }
      // The strip q0, q1, q3, q2 holds the triangles (q0, q1, q3) and
      // (q1, q2, q3): the first clockwise seen from outside as AddQuad's.
      strips.push_back({q[0], q[1], q[3], q[2]});
    }
  }
  return strips;
}

// The platform: a slab 150 square whose top is its place.
NamedWorld LifterModel() {
  WorldModel w;
  WorldGroupModel top = MachineGroup("LIFTER", TexturedMaterial("greyoutlinechecker.png"));
  AddBlock(w, top, -kLifterHalf, -12.0f, -kLifterHalf, kLifterHalf, 0.0f, kLifterHalf);
  WorldGroupModel posts =
      MachineGroup("LIFTERPOSTS (NOCOLLIDE) (NOSHADOW)", MaterialModel::Colour(0.9f, 0.8f, 0.1f));
  for (float x : {-kLifterHalf, kLifterHalf - 8.0f}) {
    for (float z : {-kLifterHalf, kLifterHalf - 8.0f}) {
      AddBlock(w, posts, x, -300.0f, z, x + 8.0f, -12.0f, z + 8.0f);
    }
  }
  return MachineWorld("levels\\levelup-lifter", {top, posts}, std::move(w));
}

// The button: a red cap 4 above the floor on a post that sinks with it.
NamedWorld ButtonModel() {
  WorldModel w;
  WorldGroupModel cap = MachineGroup("N:EXTRATIME", MaterialModel::Colour(1.0f, 0.15f, 0.1f));
  AddStrips(w, cap, CylinderStrips(0.0f, 0.0f, 40.0f, -30.0f, 4.0f, 20));
  WorldGroupModel rim =
      MachineGroup("BUTTONRIM (NOCOLLIDE) (NOSHADOW)", MaterialModel::Colour(0.95f, 0.95f, 0.9f));
  AddStrips(w, rim, CylinderStrips(0.0f, 0.0f, 48.0f, -30.0f, -12.0f, 20));
  return MachineWorld("levels\\levelup-button", {cap, rim}, std::move(w));
}

// The drum turns about its local x axis, its centre at its place. The ball
// rolls in at its open end and comes up against the end disc, the
// "N:SPEEDCYLINDER": a flat face square to the axis keeps its place as the
// drum turns. The cage is drawn only, so the launched ball flies out
// between its bars.
NamedWorld SpeedCylinderModel() {
  WorldModel w;
  WorldGroupModel contact = MachineGroup("N:SPEEDCYLINDER", TexturedMaterial("yelllowchecker.png"));
  AddStrips(w, contact, CylinderAlongX(kDrumHalfLength, kDrumHalfLength + 6.0f, 0.0f, 0.0f,
                                       kDrumRadius + 6.0f, 24));
  WorldGroupModel cage =
      MachineGroup("DRUMCAGE (NOCOLLIDE) (NOSHADOW)", MaterialModel::Colour(0.85f, 0.2f, 0.9f));
  constexpr int kBars = 10;
  for (int i = 0; i < kBars; ++i) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kBars;
    const float y = kDrumRadius * std::cos(a), z = kDrumRadius * std::sin(a);
    AddStrips(w, cage, CylinderAlongX(-kDrumHalfLength, kDrumHalfLength, y, z, 4.0f, 6));
  }
  for (float x : {-kDrumHalfLength, -4.0f}) {
    AddStrips(w, cage, RingAlongX(x, 8.0f, 0.0f, 0.0f, kDrumRadius - 2.0f, kDrumRadius + 4.0f, 24));
  }
  return MachineWorld("levels\\levelup-speedcylinder", {contact, cage}, std::move(w));
}

}  // namespace

std::vector<NamedWorld> LevelUpMachineWorlds() {
  return {LifterModel(), SpeedCylinderModel(), ButtonModel()};
}

namespace {

}  // namespace

WorldModel MakeLevelUpWorld() {
  CourseLook look;
  look.floorTexture = "purplechecker.bmp";
  look.sideTexture = "purplebrick.png";
  look.railTexture = "pinkchecker.bmp";
  look.flagTexture = "purplechecker.bmp";
  look.fog[0] = 0.8f;
  look.fog[1] = 0.7f;
  look.fog[2] = 0.95f;
  constexpr float kWide = 420.0f;

  Course c(look, 0.0f, -100.0f, 0.0f, -45.0f);
  c.SetWidth(kWide);
  c.Start(400.0f);
  c.Straight(400.0f);
  c.AddSpot("TIMEBUTTON", -150.0f, 0.0f);
  c.Turn(45.0f, 450.0f);  // heading 0
  // A climb the ball takes more lightly.
  c.AddTrigger("E:HELPINERTIA", 0.0f, 30.0f, 0.0f, c.Width(), 120.0f);
  c.Slope(600.0f, 60.0f);
  c.AddTrigger("E:UNHELPINERTIA", -30.0f, 30.0f, 0.0f, c.Width(), 120.0f);
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>200</SCORE>", -200.0f, 80.0f, 0.0f, 140.0f,
               80.0f);
  c.AddMarker(-200.0f, 80.0f, 0.0f, 140.0f, 80.0f, 1.0f, 0.9f, 0.2f);
  c.Turn(90.0f, 450.0f);  // heading 90

  // The lifter waits at the end of a narrow bay against the terrace above;
  // its top lies a unit over the bay's floor.
  c.Straight(300.0f);
  Shoulders(c, kWide, 2.0f * kLifterHalf);
  c.SetWidth(2.0f * kLifterHalf);
  // No safe spot in the bay: the platform would come down on a ball there.
  c.Patch(300.0f, "FLOOR", 0.0f, 300.0f, look.floorTexture);
  c.AddSpotAbove("LIFTER", -kLifterHalf, 0.0f, 1.0f, 0.0f);
  c.AddBlock("RISER (NOSHADOW)", 0.0f, 20.0f, 0.0f, 2.0f * kLifterHalf + 2.0f * Course::kRailWidth,
             -Course::kFloorThickness, kLifterTravel, "purplebrick.png");
  c.Jump(20.0f, 0.0f, kLifterTravel, 0.0f);
  c.Straight(100.0f);
  c.SetWidth(kWide);
  c.Straight(400.0f);
  const auto bay = c.SideBay(220.0f, true, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.Turn(-90.0f, 450.0f);  // heading 0

  // The vacuum tube: a narrow dead end sloping down to a flat end at a
  // wall, the intake grate in front of it, the outlet on the terrace beyond
  // the wall.
  c.Straight(300.0f);
  Shoulders(c, kWide, kTubeCorridor);
  c.SetWidth(kTubeCorridor);
  c.Slope(180.0f, -15.0f);
  c.Straight(100.0f);
  const float wallHeight = kOutletRise + 40.0f;
  c.AddBlock("TUBEWALL (NOSHADOW)", 0.0f, 20.0f, 0.0f, kTubeCorridor + 2.0f * Course::kRailWidth,
             -Course::kFloorThickness, wallHeight, "purplebrick.png");
  // The grate is the group the board takes the intake from (its centre),
  // flush on the floor; a spot of the same name marks the same point.
  c.AddBlock("VAC-IN1", -kIntakeFromWall - 30.0f, 60.0f, 0.0f, 60.0f, -1.0f, 1.0f,
             "greyoutlinechecker.png");
  c.AddSpot("VAC-IN1", -kIntakeFromWall, 0.0f);
  // The tube itself, drawn only: up from the grate and over the wall.
  c.AddBlock("T:TUBE (NOCOLLIDE) (NOSHADOW)", -kIntakeFromWall - 34.0f, 68.0f, 0.0f, 68.0f, 10.0f,
             wallHeight + 60.0f, "");
  c.AddBlock("T:TUBE (NOCOLLIDE) (NOSHADOW)", -kIntakeFromWall - 34.0f, kIntakeFromWall + 100.0f,
             0.0f, 68.0f, wallHeight, wallHeight + 60.0f, "");
  c.Jump(20.0f, 0.0f, kOutletRise, 0.0f);
  c.SetWidth(kWide);
  c.Straight(600.0f);
  // The ball comes out 40 above the floor (its radius is 20 then) and is
  // back to its size just after: the trigger lies clear of it, so that the
  // ball enters it through its face (a trigger box reports a ball coming
  // in, not one that appears inside it).
  c.AddSpotAbove("VAC-OUT1", -560.0f, 0.0f, 40.0f, 0.0f);
  c.AddSpotAbove("VAC-VEC1", -100.0f, 0.0f, 20.0f, 0.0f);
  c.AddTrigger("E:VACPOPOUT", -530.0f, 60.0f, 0.0f, c.Width(), 120.0f);
  c.Turn(90.0f, 450.0f);  // heading 90

  // The speed cylinder: a narrow approach into the drum (yaw 0: it fires
  // along +z); the runway leaves the drum toward +z and ends in a braking
  // strip.
  c.Straight(300.0f);
  Shoulders(c, kWide, 2.0f * (kDrumRadius + 5.0f));
  c.SetWidth(2.0f * (kDrumRadius + 5.0f));
  c.Straight(300.0f);
  c.AddSpotAbove("SPEEDCYLINDER", kDrumHalfLength, 0.0f, kDrumRadius, 0.0f);
  // The runway starts kRunwayBack behind the drum's centre; across +95 of
  // this heading is 95 toward -z.
  constexpr float kRunwayBack = 95.0f;
  c.Jump(kDrumHalfLength, kRunwayBack, 0.0f, -90.0f);  // heading 0
  c.SetWidth(300.0f);
  // Its back wall, from the approach's rail to its own right rail.
  c.AddBlock("RAIL (NOSHADOW)", -Course::kRailWidth, Course::kRailWidth, 45.0f, 250.0f,
             -Course::kFloorThickness, Course::kRailHeight);
  // No left rail where the approach comes in; a wall beyond it.
  c.SetRails(Rails::kRight);
  c.Straight(300.0f);
  c.AddBlock("RAIL (NOSHADOW)", -100.0f, 100.0f, -150.0f - Course::kRailWidth * 0.5f,
             Course::kRailWidth, -Course::kFloorThickness, Course::kRailHeight);
  c.SetRails(Rails::kBoth);
  c.Straight(1900.0f);
  c.AddTrigger("E:TRAJECTORY<X>0.00</X><Y>0.00</Y><Z>3.00</Z>", -400.0f, 400.0f, 0.0f, c.Width(),
               100.0f);
  c.AddMarker(-400.0f, 400.0f, 0.0f, c.Width(), 4.0f, 0.3f, 0.8f, 1.0f);
  c.Turn(-90.0f, 450.0f);  // heading -90
  c.SetWidth(kWide);
  c.AddTrigger("E:HELPINERTIA", 0.0f, 30.0f, 0.0f, c.Width(), 120.0f);
  c.Slope(600.0f, 70.0f);
  c.AddTrigger("E:UNHELPINERTIA", -30.0f, 30.0f, 0.0f, c.Width(), 120.0f);
  c.Straight(300.0f);
  c.AddFlag("SMALLFLAG", -250.0f, c.Width() * 0.5f + Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  WorldModel world = c.Build();
  // The tube is glass: the ball is seen going up inside it.
  std::vector<WorldNodeModel*> nodes{&world.root};
  while (!nodes.empty()) {
    WorldNodeModel* node = nodes.back();
    nodes.pop_back();
    for (WorldNodeModel& child : node->children) nodes.push_back(&child);
    for (WorldGroupModel& group : node->groups) {
      if (group.name.rfind("T:TUBE", 0) == 0) group.material = MaterialModel::Colour(0.6f, 0.9f, 1.0f, 0.4f);
    }
  }
  return world;
}

}  // namespace gen
