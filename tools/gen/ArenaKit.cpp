/*
 * Builds the arena meshes of the sample data and writes them as world files. An Arena collects
 * pieces: Slab, Wall, Ramp and the like turn outlines into upper and lower corner lists, Block
 * closes these into a body, and Face orients each polygon and adds it to mWorld as a strip. Groups
 * wait in mSolids and mTriggers, and the running bounds in mMin and mMax, until Build joins them
 * with a limit slab, lights and the camera spot; Build therefore comes last. GenerateArenaWorlds
 * then writes the arenas, the shared meshes and the machine worlds.
 */
#include "tools/gen/ArenaKit.h"

#include "tools/gen/Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace gen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegreesToRadians = kPi / 180.0f;
constexpr float kArcStepDegrees = 15.0f;   // most angle per ring segment
constexpr int kPostSides = 12;
constexpr float kSupportDepth = 700.0f;    // how far the supports reach down
constexpr float kFlagPole = 140.0f;        // a flag's height above its foot

struct Vec {
  float x, y, z;
};

Vec Cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const Vec& v) { return std::sqrt(Dot(v, v)); }

// The yaw of a spot whose local +z should point along (dx, dz): placement
// turns a spot's local frame by 360 - yaw about y, which takes +z to
// (-sin yaw, cos yaw).
float YawToward(float dx, float dz) { return std::atan2(-dx, dz) / kDegreesToRadians; }

}  // namespace

// Corners start at rotateDegrees and go round from +x towards +z. The first corner is not repeated
// at the end; Block joins the last one to it. Four sides of radius 100 turned by 45 degrees start
// at (70.7, 70.7).
std::vector<ArenaPoint> RegularOutline(int sides, float radius, float rotateDegrees) {
  std::vector<ArenaPoint> outline;
  for (int i = 0; i < sides; ++i) {
    const float a = (rotateDegrees + 360.0f * static_cast<float>(i) / sides) * kDegreesToRadians;
    outline.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return outline;
}

std::vector<ArenaPoint> RectOutline(float x0, float z0, float x1, float z1) {
  return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}

Arena::Arena(ArenaLook look) : mLook(std::move(look)) {}

MaterialModel Arena::Textured(const std::string& texture) const {
  MaterialModel m = MaterialModel::Colour(1.0f, 1.0f, 1.0f);
  m.SetTexture(texture);
  return m;
}

// Finds or makes the group of that name. The material counts only when the group is made: a later
// call with another material gets the existing group unchanged. Names starting with E: or e: are
// kept apart, so that Build can put them ahead of the solid groups.
WorldGroupModel& Arena::Group(const std::string& name, const MaterialModel& material) {
  const bool trigger = name.rfind("E:", 0) == 0 || name.rfind("e:", 0) == 0;
  // A deque, since callers hold one group's reference while asking for another, as Slab does with
  // its top and SIDE; push_back on a deque leaves references to its elements valid.
  std::deque<WorldGroupModel>& groups = trigger ? mTriggers : mSolids;
  for (WorldGroupModel& group : groups) {
    if (group.name == name) return group;
  }
  WorldGroupModel group;
  group.name = name;
  group.material = material;
  groups.push_back(std::move(group));
  return groups.back();
}

// Widens the bounds from which Build sizes and places the limit slab. Pieces that skip this call,
// such as supports and triggers, have no say in it.
void Arena::Extend(float x, float y, float z) {
  const float p[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    mMin[i] = std::min(mMin[i], p[i]);
    mMax[i] = std::max(mMax[i], p[i]);
  }
}

// The corners go into one strip (three corners) or the quad strip
// c0, c1, c3, c2, whose triangles (c0, c1, c3) and (c1, c2, c3) keep the
// corners' turning; the turning is reversed first when the face would look
// away from `outward`. Texture coordinates are planar along the face's
// main axis.
void Arena::Face(WorldGroupModel& group, const std::vector<Corner>& corners, const Corner& outward) {
  // The last parameter is a point the face should look towards, not a direction. Corner counts
  // other than three or four are ignored.
  if (corners.size() < 3 || corners.size() > 4) return;
  std::vector<Corner> c = corners;
  auto edge = [](const Corner& a, const Corner& b) { return Vec{b.x - a.x, b.y - a.y, b.z - a.z}; };
  // The normal comes from the two edges that meet at corner 0. In a quad where corner 0 coincides
  // with a neighbour that product is zero, so the triangle of corners 1, 2 and 3, which turns the
  // same way, is tried instead.
  Vec n = Cross(edge(c[0], c[1]), edge(c[0], c.back()));
  if (Length(n) < 1e-4f && c.size() == 4) n = Cross(edge(c[1], c[2]), edge(c[1], c[3]));
  float length = Length(n);
  // No area: skipped, which also keeps the division by length below defined. A Ring with inner
  // radius 0 depends on this, as two corners of each segment fall together at the centre and the
  // faces between them vanish.
  if (length < 1e-4f) return;
  float cx = 0.0f, cy = 0.0f, cz = 0.0f;
  for (const Corner& k : c) {
    cx += k.x;
    cy += k.y;
    cz += k.z;
  }
  const float count = static_cast<float>(c.size());
  const Vec toOutside{outward.x - cx / count, outward.y - cy / count, outward.z - cz / count};
  if (Dot(n, toOutside) < 0.0f) {
    // Corner 0 stays and the rest turn round: c0, c1, c2, c3 becomes c0, c3, c2, c1. The normal is
    // negated with them so that it still matches.
    std::reverse(c.begin() + 1, c.end());
    n = {-n.x, -n.y, -n.z};
  }
  const Vec unit{n.x / length, n.y / length, n.z / length};
  auto vertex = [&](const Corner& k) {
    VertexModel v;
    v.x = k.x;
    v.y = k.y;
    v.z = k.z;
    v.nx = unit.x;
    v.ny = unit.y;
    v.nz = unit.z;
    const float ax = std::fabs(unit.x), ay = std::fabs(unit.y), az = std::fabs(unit.z);
    // A tie goes to y, the mapping from above. Coordinates come from positions in the arena, which
    // lets the pattern run on across neighbouring pieces.
    if (ay >= ax && ay >= az) {
      v.u = k.x / kTileSize;
      v.v = k.z / kTileSize;
    } else if (ax >= az) {
      v.u = k.z / kTileSize;
      v.v = -k.y / kTileSize;
    } else {
      v.u = k.x / kTileSize;
      v.v = -k.y / kTileSize;
    }
    return v;
  };
  if (c.size() == 3) {
    AddStrip(mWorld, group, {vertex(c[0]), vertex(c[1]), vertex(c[2])});
  } else {
    AddStrip(mWorld, group, {vertex(c[0]), vertex(c[1]), vertex(c[3]), vertex(c[2])});
  }
}

// Needs upper and lower of equal length, with matching corners at the same index, and a convex
// outline: the caps are fans from corner 0 and the outward side is judged from the middle.
void Arena::Block(WorldGroupModel& top, WorldGroupModel& sides, const std::vector<Corner>& upper,
                  const std::vector<Corner>& lower) {
  const size_t n = upper.size();
  Corner centre{0.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < n; ++i) {
    centre.x += (upper[i].x + lower[i].x) / (2.0f * static_cast<float>(n));
    centre.y += (upper[i].y + lower[i].y) / (2.0f * static_cast<float>(n));
    centre.z += (upper[i].z + lower[i].z) / (2.0f * static_cast<float>(n));
    Extend(upper[i].x, upper[i].y, upper[i].z);
    Extend(lower[i].x, lower[i].y, lower[i].z);
  }
  // The top and bottom as fans from corner 0, each looking away from the
  // block's middle.
  for (size_t i = 1; i + 1 < n; ++i) {
    // Points far above and below, so that a sloping cap is still told which way is out. A quad
    // takes two turns of this loop: corners (0, 1, 2), then (0, 2, 3).
    const Corner above{centre.x, centre.y + 1e4f, centre.z};
    const Corner below{centre.x, centre.y - 1e4f, centre.z};
    Face(top, {upper[0], upper[i], upper[i + 1]}, above);
    Face(sides, {lower[0], lower[i], lower[i + 1]}, below);
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const Corner mid{(upper[i].x + upper[j].x) * 0.5f, centre.y, (upper[i].z + upper[j].z) * 0.5f};
    // A point four times as far from the middle as the edge: with the middle at x 0 and the edge
    // at x 50 it lies at x 200.
    const Corner outside{centre.x + (mid.x - centre.x) * 4.0f, centre.y,
                         centre.z + (mid.z - centre.z) * 4.0f};
    Face(sides, {upper[i], upper[j], lower[j], lower[i]}, outside);
  }
}

// ---------------------------------------------------------------------------
// Solid pieces

void Arena::Slab(const std::vector<ArenaPoint>& outline, float y, const std::string& group,
                 const std::string& texture) {
  WorldGroupModel& top = Group(group, Textured(texture.empty() ? mLook.floorTexture : texture));
  WorldGroupModel& sides = Group("SIDE", Textured(mLook.sideTexture));
  std::vector<Corner> upper, lower;
  for (const ArenaPoint& p : outline) {
    upper.push_back({p.x, y, p.z});
    lower.push_back({p.x, y - kSlabDepth, p.z});
  }
  Block(top, sides, upper, lower);
}

void Arena::Ring(float inner, float outer, float from, float to, float y, const std::string& group,
                 const std::string& texture) {
  // Rounded up, so a segment spans at most 15 degrees: 90 degrees take 6 segments, 100 take 7 of
  // about 14.3. At least one is made even for an empty span.
  const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kArcStepDegrees)));
  for (int i = 0; i < steps; ++i) {
    // Both angles come from the whole span rather than a running sum. The end of one segment and
    // the start of the next are the same expression, so their corners coincide.
    const float a = (from + (to - from) * static_cast<float>(i) / steps) * kDegreesToRadians;
    const float b = (from + (to - from) * static_cast<float>(i + 1) / steps) * kDegreesToRadians;
    Slab({{inner * std::cos(a), inner * std::sin(a)},
          {outer * std::cos(a), outer * std::sin(a)},
          {outer * std::cos(b), outer * std::sin(b)},
          {inner * std::cos(b), inner * std::sin(b)}},
         y, group, texture);
  }
}

void Arena::RingWall(float radius, float thickness, float from, float to, float y, float height) {
  WorldGroupModel& rim = Group("RIM", Textured(mLook.rimTexture));
  const float inner = radius - thickness * 0.5f;
  const float outer = radius + thickness * 0.5f;
  const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kArcStepDegrees)));
  for (int i = 0; i < steps; ++i) {
    const float a = (from + (to - from) * static_cast<float>(i) / steps) * kDegreesToRadians;
    const float b = (from + (to - from) * static_cast<float>(i + 1) / steps) * kDegreesToRadians;
    const ArenaPoint p[4] = {{inner * std::cos(a), inner * std::sin(a)},
                             {outer * std::cos(a), outer * std::sin(a)},
                             {outer * std::cos(b), outer * std::sin(b)},
                             {inner * std::cos(b), inner * std::sin(b)}};
    std::vector<Corner> upper, lower;
    for (const ArenaPoint& q : p) {
      upper.push_back({q.x, y + height, q.z});
      lower.push_back({q.x, y - 2.0f, q.z});
    }
    Block(rim, rim, upper, lower);
  }
}

void Arena::Wall(ArenaPoint a, ArenaPoint b, float thickness, float y, float height) {
  WorldGroupModel& rim = Group("RIM", Textured(mLook.rimTexture));
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  if (length < 1e-3f) return;
  // Half the thickness, square to the wall. From (0, 0) to (100, 0) with thickness 10 it is (0,
  // 5), giving corners at z 5 and -5. The length check above keeps this division defined.
  const float nx = -dz / length * thickness * 0.5f, nz = dx / length * thickness * 0.5f;
  const ArenaPoint p[4] = {{a.x + nx, a.z + nz}, {b.x + nx, b.z + nz}, {b.x - nx, b.z - nz},
                           {a.x - nx, a.z - nz}};
  std::vector<Corner> upper, lower;
  for (const ArenaPoint& q : p) {
    upper.push_back({q.x, y + height, q.z});
    lower.push_back({q.x, y - 2.0f, q.z});
  }
  Block(rim, rim, upper, lower);
}

// a0-a1 is the edge at height ya, b0-b1 the one at yb, with a0 joined to b0. b1 comes before b0 in
// the list so that the four corners go round instead of crossing. Without a texture the slope
// joins the FLOOR group.
void Arena::Ramp(ArenaPoint a0, ArenaPoint a1, float ya, ArenaPoint b1, ArenaPoint b0, float yb,
                 const std::string& texture) {
  WorldGroupModel& top = Group("FLOOR", Textured(mLook.floorTexture));
  WorldGroupModel& ramp =
      texture.empty() ? top : Group("RAMP", Textured(texture));
  WorldGroupModel& sides = Group("SIDE", Textured(mLook.sideTexture));
  const std::vector<Corner> upper = {{a0.x, ya, a0.z}, {a1.x, ya, a1.z}, {b1.x, yb, b1.z},
                                     {b0.x, yb, b0.z}};
  std::vector<Corner> lower = upper;
  for (Corner& c : lower) c.y -= kSlabDepth;
  Block(ramp, sides, upper, lower);
}

void Arena::Mound(const std::vector<ArenaPoint>& top, float y, float height, float spread,
                  const std::string& texture) {
  Slab(top, y + height, "FLOOR", texture);
  float cx = 0.0f, cz = 0.0f;
  for (const ArenaPoint& p : top) {
    cx += p.x / static_cast<float>(top.size());
    cz += p.z / static_cast<float>(top.size());
  }
  // Each slope is a trapezoid: an edge of the top and the same edge of the
  // grown foot, which is parallel to it.
  auto foot = [&](const ArenaPoint& p) { return ArenaPoint{cx + (p.x - cx) * spread, cz + (p.z - cz) * spread}; };
  for (size_t i = 0; i < top.size(); ++i) {
    const ArenaPoint& a = top[i];
    const ArenaPoint& b = top[(i + 1) % top.size()];
    // The top's edge is high and the foot's low. With spread 1.5, a corner 100 from the centre
    // gets its foot at 150; a spread above 1 is what makes the sides slope outwards.
    Ramp(a, b, y + height, foot(b), foot(a), y);
  }
}

void Arena::Post(const std::string& group, float x, float z, float y, float radius, float height) {
  WorldGroupModel& post = Group(group, MaterialModel::Colour(1.0f, 0.85f, 0.2f));
  for (const std::vector<VertexModel>& strip : CylinderStrips(x, z, radius, y - 2.0f, y + height, kPostSides)) {
    AddStrip(mWorld, post, strip);
  }
  Extend(x - radius, y, z - radius);
  Extend(x + radius, y + height, z + radius);
}

// A column from the underside of a slab whose surface is at top down to 700 below that surface. It
// does not call Extend, since a column that deep would push the limit slab far down.
void Arena::Support(float x, float z, float top, float radius, const std::string& group) {
  WorldGroupModel& support = Group(group, Textured(mLook.rimTexture));
  for (const std::vector<VertexModel>& strip :
       CylinderStrips(x, z, radius, top - kSupportDepth, top - kSlabDepth, 8)) {
    AddStrip(mWorld, support, strip);
  }
}

// ---------------------------------------------------------------------------
// Triggers and markers

void Arena::Trigger(const std::string& group, const float min[3], const float max[3]) {
  // The group name must start with E: or e: to be sorted among the triggers; otherwise the box
  // ends up with the solid groups.
  WorldGroupModel& trigger = Group(group, MaterialModel::Colour(mLook.plain[0], mLook.plain[1], mLook.plain[2]));
  AddBox(mWorld, trigger, min, max);
}

void Arena::Marker(const float min[3], const float max[3], float r, float g, float b) {
  // All markers of an arena share one group, so the colour of the first one holds for the rest.
  WorldGroupModel& marker =
      Group("T:MARKER (NOCOLLIDE) (NOSHADOW)", MaterialModel::Colour(r, g, b, 0.45f));
  AddBox(mWorld, marker, min, max);
}

// ---------------------------------------------------------------------------
// Spots

void Arena::AddSpot(const std::string& name, float x, float y, float z, float yaw) {
  SpotModel spot;
  spot.name = name;
  spot.position[0] = x;
  spot.position[1] = y;
  spot.position[2] = z;
  spot.rotation[1] = yaw;
  mWorld.spots.push_back(std::move(spot));
}

// The camera looks at the arena from its (+x, -z) corner, so -x lies at the
// screen's upper left, +z upper right, -z lower left and +x lower right:
// each player starts on the side of the screen that shows its score.
void Arena::Starts(float y, float spread, float across) {
  // spread is the distance out from the middle, across the sideways shift. With 300 and 50 the
  // START2 spots are (-300, 50), (50, 300), (-50, -300) and (300, -50), a quarter turn apart round
  // the middle.
  AddSpot("START1-1", -spread, y, across);
  AddSpot("START2-1", -spread, y, across);
  AddSpot("START2-2", across, y, spread);
  AddSpot("START2-3", -across, y, -spread);
  AddSpot("START2-4", spread, y, -across);
}

void Arena::Platform(float x, float z, float y) {
  // Numbered from 1, with PLATFORM and SAFESPOT sharing the number. The safe spot lies 2 above the
  // platform's top.
  ++mPlatforms;
  const float home = y + kPlatformHome;
  AddSpot("PLATFORM" + std::to_string(mPlatforms), x, home, z);
  AddSpot("SAFESPOT" + std::to_string(mPlatforms), x, home + kPlatformTop + 2.0f, z);
}

void Arena::Stands(float x, float y, float z) {
  ++mStands;
  // Turned to face the middle of the arena: at (-reach, 0) the direction is +x, which gives a yaw
  // of -90. The stands mesh has its front at +z.
  AddSpot("STANDS" + std::to_string(mStands), x, y, z, YawToward(-x, -z));
}

void Arena::Flag(float x, float y, float z) {
  ++mFlags;
  WorldGroupModel& pole = Group("POLE (NOSHADOW)", Textured(mLook.rimTexture));
  const float min[3] = {x - 4.0f, y, z - 4.0f};
  const float max[3] = {x + 4.0f, y + kFlagPole + 10.0f, z + 4.0f};
  AddBox(mWorld, pole, min, max);
  SpotModel spot;
  spot.name = "FLAG";
  spot.position[0] = x;
  spot.position[1] = y + kFlagPole;
  spot.position[2] = z;
  spot.rotation[1] = YawToward(-x, -z);
  spot.hasMaterial = 1;
  spot.material = Textured(mLook.floorTexture);
  mWorld.spots.push_back(std::move(spot));
}

void Arena::Surroundings(float reach, float rim) {
  // 0.7071 is the cosine of 45 degrees, so the diagonal stands are as far out as the other two.
  // The flags lie opposite each other through the middle: a rim of 100 puts them at (-90.7, -50.7)
  // and (90.7, 50.7).
  const float diagonal = reach * 0.7071f;
  Stands(-reach, 0.0f, 0.0f);
  Stands(0.0f, 0.0f, reach);
  Stands(-diagonal, 0.0f, diagonal);
  Flag(-rim * 0.7071f - 20.0f, 0.0f, -rim * 0.7071f + 20.0f);
  Flag(rim * 0.7071f + 20.0f, 0.0f, rim * 0.7071f - 20.0f);
}

void Arena::LookAt(float x, float y, float z) {
  mLookAt[0] = x;
  mLookAt[1] = y;
  mLookAt[2] = z;
}

// ---------------------------------------------------------------------------
// The result

WorldModel Arena::Build() {
  if (mPlatforms == 0) std::fprintf(stderr, "datagen: an arena was built without platforms\n");
  WorldModel world = std::move(mWorld);
  mWorld = WorldModel();
  // The limit slab, first of all groups: its material is the plain colour.
  WorldGroupModel limit;
  limit.name = "E:LIMIT";
  limit.material = MaterialModel::Colour(mLook.plain[0], mLook.plain[1], mLook.plain[2]);
  // Height 0 counts as the lowest point if the pieces all lie above it, so the slab's top is never
  // higher than -kLimitDepth. The margin carries it beyond the arena on all four sides.
  const float lowest = std::min(mMin[1], 0.0f);
  const float min[3] = {mMin[0] - kLimitMargin, lowest - kLimitDepth - 40.0f, mMin[2] - kLimitMargin};
  const float max[3] = {mMax[0] + kLimitMargin, lowest - kLimitDepth, mMax[2] + kLimitMargin};
  AddBox(world, limit, min, max);

  // Triggers before the solid pieces: the collider reports an "E:" group
  // only when nothing solid met earlier in the same walk is nearer.
  WorldNodeModel triggers;
  WorldNodeModel limitLeaf;
  limitLeaf.groups.push_back(std::move(limit));
  triggers.children.push_back(std::move(limitLeaf));
  if (!mTriggers.empty()) {
    WorldNodeModel leaf;
    leaf.groups.assign(mTriggers.begin(), mTriggers.end());
    triggers.children.push_back(std::move(leaf));
  }
  WorldNodeModel solids;
  solids.groups.assign(mSolids.begin(), mSolids.end());
  world.root = WorldNodeModel();
  world.root.children.push_back(std::move(triggers));
  world.root.children.push_back(std::move(solids));

  SpotModel lookAt;
  lookAt.name = "CAMERALOOKAT";
  for (int i = 0; i < 3; ++i) lookAt.position[i] = mLookAt[i];
  world.spots.push_back(lookAt);

  for (int i = 0; i < 3; ++i) {
    world.fog[i] = mLook.fog[i];
    world.ambient[i] = mLook.ambient[i];
  }
  // A key light from high over the camera's corner and a weaker fill from
  // the far side.
  AddLight(world, 1000.0f, 2000.0f, -900.0f, 0.85f, 0.85f, 0.85f);
  AddLight(world, -900.0f, 700.0f, 900.0f, 0.35f, 0.35f, 0.35f);
  // Last, as the boxes depend on the finished groups and tree.
  ComputeWorldBoxes(world);
  return world;
}

// ---------------------------------------------------------------------------
// The shared meshes

WorldModel MakeSpawnPlatformWorld() {
  WorldModel world;
  WorldGroupModel top;
  top.name = "N:SINKPLATFORM";
  top.material = MaterialModel::Colour(1.0f, 1.0f, 1.0f);
  top.material.SetTexture("pinkchecker.bmp");
  // The upper end is the same kPlatformTop that Platform uses for the safe spot, so a change there
  // moves both.
  for (const std::vector<VertexModel>& strip :
       CylinderStrips(0.0f, 0.0f, 52.0f, -6.0f, Arena::kPlatformTop, 16)) {
    AddStrip(world, top, strip);
  }
  // A plain band round the rim, drawn only.
  WorldGroupModel trim;
  trim.name = "TRIM (NOCOLLIDE)";
  trim.material = MaterialModel::Colour(0.9f, 0.9f, 0.9f);
  for (const std::vector<VertexModel>& strip : CylinderStrips(0.0f, 0.0f, 56.0f, -12.0f, -4.0f, 16)) {
    AddStrip(world, trim, strip);
  }
  world.root.groups = {top, trim};
  ComputeWorldBoxes(world);
  return world;
}

WorldModel MakeStandsWorld() {
  WorldModel world;
  WorldGroupModel tiers;
  tiers.name = "TIERS";
  tiers.material = MaterialModel::Colour(1.0f, 1.0f, 1.0f);
  tiers.material.SetTexture("pinkchecker.bmp");
  WorldGroupModel crowd;
  crowd.name = "CROWD (NOSHADOW)";
  crowd.material = MaterialModel::Colour(0.9f, 0.9f, 0.9f);
  constexpr int kTiers = 4;
  constexpr float kHalfWidth = 220.0f, kDepth = 45.0f, kRise = 35.0f;
  constexpr float kBase = 30.0f;  // the tiers reach this far below the stands' origin
  for (int t = 0; t < kTiers; ++t) {
    // Each tier stands on the common base, further back and higher than the one before: the first
    // spans z -45 to 0 and rises to 35, the last -180 to -135 and rises to 140.
    const float min[3] = {-kHalfWidth, -kBase, -(t + 1) * kDepth};
    const float max[3] = {kHalfWidth, (t + 1) * kRise, -t * kDepth};
    AddBox(world, tiers, min, max, 0.5f);
    // A row of spectators on every tier.
    for (float x = -kHalfWidth + 30.0f; x < kHalfWidth - 20.0f; x += 55.0f) {
      const float offset = (t % 2 == 0) ? 0.0f : 22.0f;
      // Raised by 18, the ellipsoid's own upright radius, so it rests on the tier.
      const float centre[3] = {x + offset, (t + 1) * kRise + 18.0f, -t * kDepth - kDepth * 0.5f};
      const float radii[3] = {12.0f, 18.0f, 10.0f};
      for (const std::vector<VertexModel>& strip : EllipsoidStrips(centre, radii, 8, 5)) {
        AddStrip(world, crowd, strip);
      }
    }
  }
  const float wallMin[3] = {-kHalfWidth, -kBase, -kTiers * kDepth - 10.0f};
  const float wallMax[3] = {kHalfWidth, kTiers * kRise + 60.0f, -kTiers * kDepth};
  AddBox(world, tiers, wallMin, wallMax, 0.5f);
  world.root.groups = {tiers, crowd};
  ComputeWorldBoxes(world);
  return world;
}

// ---------------------------------------------------------------------------
// The worlds written

std::vector<ArenaWorld> ArenaWorlds() {
  std::vector<ArenaWorld> worlds;
  worlds.push_back({1, "levels\\arena-WarmUp", MakeWarmUpArena()});
  worlds.push_back({2, "levels\\arena-beginner", MakeBeginnerArena()});
  worlds.push_back({3, "levels\\arena-intermediate", MakeIntermediateArena()});
  worlds.push_back({4, "levels\\arena-dizzy", MakeDizzyArena()});
  worlds.push_back({5, "levels\\arena-tower", MakeTowerArena()});
  worlds.push_back({6, "levels\\arena-up", MakeUpArena()});
  worlds.push_back({7, "levels\\arena-expert", MakeExpertArena()});
  worlds.push_back({8, "levels\\arena-Odd", MakeOddArena()});
  worlds.push_back({9, "levels\\arena-Toob", MakeToobArena()});
  worlds.push_back({10, "levels\\arena-Wobbly", MakeWobblyArena()});
  worlds.push_back({11, "levels\\arena-Sky", MakeSkyArena()});
  worlds.push_back({12, "levels\\arena-Master", MakeMasterArena()});
  return worlds;
}

std::vector<NamedWorld> ArenaMachineWorlds() { return {MakeWobblyArenaTile()}; }

namespace {

// Into the one "Levels" folder, as the race worlds (see RaceWorlds.cpp).
std::string LevelsPath(const std::string& gamePath) {
  // Swaps the part before the first backslash: levels\arena-Sky becomes Levels\arena-Sky. The path
  // must contain a backslash, as substr throws when find comes back with npos.
  return "Levels" + gamePath.substr(gamePath.find('\\'));
}

bool GenerateArenaWorlds(const DataTree& tree) {
  bool ok = true;
  for (const ArenaWorld& arena : ArenaWorlds()) {
    // The write stands before && so that it runs even after an earlier failure; ok stays false
    // once a write has failed.
    ok = WriteWorldFile(tree, LevelsPath(arena.gamePath), arena.world) && ok;
  }
  ok = WriteWorldFile(tree, LevelsPath("levels\\arena-spawnplatform"), MakeSpawnPlatformWorld()) && ok;
  ok = WriteWorldFile(tree, LevelsPath("levels\\arena-stands"), MakeStandsWorld()) && ok;
  for (const NamedWorld& machine : ArenaMachineWorlds()) {
    ok = WriteWorldFile(tree, LevelsPath(machine.gamePath), machine.world) && ok;
  }
  return ok;
}

}  // namespace

}  // namespace gen

// GenerateArenaWorlds has internal linkage and nothing above calls it; this registration is how it
// gets run.
TW_GENERATOR("arenaworlds", 43, gen::GenerateArenaWorlds);
