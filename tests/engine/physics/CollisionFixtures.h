#pragma once
// Small collision scenes built in code: a tree read from the bytes the
// ".meshcollision" writer makes, so fixtures and files go through one reader.

#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/MeshCollision.h"
#include "tools/gen/CollisionWriter.h"

namespace fixtures {

// One leaf holding the given groups; boxes computed.
inline gen::CollisionNodeModel Leaf(std::vector<gen::CollisionGroupModel> groups) {
  gen::CollisionNodeModel node;
  node.groups = std::move(groups);
  gen::ComputeBoxes(node);
  return node;
}

// A group of one triangle.
inline gen::CollisionGroupModel Triangle(std::string name, Vec3 c0, Vec3 c1, Vec3 c2) {
  gen::CollisionGroupModel group;
  group.name = std::move(name);
  group.triangles.push_back({{{c0.x, c0.y, c0.z}, {c1.x, c1.y, c1.z}, {c2.x, c2.y, c2.z}}});
  return group;
}

// The tree read back from the model's file bytes; null when the reader
// refused them.
inline std::unique_ptr<MeshCollision> Tree(const gen::CollisionNodeModel& model) {
  const std::vector<uint8_t> bytes = gen::WriteCollision(model);
  auto tree = std::make_unique<MeshCollision>();
  if (!tree->ReadBuffer(bytes.data(), bytes.size())) return nullptr;
  return tree;
}

}  // namespace fixtures
