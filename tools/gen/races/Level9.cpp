// Race 11, the Sky race: a long high course of islands in the sky joined by
// jumps and a launcher, standing on marble pillars that reach down into the
// clouds, with only part of it railed. On the way: a wide field of pegs,
// sixteen pop cylinders in a four-by-four grid that fire in patterns while a
// ball is among them; an open stretch under the burning glass, which hunts a
// ball from its heat zone until the zone ends; and a hatch in a side bay
// that a trigger on the way opens, letting out a blue ball that rolls along
// its path ahead of the player and off the open edge.
//
// Places of groups: the board puts a pillar, and the glass's start, at the
// centre of the bounding box of a group's triangles. The course kit's
// supports ("PILLAR") are the pillars' places; the glass's is a small
// invisible box ("MAGNIFYER") over the heat zone.
//
// The cloudscape is one far picture, drawn facing the camera at the
// "CLOUDSCAPE" spot: along the race camera's view (its yaw 135, looking
// down) from the course's middle, far enough that it fills the view behind
// the course wherever the ball is.

#include "tools/gen/CourseKit.h"
#include "tools/gen/MachineKit.h"
#include "tools/gen/RaceWorlds.h"

#include <cmath>
#include <string>
#include <vector>

namespace gen {
namespace {

constexpr float kWidth = 380.0f;
constexpr float kFieldWidth = 640.0f;
constexpr float kFieldLength = 700.0f;
constexpr float kPegSpacing = 150.0f;        // between cylinder centres, both ways
constexpr float kCylinderRadius = 32.0f;
constexpr float kCylinderHeight = 100.0f;    // from its top down
constexpr float kCylinderTop = 44.0f;        // above the floor when up; 1 under it when sunk
constexpr float kHatchHalfWidth = 45.0f;
constexpr float kHatchLength = 90.0f;        // from the hinge along local -z
constexpr float kGlassHeight = 230.0f;       // the glass over the floor
constexpr float kPathKeySpacing = 30.0f;     // the blue ball's path: about its speed a key
constexpr float kCloudDistance = 9000.0f;
constexpr float kPillarHalfHeight = 330.0f;  // the kit's supports: 660 tall
constexpr float kPillarRadius = 46.0f;

// The keys of a path through the points, about kPathKeySpacing apart.
PathModel PathThrough(const std::string& name, const std::vector<CoursePoint>& points) {
  PathModel path;
  path.name = name;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const CoursePoint& a = points[i];
    const CoursePoint& b = points[i + 1];
    const float length = std::hypot(b.x - a.x, b.z - a.z);
    const int steps = std::max(1, static_cast<int>(length / kPathKeySpacing));
    for (int k = 0; k < steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      VertexModel key;
      key.x = a.x + (b.x - a.x) * t;
      key.y = a.y + (b.y - a.y) * t;
      key.z = a.z + (b.z - a.z) * t;
      path.keys.push_back(key);
    }
  }
  VertexModel last;
  last.x = points.back().x;
  last.y = points.back().y;
  last.z = points.back().z;
  path.keys.push_back(last);
  return path;
}

// The field of pegs: sixteen cylinders in rows of four across a wide
// stretch, each under a dark plate that shows where it comes up, with the
// field's entry and exit zones.
void PegField(Course& c) {
  Shoulders(c, kFieldWidth, kWidth);
  c.SetWidth(kFieldWidth);
  c.Straight(kFieldLength);
  c.AddTrigger("E:PEGS", -kFieldLength, 30.0f, 0.0f, kFieldWidth, 120.0f);
  c.AddTrigger("E:NOPEGS", -30.0f, 30.0f, 0.0f, kFieldWidth, 120.0f);
  const float first = -kFieldLength + (kFieldLength - 3.0f * kPegSpacing) * 0.5f;
  const MaterialModel plate = MaterialModel::Colour(0.15f, 0.2f, 0.45f);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const float along = first + kPegSpacing * static_cast<float>(row);
      const float across = kPegSpacing * (static_cast<float>(column) - 1.5f);
      c.AddSpot("POPCYLINDER" + std::to_string(row * 4 + column + 1), along, across, 0.0f,
                kCylinderTop);
      c.AddBox("PEGPLATE (NOCOLLIDE) (NOSHADOW)", plate, along - kCylinderRadius - 6.0f,
               2.0f * kCylinderRadius + 12.0f, across, 2.0f * kCylinderRadius + 12.0f, 0.0f, 0.4f);
    }
  }
  c.SetWidth(kWidth);
  Shoulders(c, kFieldWidth, kWidth);
}

}  // namespace

WorldModel MakeLevel9World() {
  CourseLook look;
  look.floorTexture = "skychecker.png";
  look.sideTexture = "bluebrick.png";
  look.railTexture = "greyoutlinechecker.png";
  look.flagTexture = "skychecker.png";
  look.fog[0] = 0.6f;
  look.fog[1] = 0.8f;
  look.fog[2] = 1.0f;
  look.ambient[0] = look.ambient[1] = look.ambient[2] = 0.45f;

  std::vector<SpotModel> spots;
  std::vector<PathModel> paths;
  Course c(look, 0.0f, 300.0f, 0.0f, -45.0f);
  c.SetWidth(kWidth);
  c.Start(400.0f);
  c.Straight(600.0f);
  c.Gap(105.0f, 40.0f, true);
  c.Straight(300.0f);
  PegField(c);
  c.Straight(200.0f);
  c.Turn(60.0f, 450.0f);  // heading 15

  // The glass's stretch, open at both sides: it hunts a ball from the heat
  // zone on, and lets it go at the end of the zone.
  c.SetRails(Rails::kNone);
  c.Straight(700.0f);
  c.AddTrigger("E:HEATON", -660.0f, 30.0f, 0.0f, kWidth, 120.0f);
  c.AddMarker(-660.0f, 30.0f, 0.0f, kWidth - 20.0f, 1.0f, 1.0f, 0.45f, 0.1f);
  c.AddTrigger("E:HEATOFF", -200.0f, 30.0f, 0.0f, kWidth, 120.0f);
  c.AddMarker(-200.0f, 30.0f, 0.0f, kWidth - 20.0f, 1.0f, 0.4f, 0.7f, 1.0f);
  c.AddBox("MAGNIFYER (NOCOLLIDE) (NOSHADOW)", MaterialModel::Colour(0.0f, 0.0f, 0.0f, 0.0f),
           -600.0f, 10.0f, -70.0f, 10.0f, kGlassHeight - 5.0f, kGlassHeight + 5.0f);
  c.SetRails(Rails::kBoth);
  c.Launch(400.0f, 8.0f, 7.0f, 130.0f, 40.0f);
  c.Straight(500.0f);
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>250</SCORE>", -250.0f, 80.0f, 120.0f, 120.0f,
               80.0f);
  c.AddMarker(-250.0f, 80.0f, 120.0f, 120.0f, 80.0f, 1.0f, 0.9f, 0.2f);
  c.Turn(-60.0f, 450.0f);  // heading -45
  c.Gap(105.0f, 40.0f, true);
  c.Straight(500.0f);
  const auto bay = c.SideBay(220.0f, true, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.Turn(-60.0f, 450.0f);  // heading -105

  // The hatch in a bay on the open left side; the trigger before it opens
  // it. Its ball comes out of the floor under the hatch and rolls ahead
  // along the track's left half, then off the open edge.
  c.SetRails(Rails::kRight);
  c.Straight(300.0f);
  c.AddTrigger("E:TRAPPOP", -280.0f, 30.0f, 0.0f, kWidth, 120.0f);
  const auto hatch = c.SideBay(200.0f, false, 160.0f, "FLOOR", "bluechecker.bmp");
  CoursePoint hinge = c.At(hatch.first, hatch.second, 1.0f);
  hinge.z += kHatchLength * 0.5f;  // the lid reaches along -z from its hinge
  spots.push_back(SpotAt("TRAPDOOR", hinge));
  const CoursePoint under = c.At(hatch.first, hatch.second, -10.0f);
  spots.push_back(SpotAt("FOLLOWBALLSPOT", under));
  c.Straight(700.0f);
  paths.push_back(PathThrough("BallPath", {under, c.At(-650.0f, -110.0f), c.At(-300.0f, -110.0f),
                                           c.At(-150.0f, -kWidth * 0.5f - 150.0f)}));
  c.SetRails(Rails::kBoth);
  c.Turn(60.0f, 450.0f);  // heading -45
  c.Slope(700.0f, -80.0f);
  c.Gap(105.0f, 40.0f, true);
  c.Straight(600.0f);
  c.AddFlag("SMALLFLAG", -300.0f, -c.Width() * 0.5f - Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  WorldModel world = c.Build();
  for (SpotModel& spot : spots) world.spots.push_back(std::move(spot));
  for (PathModel& path : paths) world.paths.push_back(std::move(path));

  // The cloudscape, along the camera's view from the middle of the course.
  float low[3] = {1e30f, 1e30f, 1e30f};
  float high[3] = {-1e30f, -1e30f, -1e30f};
  for (const PathModel& path : world.paths) {
    if (path.name != "CAMERALOCUS") continue;
    for (const VertexModel& key : path.keys) {
      const float p[3] = {key.x, key.y, key.z};
      for (int i = 0; i < 3; ++i) {
        low[i] = std::fmin(low[i], p[i]);
        high[i] = std::fmax(high[i], p[i]);
      }
    }
  }
  const float view[3] = {-0.7071f, -0.9f, 0.7071f};
  const float length = std::sqrt(view[0] * view[0] + view[1] * view[1] + view[2] * view[2]);
  SpotModel clouds;
  clouds.name = "CLOUDSCAPE";
  for (int i = 0; i < 3; ++i) {
    clouds.position[i] = (low[i] + high[i]) * 0.5f + view[i] / length * kCloudDistance;
  }
  world.spots.push_back(clouds);
  ComputeWorldBoxes(world);
  return world;
}

namespace {

// A pop cylinder: its top at the origin, reaching 100 down; the side in a
// board tile, the top in a plain colour (the two templates differ in both).
NamedWorld CylinderModel(const char* gamePath, const char* tile, const MaterialModel& top) {
  WorldModel w;
  WorldGroupModel side = MachineGroup("CYLINDER", TexturedMaterial(tile));
  AddStrips(w, side, CylinderStrips(0.0f, 0.0f, kCylinderRadius, -kCylinderHeight, -2.0f, 20));
  WorldGroupModel cap = MachineGroup("CYLINDERTOP", top);
  AddStrips(w, cap, DiscStrips(0.0f, -1.0f, 0.0f, kCylinderRadius, 2.0f, 20));
  return MachineWorld(gamePath, {side, cap}, std::move(w));
}

// The hatch: a lid hinged along x at the origin, reaching along -z, its top
// at the hinge's height, with a frame round it (the frame is the lid's too).
NamedWorld HatchModel() {
  WorldModel w;
  WorldGroupModel lid = MachineGroup("HATCH", TexturedMaterial("brownbrick.png"));
  AddBlock(w, lid, -kHatchHalfWidth + 8.0f, -8.0f, -kHatchLength + 8.0f, kHatchHalfWidth - 8.0f, 0.0f,
           -8.0f);
  WorldGroupModel frame = MachineGroup("HATCHFRAME", MaterialModel::Colour(0.95f, 0.8f, 0.1f));
  AddBlock(w, frame, -kHatchHalfWidth, -8.0f, -8.0f, kHatchHalfWidth, 1.0f, 0.0f);
  AddBlock(w, frame, -kHatchHalfWidth, -8.0f, -kHatchLength, kHatchHalfWidth, 1.0f, -kHatchLength + 8.0f);
  AddBlock(w, frame, -kHatchHalfWidth, -8.0f, -kHatchLength + 8.0f, -kHatchHalfWidth + 8.0f, 1.0f, -8.0f);
  AddBlock(w, frame, kHatchHalfWidth - 8.0f, -8.0f, -kHatchLength + 8.0f, kHatchHalfWidth, 1.0f, -8.0f);
  return MachineWorld("levels\\level9-trapdoor", {lid, frame}, std::move(w));
}

// A marble pillar round one of the course's supports: a round shaft with a
// capital under the floor slab and a base far below, centred on its place.
NamedMesh PillarModel() {
  const MaterialModel marble = MaterialModel::Colour(0.93f, 0.93f, 0.97f);
  const MaterialModel vein = MaterialModel::Colour(0.75f, 0.78f, 0.88f);
  const float h = kPillarHalfHeight;
  const float r = kPillarRadius;
  const float capitalMin[3] = {-r - 18.0f, h - 30.0f, -r - 18.0f};
  const float capitalMax[3] = {r + 18.0f, h, r + 18.0f};
  const float baseMin[3] = {-r - 14.0f, -h - 10.0f, -r - 14.0f};
  const float baseMax[3] = {r + 14.0f, -h + 20.0f, r + 14.0f};
  StripList ends = BoxStrips(capitalMin, capitalMax);
  for (auto& s : BoxStrips(baseMin, baseMax)) ends.push_back(s);
  StripList rings;
  for (float y : {h - 45.0f, -h + 35.0f}) {
    for (auto& s : CylinderStrips(0.0f, 0.0f, r + 6.0f, y - 6.0f, y + 6.0f, 16)) rings.push_back(s);
  }
  NamedMesh mesh;
  mesh.gamePath = "meshes\\skypillar";
  mesh.model.groups = {MeshGroupOf("SHAFT", marble, CylinderStrips(0.0f, 0.0f, r, -h, h - 30.0f, 16)),
                       MeshGroupOf("ENDS", marble, std::move(ends)), MeshGroupOf("RINGS", vein, std::move(rings))};
  ComputeMeshBox(mesh.model);
  return mesh;
}

// The glass: a brass ring round a pale lens, lying level at the origin, and
// a wooden handle reaching along +x.
NamedMesh GlassModel() {
  constexpr float kLens = 70.0f;
  constexpr int kRim = 28;
  constexpr float kPi = 3.14159265f;
  MaterialModel brass = MaterialModel::Colour(0.85f, 0.65f, 0.2f);
  brass.specular[0] = brass.specular[1] = brass.specular[2] = 0.8f;
  brass.power = 25.0f;
  StripList rim;
  for (int i = 0; i < kRim; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / kRim;
    const float x = (kLens + 5.0f) * std::cos(a);
    const float z = (kLens + 5.0f) * std::sin(a);
    const float min[3] = {x - 8.0f, -5.0f, z - 8.0f};
    const float max[3] = {x + 8.0f, 5.0f, z + 8.0f};
    for (auto& s : BoxStrips(min, max)) rim.push_back(s);
  }
  const float handleMin[3] = {kLens + 10.0f, -7.0f, -7.0f};
  const float handleMax[3] = {kLens + 150.0f, 7.0f, 7.0f};
  const float collarMin[3] = {kLens + 10.0f, -10.0f, -10.0f};
  const float collarMax[3] = {kLens + 30.0f, 10.0f, 10.0f};
  StripList collar = BoxStrips(collarMin, collarMax);
  NamedMesh mesh;
  mesh.gamePath = "meshes\\magnifyingglass";
  mesh.model.groups = {MeshGroupOf("RIM", brass, std::move(rim)), MeshGroupOf("COLLAR", brass, std::move(collar)),
                       MeshGroupOf("HANDLE", MaterialModel::Colour(0.45f, 0.25f, 0.1f), BoxStrips(handleMin, handleMax)),
                       MeshGroupOf("LENS", MaterialModel::Colour(0.75f, 0.9f, 1.0f, 0.35f),
                             DiscStrips(0.0f, 0.0f, 0.0f, kLens, 3.0f, kRim))};
  ComputeMeshBox(mesh.model);
  return mesh;
}

}  // namespace

std::vector<NamedWorld> Level9MachineWorlds() {
  return {CylinderModel("levels\\level9-popcylinder1", "bluebrick.png",
                        MaterialModel::Colour(1.0f, 1.0f, 1.0f)),
          CylinderModel("levels\\level9-popcylinder2", "skychecker.png",
                        MaterialModel::Colour(1.0f, 0.85f, 0.2f)),
          HatchModel()};
}

std::vector<NamedMesh> Level9MachineMeshes() { return {PillarModel(), GlassModel()}; }

}  // namespace gen
