/*
 * Serialises model structs into a growing byte vector and builds the triangle strips that go into
 * them. The strip builders order their vertices so that a strip's first triangle faces outward; a
 * caller puts the strips into groups, runs ComputeMeshBox once the groups are complete, then calls
 * WriteMeshFile. WriteMesh sends the fields through the Put helpers, which append, so the order of
 * those calls is the file layout. The box is written as the model holds it and is not recomputed
 * there.
 */
#include "tools/gen/MeshWriter.h"

#include "platform/base/LittleEndian.h"
#include "tools/gen/Generator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace gen {
namespace {

constexpr float kPi = 3.14159265f;

VertexModel MakeVertex(float x, float y, float z, float nx, float ny, float nz, float u,
                       float v) {
  VertexModel out;
  out.x = x;
  out.y = y;
  out.z = z;
  out.nx = nx;
  out.ny = ny;
  out.nz = nz;
  out.u = u;
  out.v = v;
  return out;
}

// The first vertex sets both corners outright. Growing from the zeroed box instead would keep the
// origin inside it: a lone vertex at x = 5 must give 5..5, not 0..5.
void Grow(float* box, bool& any, const VertexModel& v) {
  const float p[3] = {v.x, v.y, v.z};
  for (int axis = 0; axis < 3; ++axis) {
    box[axis] = any ? std::min(box[axis], p[axis]) : p[axis];
    box[axis + 3] = any ? std::max(box[axis + 3], p[axis]) : p[axis];
  }
  any = true;
}

}  // namespace

MaterialModel MaterialModel::Colour(float r, float g, float b, float a) {
  MaterialModel m;
  const float rgb[3] = {r, g, b};
  for (int i = 0; i < 3; ++i) {
    m.diffuse[i] = rgb[i];
    m.ambient[i] = rgb[i] * 0.75f;
  }
  m.diffuse[3] = a;
  m.ambient[3] = a;
  // Only alpha changes in these two; their RGB keeps the default zero, so the colour shows through
  // diffuse and ambient alone.
  m.specular[3] = a;
  m.emissive[3] = a;
  return m;
}

MaterialModel& MaterialModel::SetTexture(std::string name) {
  texture = std::move(name);
  // Tests the member, because name has been moved from and its content is unspecified by now.
  hasTexture = texture.empty() ? 0 : 1;
  return *this;
}

// ---------------------------------------------------------------------------

void PutInt(std::vector<uint8_t>& out, int32_t value) { le::Writer(out).I32(value); }

void PutFloat(std::vector<uint8_t>& out, float value) { le::Writer(out).F32(value); }

void PutString(std::vector<uint8_t>& out, std::string_view text) {
  // The count includes the NUL: "ab" is stored as 3, 'a', 'b', 0. An empty text gives 1 and a NUL,
  // which differs from the bare 0 that WriteMesh stores for a group without a name.
  PutInt(out, static_cast<int32_t>(text.size() + 1));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

void PutVertex(std::vector<uint8_t>& out, const VertexModel& v) {
  const float values[8] = {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v};
  for (float value : values) PutFloat(out, value);
}

// The fixed part is 17 floats and two int32, 76 bytes in this exact order; only the name varies in
// size.
void PutMaterialRecord(std::vector<uint8_t>& out, const MaterialModel& m, bool worldRules) {
  for (float c : m.ambient) PutFloat(out, c);
  for (float c : m.diffuse) PutFloat(out, c);
  for (float c : m.specular) PutFloat(out, c);
  for (float c : m.emissive) PutFloat(out, c);
  PutFloat(out, m.power);
  PutInt(out, m.reflect);
  PutInt(out, m.hasTexture);
  // The rules differ for flags other than 0 and 1: hasTexture 2 brings a name in ".mesh" but none
  // under worldRules. Nothing else in the record marks the name, so a wrong choice would shift
  // every later field.
  const bool nameFollows = worldRules ? m.hasTexture == 1 : m.hasTexture != 0;
  if (nameFollows) PutString(out, m.texture);
}

void RemoveStaleCache(const DataTree& tree, std::string_view gamePath) {
  // Cuts at the first dot, so "Meshes\Sphere.mesh" and "Meshes\Sphere" give the same cache name.
  // Without a dot, find returns npos and substr keeps the whole path.
  std::string cache(gamePath.substr(0, gamePath.find('.')));
  cache += ".cached";
  std::error_code ec;
  // This overload reports through ec instead of throwing, and a cache that does not exist is no
  // error.
  std::filesystem::remove(tree.Prepare(cache), ec);
}

// ---------------------------------------------------------------------------

std::vector<VertexModel> QuadStrip(const float origin[3], const float a[3], const float b[3],
                                   float uvScale) {
  // The cross product a x b: a = (0, 0, 2) and b = (3, 0, 0) give (0, 6, 0), which is scaled to
  // (0, 1, 0).
  float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // Parallel or zero edges leave the normal at zero; dividing by that length would turn it into
  // NaN.
  if (length > 0.0f) {
    for (float& c : n) c /= length;
  }
  const float share[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};  // (share of a, share of b)
  std::vector<VertexModel> strip;
  // Taking a before b makes triangle 0 turn the same way as the normal. u grows along b and v
  // along a.
  for (const auto& s : share) {
    strip.push_back(MakeVertex(origin[0] + a[0] * s[0] + b[0] * s[1],
                               origin[1] + a[1] * s[0] + b[1] * s[1],
                               origin[2] + a[2] * s[0] + b[2] * s[1], n[0], n[1], n[2],
                               s[1] * uvScale, s[0] * uvScale));
  }
  return strip;
}

std::vector<std::vector<VertexModel>> BoxStrips(const float min[3], const float max[3],
                                                float uvScale) {
  const float x[3] = {max[0] - min[0], 0, 0};
  const float y[3] = {0, max[1] - min[1], 0};
  const float z[3] = {0, 0, max[2] - min[2]};
  const float top[3] = {min[0], max[1], min[2]};
  const float right[3] = {max[0], min[1], min[2]};
  const float back[3] = {min[0], min[1], max[2]};
  // Each face names its edges in the order whose cross product points outward: z x x is +y for the
  // top, x x z is -y for the bottom. The pairs run top and bottom, +x and -x, +z and -z. min must
  // lie below max on each axis, as a negative extent reverses faces.
  return {QuadStrip(top, z, x, uvScale),   QuadStrip(min, x, z, uvScale),
          QuadStrip(right, y, z, uvScale), QuadStrip(min, z, y, uvScale),
          QuadStrip(back, x, y, uvScale),  QuadStrip(min, y, x, uvScale)};
}

std::vector<std::vector<VertexModel>> EllipsoidStrips(const float centre[3], const float radii[3],
                                                      int slices, int stacks) {
  // One strip per band: lower ring first, then the upper, walking round
  // toward +z from +x, which makes every triangle face outward.
  auto at = [&](int stack, int slice) {
    // phi runs from the +y pole at stack 0 down to the -y pole; theta goes once round the y axis.
    // slices must be above 0 for the divisions.
    const float phi = kPi * static_cast<float>(stack) / static_cast<float>(stacks);
    const float theta = 2.0f * kPi * static_cast<float>(slice) / static_cast<float>(slices);
    const float ux = std::sin(phi) * std::cos(theta);
    const float uy = std::cos(phi);
    const float uz = std::sin(phi) * std::sin(theta);
    // A stretched sphere's normal divides by the radii where the position multiplies. With radii
    // (2, 1, 1), direction (0.6, 0.8, 0) gives (0.3, 0.8, 0) before scaling to unit length. No
    // radius may be 0.
    float n[3] = {ux / radii[0], uy / radii[1], uz / radii[2]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (float& c : n) c /= length;
    return MakeVertex(centre[0] + ux * radii[0], centre[1] + uy * radii[1],
                      centre[2] + uz * radii[2], n[0], n[1], n[2],
                      static_cast<float>(slice) / static_cast<float>(slices),
                      static_cast<float>(stack) / static_cast<float>(stacks));
  };
  std::vector<std::vector<VertexModel>> strips;
  for (int stack = 0; stack < stacks; ++stack) {
    std::vector<VertexModel> strip;
    // The extra column returns to the starting angle with u = 1 instead of 0, so the texture does
    // not run backwards over the last quad. Eight slices give 18 vertices and 16 triangles per
    // band.
    for (int slice = 0; slice <= slices; ++slice) {
      strip.push_back(at(stack + 1, slice));
      strip.push_back(at(stack, slice));
    }
    strips.push_back(std::move(strip));
  }
  return strips;
}

std::vector<std::vector<VertexModel>> CylinderStrips(float cx, float cz, float radius, float y0,
                                                     float y1, int slices) {
  std::vector<std::vector<VertexModel>> strips;
  std::vector<VertexModel> side;
  for (int slice = 0; slice <= slices; ++slice) {
    const float theta = 2.0f * kPi * static_cast<float>(slice) / static_cast<float>(slices);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const float u = static_cast<float>(slice) / static_cast<float>(slices);
    // Bottom before top, as in the ellipsoid bands, so the wall faces outward as long as y0 is
    // below y1.
    side.push_back(MakeVertex(cx + c * radius, y0, cz + s * radius, c, 0, s, u, 1));
    side.push_back(MakeVertex(cx + c * radius, y1, cz + s * radius, c, 0, s, u, 0));
  }
  strips.push_back(std::move(side));
  // Caps: one three-vertex strip per wedge.
  for (int slice = 0; slice < slices; ++slice) {
    const float t0 = 2.0f * kPi * static_cast<float>(slice) / static_cast<float>(slices);
    const float t1 = 2.0f * kPi * static_cast<float>(slice + 1) / static_cast<float>(slices);
    const VertexModel topCentre = MakeVertex(cx, y1, cz, 0, 1, 0, 0.5f, 0.5f);
    const VertexModel top0 =
        MakeVertex(cx + std::cos(t0) * radius, y1, cz + std::sin(t0) * radius, 0, 1, 0, 0, 0);
    const VertexModel top1 =
        MakeVertex(cx + std::cos(t1) * radius, y1, cz + std::sin(t1) * radius, 0, 1, 0, 1, 0);
    // The rim order is the reverse of the bottom cap's: centre, t1, t0 has its cross product
    // toward +y, while centre, t0, t1 points to -y. With the wall, 12 slices make 25 strips.
    strips.push_back({topCentre, top1, top0});
    const VertexModel bottomCentre = MakeVertex(cx, y0, cz, 0, -1, 0, 0.5f, 0.5f);
    const VertexModel bottom0 =
        MakeVertex(cx + std::cos(t0) * radius, y0, cz + std::sin(t0) * radius, 0, -1, 0, 0, 0);
    const VertexModel bottom1 =
        MakeVertex(cx + std::cos(t1) * radius, y0, cz + std::sin(t1) * radius, 0, -1, 0, 1, 0);
    strips.push_back({bottomCentre, bottom0, bottom1});
  }
  return strips;
}

std::vector<std::vector<VertexModel>> DiscStrips(float cx, float cy, float cz, float radius,
                                                 float thickness, int slices) {
  // cy is the middle of the disc: cy = 1 with thickness 0.2 spans y from 0.9 to 1.1.
  std::vector<std::vector<VertexModel>> strips =
      CylinderStrips(cx, cz, radius, cy - thickness * 0.5f, cy + thickness * 0.5f, slices);
  return strips;
}

void ComputeMeshBox(MeshModel& model) {
  float box[6] = {};
  bool any = false;
  for (const MeshGroupModel& group : model.groups) {
    for (const auto& strip : group.strips) {
      for (const VertexModel& v : strip) Grow(box, any, v);
    }
  }
  std::copy(box, box + 6, model.box);
}

std::vector<uint8_t> WriteMesh(const MeshModel& model) {
  std::vector<uint8_t> out;
  PutInt(out, static_cast<int32_t>(model.groups.size()));
  for (const MeshGroupModel& group : model.groups) {
    if (group.hasName) {
      PutString(out, group.name);
    } else {
      PutInt(out, 0);
    }
    for (float c : group.position) PutFloat(out, c);
    PutMaterialRecord(out, group.material, false);
    PutInt(out, static_cast<int32_t>(group.strips.size()));
    for (const auto& strip : group.strips) {
      // After the first two vertices each further one adds a triangle, so the four of a QuadStrip
      // store 2.
      PutInt(out, static_cast<int32_t>(strip.size()) - 2);
      for (const VertexModel& v : strip) PutVertex(out, v);
    }
  }
  for (float c : model.box) PutFloat(out, c);
  return out;
}

bool WriteMeshFile(const DataTree& tree, std::string_view gamePath, const MeshModel& model) {
  // The cache goes first, whether or not the write then succeeds.
  RemoveStaleCache(tree, gamePath);
  std::string path(gamePath);
  path += ".mesh";
  return tree.Write(path, WriteMesh(model));
}

}  // namespace gen
