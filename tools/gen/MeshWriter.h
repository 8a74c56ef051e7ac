#pragma once
// Writer of ".mesh" model files, and the pieces the world and text-export
// writers share with it: the vertex and material records, little-endian
// field output and simple strip geometry.
//
// ".mesh" layout (little-endian, no header, no padding):
//   int32 groupCount
//   groups: int32 nameLength (<= 0: no name), name bytes with their NUL,
//           float32 position[3], MaterialRecord (".mesh" rules: reflect is
//           set by the value 1, a texture name follows any hasTexture but
//           0), int32 stripCount, strips of int32 triangleCount and
//           triangleCount + 2 LitVertex
//   float32 box[6]: min x y z, max x y z
//
// Winding: a strip's triangle 0 is clockwise seen from its visible side;
// (c1 - c0) x (c2 - c0) points out of that side.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gen {

class DataTree;

// One vertex: the game's LitVertex layout.
struct VertexModel {
  float x = 0.0f, y = 0.0f, z = 0.0f;     // position
  float nx = 0.0f, ny = 0.0f, nz = 0.0f;  // normal
  float u = 0.0f, v = 0.0f;               // texture coordinates
};

// A MaterialRecord. reflect and hasTexture are written as given, so fixtures
// can store values other than 0 and 1.
struct MaterialModel {
  float ambient[4] = {0.6f, 0.6f, 0.6f, 1.0f};
  float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
  float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float emissive[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float power = 0.0f;
  int32_t reflect = 0;     // stored flag value
  int32_t hasTexture = 0;  // stored flag value; see SetTexture
  std::string texture;     // texture file name ("redchecker.bmp"); empty: none

  // A plain colour material: diffuse (r, g, b, a), ambient at 0.75 of it.
  static MaterialModel Colour(float r, float g, float b, float a = 1.0f);
  // Sets the texture and hasTexture := 1 (an empty name clears both).
  MaterialModel& SetTexture(std::string name);
};

struct MeshGroupModel {
  bool hasName = true;                         // false writes length 0 and no name
  std::string name;
  float position[3] = {};                      // stored, never used for drawing
  MaterialModel material;
  std::vector<std::vector<VertexModel>> strips;  // each at least 3 vertices
};

struct MeshModel {
  std::vector<MeshGroupModel> groups;
  float box[6] = {};  // see ComputeMeshBox
};

// --- Little-endian output ----------------------------------------------------

void PutInt(std::vector<uint8_t>& out, int32_t value);
void PutFloat(std::vector<uint8_t>& out, float value);
// int32 length including the NUL, then the bytes and the NUL.
void PutString(std::vector<uint8_t>& out, std::string_view text);
void PutVertex(std::vector<uint8_t>& out, const VertexModel& v);
// worldRules: ".meshworld" (name only for hasTexture 1) or ".mesh" (any
// value but 0).
void PutMaterialRecord(std::vector<uint8_t>& out, const MaterialModel& material, bool worldRules);

// Removes "<gamePath>.cached" (the game's vertex cache of that model), so
// that a rewritten model is never drawn from an old cache.
void RemoveStaleCache(const DataTree& tree, std::string_view gamePath);

// --- Strip geometry ------------------------------------------------------------

// A flat quad as a two-triangle strip: origin, origin + a, origin + b,
// origin + a + b; its visible side and normal is a x b. Texture coordinates
// run 0..uvScale along each edge.
std::vector<VertexModel> QuadStrip(const float origin[3], const float a[3], const float b[3],
                                   float uvScale = 1.0f);
// The six outward quads of an axis-aligned box.
std::vector<std::vector<VertexModel>> BoxStrips(const float min[3], const float max[3],
                                                float uvScale = 1.0f);
// An ellipsoid of the given radii around the centre, outward faces, one
// strip per band of latitude (the bands at the poles include one zero-area
// triangle each, harmless for drawing).
std::vector<std::vector<VertexModel>> EllipsoidStrips(const float centre[3], const float radii[3],
                                                      int slices, int stacks);
// A closed cylinder along y from y0 to y1, outward faces.
std::vector<std::vector<VertexModel>> CylinderStrips(float cx, float cz, float radius, float y0,
                                                     float y1, int slices);
// A thin flat disc (a cylinder of the given thickness).
std::vector<std::vector<VertexModel>> DiscStrips(float cx, float cy, float cz, float radius,
                                                 float thickness, int slices);

// Sets the box to the extent of every strip vertex (all zero when empty).
void ComputeMeshBox(MeshModel& model);

std::vector<uint8_t> WriteMesh(const MeshModel& model);
// Writes "<gamePath>.mesh" and removes a stale cache.
bool WriteMeshFile(const DataTree& tree, std::string_view gamePath, const MeshModel& model);

// Every plain mesh the game declares at start-up ("Meshes\Sphere", ...), as
// the generator writes them.
struct NamedMesh {
  std::string gamePath;
  MeshModel model;
};
std::vector<NamedMesh> DeclaredMeshes();

}  // namespace gen
