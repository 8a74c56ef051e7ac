#pragma once
// Writer of ".meshworld" files: the level's named spots, named key paths,
// lights, fog and ambient colours, one shared vertex pool, and a node tree
// whose leaves hold named groups of triangle strips into the pool.
//
// Layout (little-endian, no header, no padding; a string is an int32 length
// counting the terminating NUL, then the bytes with the NUL):
//   int32 spotCount; spots: string name, float32 x y z, float32 rotation[3]
//                    (degrees), int32 hasMaterial, [MaterialRecord]
//   int32 pathCount; paths: string name, int32 keyCount, keys of float32 x y z
//   int32 lightCount; lights: int32 type; type 0: float32 position[3],
//                     target[3], diffuse r g b; other types: nothing more
//   float32 fog r g b, float32 ambient r g b
//   int32 poolCount; pool of LitVertex (x y z, nx ny nz, u v: 32 bytes)
//   root node: float32 box[6]; int32 childCount; children depth first, or
//              for a leaf: int32 groupCount; groups: string name,
//              MaterialRecord, int32 batchCount, batches of int32
//              triangleCount, int32 firstPoolVertex
// MaterialRecord: float32 ambient[4], diffuse[4], specular[4], emissive[4],
// power; int32 reflect; int32 hasTexture; when hasTexture is 1 a string
// texture file name.
//
// Winding: a strip's triangle 0 is clockwise seen from its visible side, so
// that (c1 - c0) x (c2 - c0) points out of the visible side. AddQuad takes
// care of it.

#include "tools/gen/MeshWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gen {

class DataTree;

struct SpotModel {
  std::string name;               // placement name ("START1-1", "SAFESPOT")
  float position[3] = {};         // x, y, z in the world's space
  float rotation[3] = {};         // angles in degrees; the second is the yaw
  int32_t hasMaterial = 0;        // stored flag; not 0: `material` is written
  MaterialModel material;
};

struct PathModel {
  std::string name;                 // "CAMERALOCUS"
  std::vector<VertexModel> keys;    // only x, y, z are written; y is not used
};

struct LightModel {
  int32_t type = 0;            // 0 directional; other types write no data
  float position[3] = {};
  float target[3] = {};
  float diffuse[3] = {1.0f, 1.0f, 1.0f};
};

struct BatchModel {
  int32_t triangleCount = 0;  // strip of triangleCount + 2 pool vertices
  int32_t firstVertex = 0;    // index of the strip's first vertex in the pool
};

struct WorldGroupModel {
  std::string name;  // "N:GOAL", "E:JUMP", "T:GLASS", "O:SIGN", "FLOOR (NOSHADOW)"
  MaterialModel material;
  std::vector<BatchModel> batches;
};

struct WorldNodeModel {
  float box[6] = {};                      // min x y z, max x y z; see ComputeWorldBoxes
  std::vector<WorldNodeModel> children;   // non-empty: an inner node (groups ignored)
  std::vector<WorldGroupModel> groups;    // leaves only
};

struct WorldModel {
  std::vector<SpotModel> spots;
  std::vector<PathModel> paths;
  std::vector<LightModel> lights;
  float fog[3] = {0.5f, 0.6f, 0.8f};
  float ambient[3] = {0.3f, 0.3f, 0.3f};
  std::vector<VertexModel> pool;
  WorldNodeModel root;
};

// --- Building geometry -----------------------------------------------------

// Appends the strip's vertices to the pool and a batch of (count - 2)
// triangles to the group. count must be at least 3.
void AddStrip(WorldModel& world, WorldGroupModel& group, const std::vector<VertexModel>& strip);
// A directional light from (x, y, z) of the colour (r, g, b) into the world.
void AddLight(WorldModel& world, float x, float y, float z, float r, float g, float b);

// A flat quad as a two-triangle strip: corners origin, origin + a,
// origin + b, origin + a + b. Its visible side (and normal) is a x b, so
// a = (0, 0, 100), b = (100, 0, 0) is a floor seen from above. Texture
// coordinates run 0..uvScale along each edge.
void AddQuad(WorldModel& world, WorldGroupModel& group, const float origin[3], const float a[3],
             const float b[3], float uvScale = 1.0f);
// An upward-facing floor from (x0, z0) to (x1, z1) at height y.
void AddFloor(WorldModel& world, WorldGroupModel& group, float x0, float z0, float x1, float z1,
              float y, float uvScale = 1.0f);
// The six outward faces of an axis-aligned box.
void AddBox(WorldModel& world, WorldGroupModel& group, const float min[3], const float max[3],
            float uvScale = 1.0f);

// The corners of every triangle of a group, taken from the pool by the strip
// rule (triangle k is (k, k+1, k+2) for even k, (k, k+2, k+1) for odd k).
std::vector<VertexModel> GroupTriangles(const WorldModel& world, const WorldGroupModel& group);

// Sets every node's box to the extent of the strips below it; a node
// without geometry gets an empty box at the origin.
void ComputeWorldBoxes(WorldModel& world);

// --- Writing ---------------------------------------------------------------

std::vector<uint8_t> WriteWorld(const WorldModel& world);
// Writes "<gamePath>.meshworld" into the tree and removes a stale
// "<gamePath>.cached" left there by an earlier run.
bool WriteWorldFile(const DataTree& tree, std::string_view gamePath, const WorldModel& world);

// --- The generated worlds ----------------------------------------------------

struct NamedWorld {
  std::string gamePath;  // "Levels\MouseTrap" (no extension)
  WorldModel world;
};

// Every world mesh the game declares at start-up, in declaration order
// ("Levels\MouseTrap", "Levels\Secret", ...), as the generator writes them.
std::vector<NamedWorld> DeclaredWorlds();

// A small level for tests: spots, a path, a light, fog, a floor, a ramp, an
// "N:" and an "E:" group, a "T:" and an "O:" group. Written as
// "Levels\TestWorld".
WorldModel MakeTestWorld();

}  // namespace gen
