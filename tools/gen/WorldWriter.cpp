/*
 * Builds level geometry in a shared vertex pool and turns the finished model into bytes. The Add
 * functions for geometry all end in AddStrip, which appends vertices to the pool and leaves the
 * group only a start index and a triangle count. Pool entries must therefore keep their positions
 * once a batch refers to them. Node boxes are written as stored, so ComputeWorldBoxes has to run
 * after the last geometry change and before WriteWorld.
 */
#include "tools/gen/WorldWriter.h"

#include "tools/gen/Generator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace gen {
namespace {

// Writes a node and its subtree depth first. An inner node returns before the group count, so a
// child count of 0 is what tells a reader that groups follow.
void PutNode(std::vector<uint8_t>& out, const WorldNodeModel& node) {
  for (float value : node.box) PutFloat(out, value);
  PutInt(out, static_cast<int32_t>(node.children.size()));
  if (!node.children.empty()) {
    for (const WorldNodeModel& child : node.children) PutNode(out, child);
    return;
  }
  PutInt(out, static_cast<int32_t>(node.groups.size()));
  for (const WorldGroupModel& group : node.groups) {
    PutString(out, group.name);
    PutMaterialRecord(out, group.material, true);
    PutInt(out, static_cast<int32_t>(group.batches.size()));
    for (const BatchModel& batch : group.batches) {
      PutInt(out, batch.triangleCount);
      PutInt(out, batch.firstVertex);
    }
  }
}

// The first point replaces the box instead of merging with its zeros, which would stretch every
// box to the origin: x values 5 and 8 give 5..8, not 0..8.
void Grow(float* box, bool& any, float x, float y, float z) {
  const float p[3] = {x, y, z};
  for (int axis = 0; axis < 3; ++axis) {
    box[axis] = any ? std::min(box[axis], p[axis]) : p[axis];
    box[axis + 3] = any ? std::max(box[axis + 3], p[axis]) : p[axis];
  }
  any = true;
}

// Works bottom-up and returns whether the subtree holds any geometry. A child without any is
// skipped, so its zero box can't pull the parent's box to the origin.
bool ComputeNodeBox(const WorldModel& world, WorldNodeModel& node) {
  float box[6] = {};
  bool any = false;
  for (WorldNodeModel& child : node.children) {
    if (ComputeNodeBox(world, child)) {
      Grow(box, any, child.box[0], child.box[1], child.box[2]);
      Grow(box, any, child.box[3], child.box[4], child.box[5]);
    }
  }
  if (node.children.empty()) {
    for (const WorldGroupModel& group : node.groups) {
      for (const BatchModel& batch : group.batches) {
        for (int32_t i = 0; i < batch.triangleCount + 2; ++i) {
          const VertexModel& v = world.pool[static_cast<size_t>(batch.firstVertex + i)];
          Grow(box, any, v.x, v.y, v.z);
        }
      }
    }
  }
  // Copied even when nothing was found, which resets a box left from an earlier call to zeros.
  std::copy(box, box + 6, node.box);
  return any;
}

}  // namespace

// The type stays 0 and the target stays at the origin, so WriteWorld stores the light in full.
void AddLight(WorldModel& world, float x, float y, float z, float r, float g, float b) {
  LightModel light;
  light.position[0] = x;
  light.position[1] = y;
  light.position[2] = z;
  light.diffuse[0] = r;
  light.diffuse[1] = g;
  light.diffuse[2] = b;
  world.lights.push_back(light);
}

void AddStrip(WorldModel& world, WorldGroupModel& group, const std::vector<VertexModel>& strip) {
  // Fewer than three vertices make no triangle, and nothing is added to the pool or the group.
  if (strip.size() < 3) return;
  BatchModel batch;
  // Must be read before the insert: with 10 vertices in the pool, a strip of 4 gets firstVertex 10
  // and triangleCount 2.
  batch.firstVertex = static_cast<int32_t>(world.pool.size());
  batch.triangleCount = static_cast<int32_t>(strip.size()) - 2;
  world.pool.insert(world.pool.end(), strip.begin(), strip.end());
  group.batches.push_back(batch);
}

void AddQuad(WorldModel& world, WorldGroupModel& group, const float origin[3], const float a[3],
             const float b[3], float uvScale) {
  AddStrip(world, group, QuadStrip(origin, a, b, uvScale));
}

void AddFloor(WorldModel& world, WorldGroupModel& group, float x0, float z0, float x1, float z1,
              float y, float uvScale) {
  const float origin[3] = {x0, y, z0};
  // a x b is (0, (z1 - z0) * (x1 - x0), 0), so the floor faces up only while both differences have
  // the same sign.
  const float a[3] = {0.0f, 0.0f, z1 - z0};
  const float b[3] = {x1 - x0, 0.0f, 0.0f};
  AddQuad(world, group, origin, a, b, uvScale);
}

void AddBox(WorldModel& world, WorldGroupModel& group, const float min[3], const float max[3],
            float uvScale) {
  for (const auto& strip : BoxStrips(min, max, uvScale)) AddStrip(world, group, strip);
}

std::vector<VertexModel> GroupTriangles(const WorldModel& world, const WorldGroupModel& group) {
  std::vector<VertexModel> corners;
  for (const BatchModel& batch : group.batches) {
    for (int32_t k = 0; k < batch.triangleCount; ++k) {
      const size_t base = static_cast<size_t>(batch.firstVertex + k);
      corners.push_back(world.pool[base]);
      // Winding alternates along a strip, so odd triangles swap their last two corners to face the
      // same way: firstVertex 10 with two triangles gives 10, 11, 12 and 11, 13, 12.
      if (k % 2 == 0) {
        corners.push_back(world.pool[base + 1]);
        corners.push_back(world.pool[base + 2]);
      } else {
        corners.push_back(world.pool[base + 2]);
        corners.push_back(world.pool[base + 1]);
      }
    }
  }
  return corners;
}

void ComputeWorldBoxes(WorldModel& world) { ComputeNodeBox(world, world.root); }

std::vector<uint8_t> WriteWorld(const WorldModel& world) {
  std::vector<uint8_t> out;
  PutInt(out, static_cast<int32_t>(world.spots.size()));
  for (const SpotModel& spot : world.spots) {
    PutString(out, spot.name);
    for (float c : spot.position) PutFloat(out, c);
    for (float c : spot.rotation) PutFloat(out, c);
    // The flag is stored unchanged, and any value but 0 brings a material record after it.
    PutInt(out, spot.hasMaterial);
    if (spot.hasMaterial != 0) PutMaterialRecord(out, spot.material, true);
  }
  PutInt(out, static_cast<int32_t>(world.paths.size()));
  for (const PathModel& path : world.paths) {
    PutString(out, path.name);
    PutInt(out, static_cast<int32_t>(path.keys.size()));
    for (const VertexModel& key : path.keys) {
      PutFloat(out, key.x);
      PutFloat(out, key.y);
      PutFloat(out, key.z);
    }
  }
  PutInt(out, static_cast<int32_t>(world.lights.size()));
  for (const LightModel& light : world.lights) {
    PutInt(out, light.type);
    if (light.type != 0) continue;
    for (float c : light.position) PutFloat(out, c);
    for (float c : light.target) PutFloat(out, c);
    for (float c : light.diffuse) PutFloat(out, c);
  }
  for (float c : world.fog) PutFloat(out, c);
  for (float c : world.ambient) PutFloat(out, c);
  PutInt(out, static_cast<int32_t>(world.pool.size()));
  for (const VertexModel& v : world.pool) PutVertex(out, v);
  PutNode(out, world.root);
  return out;
}

bool WriteWorldFile(const DataTree& tree, std::string_view gamePath, const WorldModel& world) {
  std::string path(gamePath);
  // Takes the bare path, so this comes before the extension is appended to the copy.
  RemoveStaleCache(tree, gamePath);
  path += ".meshworld";
  return tree.Write(path, WriteWorld(world));
}

}  // namespace gen
