// Race 10, the Wobbly race: three tilting tiles in a row down a staircase
// (a free one, a see-saw and one that tips sideways), a slippery stretch,
// the wavy floor rolling its waves along a long pit, a jump, and four more
// tiles down a second staircase before the goal. Each tile sits in a
// walled pit one step above the floor after it, so a ball leaves it
// downhill. One player starts on either of the two-player spots at random
// here. The tiles' and the wavy floor's own worlds are made here too.

#include "tools/gen/CourseKit.h"
#include "tools/gen/MachineKit.h"
#include "tools/gen/RaceWorlds.h"

#include <cstdio>
#include <string>
#include <utility>

namespace gen {
namespace {

// Each tile is a square twice its reach (the distance at which a ball's
// weight tips it fully), the reaches of the Wobbly board's tuning.
constexpr float kTileReach[7] = {150.0f, 100.0f, 150.0f, 175.0f, 155.0f, 150.0f, 100.0f};
constexpr bool kSeeSaw[7] = {false, true, false, true, true, false, true};
constexpr float kTileGap = 10.0f;       // between a tile and its pit's walls
constexpr float kTileStep = 30.0f;      // the floor after a tile lies this much lower
constexpr float kWavyLength = 700.0f;   // 28 rows 25 apart
constexpr float kWavyHalfWidth = 198.0f;
constexpr int kWavyRows = 28;

// A tile's pit with the tile's spot at its middle, then the step down.
void TilePit(Course& c, int number, std::vector<SpotModel>& spots) {
  const float side = 2.0f * kTileReach[number - 1];
  c.Pit(side + 2.0f * kTileGap, side + 2.0f * kTileGap, 120.0f);
  char name[16];
  std::snprintf(name, sizeof name, "WOBBLY%d", number);
  spots.push_back(SpotAt(name, c.At(-side * 0.5f - kTileGap, 0.0f)));
  c.Step(kTileStep);
}

NamedWorld Tile(int number) {
  const float h = kTileReach[number - 1];
  WorldModel w;
  WorldGroupModel top;
  top.name = "N:SQUAREWOBBLY";
  top.material = TexturedMaterial(kSeeSaw[number - 1] ? "yelllowchecker.png" : "purplechecker.bmp");
  const float min[3] = {-h, -20.0f, -h};
  const float max[3] = {h, 0.0f, h};
  AddBox(w, top, min, max, h / 100.0f);
  // A see-saw shows its pivot bar across, under its rim.
  WorldGroupModel pivot;
  pivot.name = "PIVOT (NOCOLLIDE) (NOSHADOW)";
  pivot.material = MaterialModel::Colour(0.35f, 0.25f, 0.15f);
  const float pivotMin[3] = {-h - 8.0f, -28.0f, -8.0f};
  const float pivotMax[3] = {h + 8.0f, -12.0f, 8.0f};
  AddBox(w, pivot, pivotMin, pivotMax);
  NamedWorld named;
  char path[40];
  std::snprintf(path, sizeof path, "Levels\\Level7-Wobbly%d", number);
  named.gamePath = path;
  named.world = std::move(w);
  named.world.root.groups = {top, pivot};
  ComputeWorldBoxes(named.world);
  return named;
}

// The wavy floor in its own frame: a slab 25 thick from z 0 to -700 and x
// +-198, with a pair of vertices at every row, z = -25 i: the top at y 0
// (the rows' surface band) and the bottom at y -25 (their underside band).
NamedWorld WavyFloor() {
  WorldModel w;
  WorldGroupModel surface;
  surface.name = "N:WAVY";
  surface.material = TexturedMaterial("brightgreenchecker.bmp");
  WorldGroupModel sides;
  sides.name = "WAVYSIDE (NOSHADOW)";
  sides.material = TexturedMaterial("brightgreenbrick.png");
  const float x = kWavyHalfWidth;
  // Quads as (origin, a, b): visible along a x b.
  auto quad = [&](WorldGroupModel& group, float ox, float oy, float oz, float ax, float ay,
                  float az, float bx, float by, float bz) {
    const float origin[3] = {ox, oy, oz};
    const float a[3] = {ax, ay, az};
    const float b[3] = {bx, by, bz};
    AddQuad(w, group, origin, a, b);
  };
  for (int i = 0; i < kWavyRows; ++i) {
    const float z1 = -25.0f * static_cast<float>(i + 1);
    // The top's checks are 100 units square, whatever the row's size.
    std::vector<VertexModel> top;
    for (const auto& [px, pz] : {std::pair{-x, z1}, std::pair{-x, z1 + 25.0f}, std::pair{x, z1},
                                 std::pair{x, z1 + 25.0f}}) {
      VertexModel v;
      v.x = px;
      v.z = pz;
      v.ny = 1.0f;
      v.u = px / 100.0f;
      v.v = pz / 100.0f;
      top.push_back(v);
    }
    AddStrip(w, surface, top);
    quad(sides, -x, -25, z1, 2 * x, 0, 0, 0, 0, 25);
    quad(sides, -x, -25, z1, 0, 0, 25, 0, 25, 0);
    quad(sides, x, -25, z1, 0, 25, 0, 0, 0, 25);
  }
  const float end = -25.0f * kWavyRows;
  quad(sides, -x, -25, 0, 2 * x, 0, 0, 0, 25, 0);
  quad(sides, -x, -25, end, 0, 25, 0, 2 * x, 0, 0);
  NamedWorld named;
  named.gamePath = "Levels\\Level7-Wavy1";
  named.world = std::move(w);
  named.world.root.groups = {surface, sides};
  ComputeWorldBoxes(named.world);
  return named;
}

}  // namespace

std::vector<NamedWorld> Level7MachineWorlds() {
  std::vector<NamedWorld> machines;
  for (int number = 1; number <= 7; ++number) machines.push_back(Tile(number));
  machines.push_back(WavyFloor());
  return machines;
}

WorldModel MakeLevel7World() {
  CourseLook look;
  look.floorTexture = "brightgreenchecker.bmp";
  look.sideTexture = "brightgreenbrick.png";
  look.railTexture = "greenbrick.png";
  look.flagTexture = "brightgreenchecker.bmp";
  look.fog[0] = 0.75f;
  look.fog[1] = 0.9f;
  look.fog[2] = 0.6f;

  std::vector<SpotModel> spots;
  Course c(look, 0.0f, 300.0f, 0.0f, -45.0f);
  c.SetWidth(400.0f);
  c.Start(400.0f);
  c.Straight(400.0f);
  // Along +z the see-saws tip along the way (they tilt about x only).
  c.Turn(45.0f, 450.0f);
  c.Straight(300.0f);
  for (int number = 1; number <= 3; ++number) {
    TilePit(c, number, spots);
    c.Straight(number < 3 ? 150.0f : 400.0f);
  }
  c.Turn(90.0f, 450.0f);
  c.Patch(800.0f, "N:NOCONTROL", 250.0f, 550.0f, "greyoutlinechecker.png");
  // Along -z, the wavy floor's own way.
  c.Turn(90.0f, 450.0f);
  c.Straight(300.0f);
  c.Pit(kWavyLength, 400.0f, 120.0f);
  spots.push_back(SpotAt("WAVY1", c.At(-kWavyLength, 0.0f)));
  c.Straight(400.0f);
  const auto bay = c.SideBay(220.0f, true, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.Gap(100.0f, 40.0f, true);
  c.Straight(500.0f);
  c.AddSpot("MOUSETRAP", -250.0f, -120.0f, 40.0f);
  for (int number = 4; number <= 7; ++number) {
    TilePit(c, number, spots);
    c.Straight(number < 7 ? 150.0f : 400.0f);
  }
  c.Turn(-90.0f, 450.0f);
  c.Straight(400.0f);
  c.AddFlag("SMALLFLAG", -200.0f, -c.Width() * 0.5f - Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  WorldModel world = c.Build();
  world.spots.insert(world.spots.end(), spots.begin(), spots.end());
  return world;
}

}  // namespace gen
