#pragma once
// Writer of ".meshcollision" files: a node tree with bounding boxes whose
// leaves hold named groups of loose triangles (positions only). The game
// builds its collision trees from world meshes; these files are a tool path
// and the collider test fixtures.
//
// Layout of one node, written depth first from the root (little-endian, no
// header, no padding):
//   float32 box[6]          minimum x, y, z, maximum x, y, z
//   int32   childCount      > 0: that many child nodes follow, nothing else
//   int32   groupCount      only for a leaf
//   groups: int32 nameLength (0: no name), name bytes with their NUL,
//           int32 triangleCount, triangles of 3 corners x 3 float32

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gen {

class DataTree;
struct WorldModel;

struct CollisionTriangleModel {
  float corners[3][3] = {};  // three corners x, y, z in the node's space
};

struct CollisionGroupModel {
  bool hasName = true;    // false writes length 0 and no name bytes
  std::string name;       // "N:" reports contacts, "E:" reports and never blocks
  std::vector<CollisionTriangleModel> triangles;
};

struct CollisionNodeModel {
  float box[6] = {};  // minimum x, y, z, maximum x, y, z; see ComputeBoxes
  std::vector<CollisionNodeModel> children;  // non-empty: an inner node
  std::vector<CollisionGroupModel> groups;   // leaves only
};

// A group of one axis-aligned quad (two triangles) at height y whose faces
// point up: (x0, z0) to (x1, z1) with x0 < x1 and z0 < z1.
CollisionGroupModel MakeFloorGroup(std::string name, float x0, float z0, float x1, float z1,
                                   float y);

// Sets every node's box to the box of the triangles below it (a node without
// triangles gets an empty box at the origin).
void ComputeBoxes(CollisionNodeModel& node);

// The collision twin of a world: the same node tree and boxes, every group
// whose name does not contain "(NOCOLLIDE)" (exact case) with its strips
// turned into loose triangles, as the game builds its trees from worlds.
CollisionNodeModel CollisionFromWorld(const WorldModel& world);

// The file's bytes.
std::vector<uint8_t> WriteCollision(const CollisionNodeModel& root);

// Writes "<gamePath>.meshcollision" into the tree.
bool WriteCollisionFile(const DataTree& tree, std::string_view gamePath,
                        const CollisionNodeModel& root);

}  // namespace gen
