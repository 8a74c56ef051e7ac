#pragma once
// Small builders for the machine worlds a race board loads (its bridges,
// panels, wheels, catapults): named groups, blocks and turned shapes in one
// leaf, the spots a machine reads from its own world, and the strips the
// mesh writer makes, placed into a world.

#include "tools/gen/MeshWriter.h"
#include "tools/gen/WorldWriter.h"

#include <string>
#include <vector>

namespace gen {

using StripList = std::vector<std::vector<VertexModel>>;

// A group of the name with the material.
WorldGroupModel MachineGroup(std::string name, MaterialModel material);
// A white material with the texture.
MaterialModel TexturedMaterial(const std::string& texture);
// An axis-aligned block into the group.
void AddBlock(WorldModel& world, WorldGroupModel& group, float x0, float y0, float z0, float x1,
              float y1, float z1, float uvScale = 1.0f);
// The strips into the group.
void AddStrips(WorldModel& world, WorldGroupModel& group, const StripList& strips);
// The strips turned a quarter about z, (x, y) -> (-y, x): a shape along y
// comes to lie along -x. The winding is kept.
StripList QuarterTurnAboutZ(StripList strips);
// The strips moved by (dx, dy, dz).
StripList Moved(StripList strips, float dx, float dy, float dz);
// A flat quad of the four corners in cyclic order into the group, its
// visible side (and normal) toward `outward`; texture coordinates 0..u along
// the first edge and 0..v along the second.
void AddFacingQuad(WorldModel& world, WorldGroupModel& group, const VertexModel corners[4],
                   const float outward[3], float u = 1.0f, float v = 1.0f);
// A flat triangle into the group, its visible side toward `outward`.
void AddFacingTriangle(WorldModel& world, WorldGroupModel& group, VertexModel a, VertexModel b,
                       VertexModel c, const float outward[3]);
// The strips of a box between two corners, and of an ellipsoid (the mesh
// writer's shapes, from plain numbers).
StripList Box(float x0, float y0, float z0, float x1, float y1, float z1);
StripList Ellipsoid(float cx, float cy, float cz, float rx, float ry, float rz, int slices = 12,
                    int stacks = 8);
// A mesh group of the name, material and strips.
MeshGroupModel MeshGroupOf(std::string name, MaterialModel material, StripList strips);
// A spot of the machine's own world.
SpotModel MachineSpot(std::string name, float x, float y, float z);
// A one-leaf world of the groups (and the world's spots), its boxes set.
NamedWorld MachineWorld(std::string gamePath, std::vector<WorldGroupModel> groups,
                        WorldModel world);

}  // namespace gen
