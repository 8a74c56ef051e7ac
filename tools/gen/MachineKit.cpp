/*
 * Builds the pieces of machine worlds and meshes: some helpers return strip lists that can be
 * turned, moved and then placed in a group, others put geometry straight into a group. A world is
 * built by making groups, filling them together with one WorldModel, then handing both to
 * MachineWorld, which attaches the groups and computes the boxes. Nothing is kept between calls.
 */
#include "tools/gen/MachineKit.h"

#include <cmath>
#include <utility>

namespace gen {

WorldGroupModel MachineGroup(std::string name, MaterialModel material) {
  WorldGroupModel group;
  group.name = std::move(name);
  group.material = std::move(material);
  return group;
}

MaterialModel TexturedMaterial(const std::string& texture) {
  MaterialModel material = MaterialModel::Colour(1.0f, 1.0f, 1.0f);
  material.SetTexture(texture);
  return material;
}

void AddBlock(WorldModel& world, WorldGroupModel& group, float x0, float y0, float z0, float x1,
              float y1, float z1, float uvScale) {
  const float min[3] = {x0, y0, z0};
  const float max[3] = {x1, y1, z1};
  AddBox(world, group, min, max, uvScale);
}

void AddStrips(WorldModel& world, WorldGroupModel& group, const StripList& strips) {
  for (const auto& strip : strips) AddStrip(world, group, strip);
}

StripList Box(float x0, float y0, float z0, float x1, float y1, float z1) {
  const float min[3] = {x0, y0, z0};
  const float max[3] = {x1, y1, z1};
  return BoxStrips(min, max);
}

StripList Ellipsoid(float cx, float cy, float cz, float rx, float ry, float rz, int slices,
                    int stacks) {
  const float centre[3] = {cx, cy, cz};
  const float radii[3] = {rx, ry, rz};
  return EllipsoidStrips(centre, radii, slices, stacks);
}

MeshGroupModel MeshGroupOf(std::string name, MaterialModel material, StripList strips) {
  MeshGroupModel group;
  group.name = std::move(name);
  group.material = std::move(material);
  group.strips = std::move(strips);
  return group;
}

// Positions and normals turn together, so lighting still matches the shape; z and nz stay as they
// are. The old x and nx are saved because they are overwritten before y and ny need them: (0, 10)
// becomes (-10, 0).
StripList QuarterTurnAboutZ(StripList strips) {
  for (auto& strip : strips) {
    for (VertexModel& v : strip) {
      const float x = v.x;
      const float nx = v.nx;
      v.x = -v.y;
      v.y = x;
      v.nx = -v.ny;
      v.ny = nx;
    }
  }
  return strips;
}

// Normals need no change, since a shift leaves directions alone.
StripList Moved(StripList strips, float dx, float dy, float dz) {
  for (auto& strip : strips) {
    for (VertexModel& v : strip) {
      v.x += dx;
      v.y += dy;
      v.z += dz;
    }
  }
  return strips;
}

namespace {

void Cross(const VertexModel& a, const VertexModel& b, const VertexModel& c, float n[3]) {
  const float u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
  const float v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];
}

void SetNormal(VertexModel& v, const float n[3]) {
  const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // Corners on one line give a zero cross product; the vertex then keeps the normal it came with
  // instead of dividing by zero.
  if (length <= 0.0f) return;
  v.nx = n[0] / length;
  v.ny = n[1] / length;
  v.nz = n[2] / length;
}

}  // namespace

// The strip q0, q1, q3, q2 holds the triangles (q0, q1, q3) and (q1, q2, q3);
// the first one's (q1 - q0) x (q3 - q0) is the visible side.
void AddFacingQuad(WorldModel& world, WorldGroupModel& group, const VertexModel corners[4],
                   const float outward[3], float u, float v) {
  VertexModel q[4] = {corners[0], corners[1], corners[2], corners[3]};
  // Set before any swap, so each corner carries its coordinates along and the picture stays on the
  // same corners.
  const float uv[4][2] = {{0.0f, 0.0f}, {u, 0.0f}, {u, v}, {0.0f, v}};
  for (int i = 0; i < 4; ++i) {
    q[i].u = uv[i][0];
    q[i].v = uv[i][1];
  }
  float n[3];
  // Corner 2 plays no part in the normal, so the four corners must lie in one plane.
  Cross(q[0], q[1], q[3], n);
  if (n[0] * outward[0] + n[1] * outward[1] + n[2] * outward[2] < 0.0f) {
    // Swapping the neighbours of corner 0 reverses the cycle. For a unit square in x-y, n is (0,
    // 0, 1); with outward (0, 0, -1) the dot product is -1, so the corners run the other way and n
    // is negated to match.
    std::swap(q[1], q[3]);
    for (float& c : n) c = -c;
  }
  for (VertexModel& corner : q) SetNormal(corner, n);
  AddStrip(world, group, {q[0], q[1], q[3], q[2]});
}

void AddFacingTriangle(WorldModel& world, WorldGroupModel& group, VertexModel a, VertexModel b,
                       VertexModel c, const float outward[3]) {
  float n[3];
  Cross(a, b, c, n);
  if (n[0] * outward[0] + n[1] * outward[1] + n[2] * outward[2] < 0.0f) {
    std::swap(b, c);
    for (float& k : n) k = -k;
  }
  SetNormal(a, n);
  SetNormal(b, n);
  SetNormal(c, n);
  AddStrip(world, group, {a, b, c});
}

SpotModel MachineSpot(std::string name, float x, float y, float z) {
  SpotModel spot;
  spot.name = std::move(name);
  spot.position[0] = x;
  spot.position[1] = y;
  spot.position[2] = z;
  return spot;
}

NamedWorld MachineWorld(std::string gamePath, std::vector<WorldGroupModel> groups,
                        WorldModel world) {
  NamedWorld named;
  named.gamePath = std::move(gamePath);
  named.world = std::move(world);
  // Must follow the move of the world, which would otherwise overwrite these groups; any groups
  // already in the root are replaced.
  named.world.root.groups = std::move(groups);
  ComputeWorldBoxes(named.world);
  return named;
}

}  // namespace gen
