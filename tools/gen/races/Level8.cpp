// Race 9, the Toob race: a turning disc to cross, a field of lit bumpers,
// two branch tubes that shoot the ball out of one of their exits (the
// first sets the big saw running along the lane beyond it, the second
// shoots twice as fast), a floor panel that the small saw cuts loose once
// the ball is on it, three blockdawgs trotting in bays beside the track,
// and a second bumper field before the goal. The machines' own worlds are
// made here too.

#include "tools/gen/CourseKit.h"
#include "tools/gen/MachineKit.h"
#include "tools/gen/RaceWorlds.h"

#include <cmath>
#include <string>
#include <utility>

namespace gen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDiscRadius = 176.0f;   // the spinny; its hole is 4 wider
constexpr float kPanelLength = 300.0f;  // the fallout panel's pit, along the track
constexpr float kTrackWidth = 380.0f;

// A branch tube's mouth at the cursor's end: the branch zone in front of a
// wall, with a translucent tube arching over the gap that follows.
void BranchMouth(Course& c, const std::string& group) {
  c.AddTrigger(group, -70.0f, 60.0f, 0.0f, c.Width(), 90.0f);
  c.AddBlock("RAIL (NOSHADOW)", -10.0f, 30.0f, 0.0f, c.Width() + 40.0f, -40.0f, 160.0f);
  c.AddBlock("T:TUBE (NOCOLLIDE) (NOSHADOW)", -120.0f, 110.0f, 0.0f, c.Width() + 40.0f, 100.0f,
             120.0f, "bluecircle.png");
}

// A disc about the y axis: the rim and bottom of a cylinder, and a top
// whose texture lies flat across it (100 units a repeat), so that its
// turning shows.
void AddDisc(WorldModel& world, WorldGroupModel& group, float radius, float y0, float y1) {
  constexpr int kSlices = 32;
  const auto cylinder = CylinderStrips(0.0f, 0.0f, radius, y0, y1, kSlices);
  for (size_t i = 0; i < cylinder.size(); ++i) {
    if (i > 0 && i % 2 == 1) continue;  // the cylinder's own top wedges
    AddStrip(world, group, cylinder[i]);
  }
  for (int slice = 0; slice < kSlices; ++slice) {
    auto at = [&](int k, float r) {
      const float a = 2.0f * kPi * static_cast<float>(k) / kSlices;
      VertexModel v;
      v.x = r * std::cos(a);
      v.y = y1;
      v.z = r * std::sin(a);
      v.ny = 1.0f;
      v.u = v.x / 100.0f;
      v.v = v.z / 100.0f;
      return v;
    };
    AddStrip(world, group, {at(0, 0.0f), at(slice + 1, radius), at(slice, radius)});
  }
}

void AddBoxOf(WorldModel& world, WorldGroupModel& group, float x0, float y0, float z0, float x1,
              float y1, float z1) {
  const float min[3] = {x0, y0, z0};
  const float max[3] = {x1, y1, z1};
  AddBox(world, group, min, max);
}

// A blockdawg: a block with a face toward its way (-z), `length` long.
NamedWorld Blockdawg(std::string gamePath, float length, float r, float g, float b) {
  WorldModel w;
  WorldGroupModel body = MachineGroup("DAWG", MaterialModel::Colour(r, g, b));
  AddBoxOf(w, body, -50.0f, 0.0f, -length * 0.5f, 50.0f, 70.0f, length * 0.5f);
  WorldGroupModel eyes = MachineGroup("EYES (NOCOLLIDE)", MaterialModel::Colour(1.0f, 1.0f, 1.0f));
  const float front = -length * 0.5f;
  AddBoxOf(w, eyes, -35.0f, 40.0f, front - 3.0f, -12.0f, 58.0f, front);
  AddBoxOf(w, eyes, 12.0f, 40.0f, front - 3.0f, 35.0f, 58.0f, front);
  WorldGroupModel pupils = MachineGroup("PUPILS (NOCOLLIDE)", MaterialModel::Colour(0.05f, 0.05f, 0.1f));
  AddBoxOf(w, pupils, -28.0f, 43.0f, front - 5.0f, -19.0f, 52.0f, front - 3.0f);
  AddBoxOf(w, pupils, 19.0f, 43.0f, front - 5.0f, 28.0f, 52.0f, front - 3.0f);
  WorldGroupModel brow = MachineGroup("BROW (NOCOLLIDE)", MaterialModel::Colour(0.2f, 0.1f, 0.05f));
  AddBoxOf(w, brow, -40.0f, 60.0f, front - 4.0f, 40.0f, 66.0f, front);
  return MachineWorld(std::move(gamePath), {body, eyes, pupils, brow}, std::move(w));
}

}  // namespace

std::vector<NamedWorld> Level8MachineWorlds() {
  std::vector<NamedWorld> machines;
  {
    // The disc, its top at its centre's height, with spokes that show the turn.
    WorldModel w;
    WorldGroupModel disc = MachineGroup("N:SPINNY", TexturedMaterial("toobchecker.png"));
    AddDisc(w, disc, kDiscRadius, -20.0f, 0.0f);
    WorldGroupModel spokes = MachineGroup("SPOKES (NOCOLLIDE)", MaterialModel::Colour(1.0f, 0.85f, 0.2f));
    AddBoxOf(w, spokes, -kDiscRadius + 10.0f, 0.0f, -8.0f, kDiscRadius - 10.0f, 1.0f, 8.0f);
    AddBoxOf(w, spokes, -8.0f, 0.0f, -kDiscRadius + 10.0f, 8.0f, 1.0f, kDiscRadius - 10.0f);
    machines.push_back(MachineWorld("Levels\\Level8-Spinny", {disc, spokes}, std::move(w)));
  }
  {
    // The saw: a toothed blade upright in the y-z plane (it runs along its
    // -z), centred on the path line, and its hub.
    WorldModel w;
    WorldGroupModel blade = MachineGroup("N:SAWTEETH", MaterialModel::Colour(0.8f, 0.8f, 0.85f));
    for (auto strip : CylinderStrips(0.0f, 0.0f, 70.0f, -4.0f, 4.0f, 24)) {
      for (VertexModel& v : strip) {  // the cylinder's axis y turned onto x
        const float x = v.x, nx = v.nx;
        v.x = -v.y;
        v.y = x;
        v.nx = -v.ny;
        v.ny = nx;
      }
      AddStrip(w, blade, strip);
    }
    WorldGroupModel teeth = MachineGroup("TEETH (NOCOLLIDE)", MaterialModel::Colour(0.95f, 0.95f, 1.0f));
    for (int i = 0; i < 12; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
      const float y = 74.0f * std::sin(a);
      const float z = 74.0f * std::cos(a);
      AddBoxOf(w, teeth, -3.0f, y - 6.0f, z - 6.0f, 3.0f, y + 6.0f, z + 6.0f);
    }
    WorldGroupModel hub = MachineGroup("HUB (NOCOLLIDE)", MaterialModel::Colour(0.9f, 0.2f, 0.15f));
    AddBoxOf(w, hub, -8.0f, -14.0f, -14.0f, 8.0f, 14.0f, 14.0f);
    machines.push_back(MachineWorld("Levels\\Level8-Saw", {blade, teeth, hub}, std::move(w)));
  }
  {
    // The panel: a cracked-looking slab that fills its pit (the track runs
    // along x there).
    WorldModel w;
    WorldGroupModel panel = MachineGroup("PANEL", TexturedMaterial("redchecker.bmp"));
    AddBoxOf(w, panel, -kPanelLength * 0.5f + 2.0f, -30.0f, -kTrackWidth * 0.5f + 2.0f,
             kPanelLength * 0.5f - 2.0f, 0.0f, kTrackWidth * 0.5f - 2.0f);
    WorldGroupModel cracks = MachineGroup("CRACKS (NOCOLLIDE)", MaterialModel::Colour(0.1f, 0.1f, 0.1f));
    AddBoxOf(w, cracks, -kPanelLength * 0.5f + 2.0f, 0.0f, -3.0f, kPanelLength * 0.5f - 2.0f, 0.5f,
             3.0f);
    AddBoxOf(w, cracks, -3.0f, 0.0f, -kTrackWidth * 0.5f + 2.0f, 3.0f, 0.5f, kTrackWidth * 0.5f - 2.0f);
    machines.push_back(MachineWorld("Levels\\Level8-Fallout", {panel, cracks}, std::move(w)));
  }
  machines.push_back(Blockdawg("Levels\\Level8-Blockdawg1", 100.0f, 0.55f, 0.4f, 0.3f));
  machines.push_back(Blockdawg("Levels\\Level8-Blockdawg2", 220.0f, 0.45f, 0.3f, 0.6f));
  return machines;
}

WorldModel MakeLevel8World() {
  CourseLook look;
  look.floorTexture = "toobchecker.png";
  look.sideTexture = "toobbrick.png";
  look.railTexture = "bluebrick.png";
  look.flagTexture = "toobchecker.png";
  look.fog[0] = 0.7f;
  look.fog[1] = 0.75f;
  look.fog[2] = 1.0f;

  std::vector<SpotModel> spots;
  std::vector<PathModel> paths;
  Course c(look, 0.0f, 300.0f, 0.0f, -45.0f);
  c.SetWidth(kTrackWidth);
  c.Start(400.0f);
  c.Straight(400.0f);
  c.Turn(45.0f, 400.0f);
  c.Straight(300.0f);

  // The turning disc in its round hole.
  const auto disc = c.DiscPit(kDiscRadius + 4.0f);
  spots.push_back(SpotAt("SPINNY", c.At(disc.first, disc.second)));
  c.Straight(300.0f);

  // The first bumper field.
  c.SetWidth(640.0f);
  c.Field(800.0f, {{"N:BUMPER1", 200.0f, -170.0f},
                   {"N:BUMPER2", 340.0f, 160.0f},
                   {"N:BUMPER3", 480.0f, -190.0f},
                   {"N:BUMPER4", 620.0f, 200.0f}});
  c.SetWidth(kTrackWidth);
  c.Straight(400.0f);

  // Branch (A): the tube shoots the ball out of one of two exits onto the
  // lane beyond the gap, and sets the big saw running along its right side.
  BranchMouth(c, "E:BRANCH(A)");
  c.Gap(200.0f, 0.0f, false);
  c.Straight(800.0f);
  spots.push_back(SpotAt("BRANCH(A)-POS01", c.At(-760.0f, -100.0f)));
  spots.push_back(SpotAt("BRANCH(A)-VECTOR01", c.At(-660.0f, -100.0f)));
  spots.push_back(SpotAt("BRANCH(A)-POS02", c.At(-760.0f, 60.0f)));
  spots.push_back(SpotAt("BRANCH(A)-VECTOR02", c.At(-660.0f, 60.0f)));
  spots.push_back(SpotAt("SAW", c.At(-700.0f, 140.0f)));
  {
    PathModel saw;
    saw.name = "SAWPATH";
    for (int i = 0; i <= 6; ++i) saw.keys.push_back(PathKey(c.At(-700.0f + 100.0f * i, 140.0f)));
    paths.push_back(saw);
  }

  // The fallout panel: the small saw is alerted once the ball is halfway
  // over it, cuts along its left edge, its far end and its right edge, and
  // the panel falls when it is done.
  c.Turn(90.0f, 400.0f);
  c.Straight(300.0f);
  c.Pit(kPanelLength, kTrackWidth, 120.0f);
  spots.push_back(SpotAt("FALLOUT1", c.At(-kPanelLength * 0.5f, 0.0f)));
  c.AddTrigger("E:ALERTSAW2", -kPanelLength * 0.5f - 20.0f, 40.0f, 0.0f, kTrackWidth, 90.0f);
  {
    const float half = kTrackWidth * 0.5f;
    spots.push_back(SpotAt("SAW2", c.At(-kPanelLength - 40.0f, -half + 40.0f)));
    PathModel cut;
    cut.name = "SMALLSAWPATH";
    for (int i = 0; i <= 6; ++i) cut.keys.push_back(PathKey(c.At(-kPanelLength + 50.0f * i, -half)));
    for (int i = 1; i <= 7; ++i) {
      cut.keys.push_back(PathKey(c.At(0.0f, -half + kTrackWidth * static_cast<float>(i) / 7.0f)));
    }
    for (int i = 1; i <= 6; ++i) cut.keys.push_back(PathKey(c.At(-50.0f * i, half)));
    paths.push_back(cut);
  }
  c.Straight(500.0f);

  // Two blockdawgs trot in bays on either side and slam down as the ball
  // goes by.
  BlockdawgBay(c, spots, paths, 1, 420.0f, false, 300.0f, 120.0f);
  c.Straight(200.0f);
  BlockdawgBay(c, spots, paths, 2, 420.0f, true, 300.0f, 120.0f);
  c.Straight(300.0f);
  c.SetRails(Rails::kRight);
  c.Turn(-90.0f, 400.0f);
  c.SetRails(Rails::kBoth);
  c.Straight(300.0f);

  // Branch (B): three exits, twice as fast.
  BranchMouth(c, "E:BRANCH(B)");
  c.Gap(240.0f, 40.0f, false);
  c.Straight(700.0f);
  for (int i = 0; i < 3; ++i) {
    const float across = -110.0f + 110.0f * static_cast<float>(i);
    char pos[40];
    char vector[40];
    std::snprintf(pos, sizeof pos, "BRANCH(B)-POS%.2d", i + 1);
    std::snprintf(vector, sizeof vector, "BRANCH(B)-VECTOR%.2d", i + 1);
    spots.push_back(SpotAt(pos, c.At(-660.0f, across)));
    spots.push_back(SpotAt(vector, c.At(-560.0f, across * 0.5f)));
  }

  // The long blockdawg's bay, the secret, and the second bumper field.
  BlockdawgBay(c, spots, paths, 3, 500.0f, false, 340.0f, 130.0f);
  c.Straight(200.0f);
  const auto secret = c.SideBay(220.0f, true, 180.0f);
  c.AddSpot("SECRETUNLOCK", secret.first, secret.second);
  c.Straight(200.0f);
  c.SetWidth(640.0f);
  c.Field(800.0f, {{"N:BUMPER5", 200.0f, 170.0f},
                   {"N:BUMPER6", 340.0f, -160.0f},
                   {"N:BUMPER7", 480.0f, 190.0f},
                   {"N:BUMPER8", 620.0f, -200.0f}});
  c.SetWidth(kTrackWidth);
  c.Straight(500.0f);
  c.AddSpot("MOUSETRAP", -250.0f, -120.0f, 30.0f);
  c.AddFlag("SMALLFLAG", -250.0f, c.Width() * 0.5f + Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  WorldModel world = c.Build();
  world.spots.insert(world.spots.end(), spots.begin(), spots.end());
  world.paths.insert(world.paths.end(), paths.begin(), paths.end());
  return world;
}

}  // namespace gen
