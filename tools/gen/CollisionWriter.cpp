/*
 * Converts a world into a tree of collision nodes and flattens such a tree into bytes. The world
 * path refreshes the boxes on a copy, then turns each node over recursively; the writer walks the
 * finished tree depth first. Writing takes the boxes as they are, so a tree put together by hand
 * needs ComputeBoxes first.
 */
#include "tools/gen/CollisionWriter.h"

#include "tools/gen/Generator.h"
#include "tools/gen/MeshWriter.h"
#include "tools/gen/WorldWriter.h"

#include <algorithm>

namespace gen {
namespace {

// Children take precedence: groups on a node that also has children are not written. A leaf
// without groups takes 32 bytes: 24 for the box and 4 for each of the two counts.
void WriteNode(std::vector<uint8_t>& out, const CollisionNodeModel& node) {
  for (float v : node.box) PutFloat(out, v);
  PutInt(out, static_cast<int32_t>(node.children.size()));
  if (!node.children.empty()) {
    for (const CollisionNodeModel& child : node.children) WriteNode(out, child);
    return;
  }
  PutInt(out, static_cast<int32_t>(node.groups.size()));
  for (const CollisionGroupModel& group : node.groups) {
    if (group.hasName) {
      // The length includes the closing NUL, so "FLOOR" is written as 6. An empty name thus gives
      // 1, distinct from the 0 of a group with no name.
      PutInt(out, static_cast<int32_t>(group.name.size() + 1));
      out.insert(out.end(), group.name.begin(), group.name.end());
      out.push_back(0);
    } else {
      PutInt(out, 0);
    }
    PutInt(out, static_cast<int32_t>(group.triangles.size()));
    for (const CollisionTriangleModel& triangle : group.triangles) {
      for (const auto& corner : triangle.corners) {
        for (float v : corner) PutFloat(out, v);
      }
    }
  }
}

// The first point replaces the zeroed box instead of merging with it; otherwise a lone point at
// (5, 5, 5) would give a box stretching back to the origin.
void Grow(float* box, bool& any, const float* point) {
  for (int axis = 0; axis < 3; ++axis) {
    box[axis] = any ? std::min(box[axis], point[axis]) : point[axis];
    box[axis + 3] = any ? std::max(box[axis + 3], point[axis]) : point[axis];
  }
  any = true;
}

// Sets the node's box from its subtree; returns whether it holds a triangle.
bool ComputeBox(CollisionNodeModel& node) {
  float box[6] = {};
  bool any = false;
  for (CollisionNodeModel& child : node.children) {
    // A subtree without triangles is passed over, so its empty box at the origin can't stretch the
    // parent's. For the others the two extreme corners are enough to cover the child's box.
    if (ComputeBox(child)) {
      Grow(box, any, child.box);
      Grow(box, any, child.box + 3);
    }
  }
  for (const CollisionGroupModel& group : node.groups) {
    for (const CollisionTriangleModel& triangle : group.triangles) {
      for (const auto& corner : triangle.corners) Grow(box, any, corner);
    }
  }
  std::copy(box, box + 6, node.box);
  return any;
}

// The box is copied from the world node, not fitted to the triangles kept. A leaf whose groups are
// all skipped stays in the tree with no groups.
CollisionNodeModel FromWorldNode(const WorldModel& world, const WorldNodeModel& node) {
  CollisionNodeModel out;
  std::copy(node.box, node.box + 6, out.box);
  if (!node.children.empty()) {
    for (const WorldNodeModel& child : node.children) {
      out.children.push_back(FromWorldNode(world, child));
    }
    return out;
  }
  for (const WorldGroupModel& group : node.groups) {
    if (group.name.find("(NOCOLLIDE)") != std::string::npos) continue;
    CollisionGroupModel collision;
    collision.name = group.name;
    const std::vector<VertexModel> corners = GroupTriangles(world, group);
    // Takes the corners in threes and ignores an incomplete tail: 7 corners give the triangles
    // starting at 0 and 3.
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
      CollisionTriangleModel triangle;
      for (int c = 0; c < 3; ++c) {
        const VertexModel& v = corners[i + c];
        triangle.corners[c][0] = v.x;
        triangle.corners[c][1] = v.y;
        triangle.corners[c][2] = v.z;
      }
      collision.triangles.push_back(triangle);
    }
    out.groups.push_back(std::move(collision));
  }
  return out;
}

}  // namespace

CollisionNodeModel CollisionFromWorld(const WorldModel& world) {
  // The world is const, so the boxes are computed on a copy, which then also supplies the
  // vertices.
  WorldModel boxed = world;
  ComputeWorldBoxes(boxed);
  return FromWorldNode(boxed, boxed.root);
}

CollisionGroupModel MakeFloorGroup(std::string name, float x0, float z0, float x1, float z1,
                                   float y) {
  // Corners in the order whose (c1 - c0) x (c2 - c0) points up: the faces are
  // seen, drawn and collided from above.
  CollisionGroupModel group;
  group.name = std::move(name);
  // For the unit square, c1 - c0 is (0, 0, 1) and c2 - c0 is (1, 0, 0), whose cross product is (0,
  // 1, 0). Swapping only x0 with x1, or only z0 with z1, would turn the faces down.
  group.triangles.push_back({{{x0, y, z0}, {x0, y, z1}, {x1, y, z0}}});
  group.triangles.push_back({{{x0, y, z1}, {x1, y, z1}, {x1, y, z0}}});
  return group;
}

void ComputeBoxes(CollisionNodeModel& node) { ComputeBox(node); }

std::vector<uint8_t> WriteCollision(const CollisionNodeModel& root) {
  std::vector<uint8_t> out;
  WriteNode(out, root);
  return out;
}

bool WriteCollisionFile(const DataTree& tree, std::string_view gamePath,
                        const CollisionNodeModel& root) {
  std::string path(gamePath);
  path += ".meshcollision";
  return tree.Write(path, WriteCollision(root));
}

}  // namespace gen
