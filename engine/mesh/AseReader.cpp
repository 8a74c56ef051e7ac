// The ".ase" text-export reader: the subset of keys the game's exports use.
// Axes are turned from the export's z-up frame by exchanging y and z, v is
// flipped to 1 - v, and faces are stored with corners A, C, B, so that a
// face wound counter-clockwise in the export is clockwise (front) here.
// Every index is checked against its array; lines that name a missing
// entry are skipped.
#include "engine/graphics/Graphics.h"
#include "engine/util/FileReport.h"
#include "engine/graphics/Texture.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshTriangle.h"
#include "engine/mesh/TextLineReader.h"
#include "platform/files/Files.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Only the blank separates tokens; a tab stays part of one. Runs of blanks produce no empty
// tokens, so token positions do not depend on the spacing.
void SplitTokens(const char* line, std::vector<std::string>& tokens) {
  tokens.clear();
  std::string current;
  for (const char* p = line; *p != '\0'; ++p) {
    if (*p == ' ') {
      if (!current.empty()) tokens.push_back(current);
      current.clear();
    } else {
      current.push_back(*p);
    }
  }
  if (!current.empty()) tokens.push_back(current);
}

// The leading number of a token ("0:" reads as 0).
int32_t IntAt(const std::vector<std::string>& tokens, size_t index) {
  // A missing token or one without a number reads as 0, so a short line gives zeros instead of
  // failing.
  return index < tokens.size() ? static_cast<int32_t>(std::atol(tokens[index].c_str())) : 0;
}

float FloatAt(const std::vector<std::string>& tokens, size_t index) {
  return index < tokens.size() ? static_cast<float>(std::atof(tokens[index].c_str())) : 0.0f;
}

// A zero vector is left as it is, which avoids a division by zero.
void Normalize(float& x, float& y, float& z) {
  const float length = std::sqrt(x * x + y * y + z * z);
  if (length > 0.0f) {
    x /= length;
    y /= length;
    z /= length;
  }
}

// The state of one export being read.
struct AseState {
  MeshData* data = nullptr;
  int32_t material = -1;         // current material index
  bool acceptAmbient = false;    // the first colour of each kind after "*MATERIAL"
  bool acceptDiffuse = false;
  bool acceptSpecular = false;
  MeshGroup* group = nullptr;    // current group
  // The arrays hold one mesh at a time; each count line replaces its array.
  std::vector<LitVertex> vertices;
  std::vector<float> tverts;     // u, v pairs
  std::vector<MeshTriangle> faces;
  std::vector<int32_t> appended;  // faces appended to the current group, in order
  // The face that the next vertex normals belong to; -1 when there is none.
  int32_t currentFace = -1;
  int32_t normalCounter = 0;
  size_t countLimit = 0;          // no array may be longer than the file

  // Hands the faces appended so far to the group, as they stand now.
  void Flush() {
    // The group gets copies, and gets them late, because texture coordinates and normals arrive on
    // lines after the face itself. This must run before the group changes or the face array is
    // replaced, since `appended` holds only indices.
    if (group != nullptr) {
      for (int32_t index : appended) group->AddTriangle(new MeshTriangle(faces[static_cast<size_t>(index)]));
    }
    appended.clear();
  }
  Material* CurrentMaterial() const { return data->MaterialAt(material); }
  bool FaceOk(int32_t i) const { return i >= 0 && static_cast<size_t>(i) < faces.size(); }
  bool VertexOk(int32_t i) const { return i >= 0 && static_cast<size_t>(i) < vertices.size(); }
  // The array holds whole pairs, so if i * 2 is inside it, i * 2 + 1 is too.
  bool TvertOk(int32_t i) const { return i >= 0 && static_cast<size_t>(i) * 2 < tverts.size(); }
  size_t Count(int32_t n) const {
    // A negative count becomes 0, and a count of 1000000 in a file of 5000 bytes is cut to 5000,
    // which bounds the allocation.
    return n < 0 ? 0 : std::min(static_cast<size_t>(n), countLimit);
  }
};

void SetColor(Color& color, const std::vector<std::string>& t) {
  color = Color(FloatAt(t, 1), FloatAt(t, 2), FloatAt(t, 3), 1.0f);
}

// Applies one line to the state; `t` must not be empty. Lines build on earlier ones: counts size
// the arrays, faces copy vertices already read, and normals go to the face named last. Unknown
// keys do nothing.
void ApplyLine(AseState& s, const char* line, const std::vector<std::string>& t) {
  const std::string& key = t[0];
  Material* m = s.CurrentMaterial();
  if (key == "*MATERIAL_COUNT") {
    s.data->ResetMaterials(static_cast<int32_t>(s.Count(IntAt(t, 1))));
  } else if (key == "*MATERIAL") {
    s.material = IntAt(t, 1);
    // Each flag lets one colour line through and is then cleared, so later colours of that kind
    // are passed over until the next "*MATERIAL".
    s.acceptAmbient = s.acceptDiffuse = s.acceptSpecular = true;
  } else if (key == "*MATERIAL_AMBIENT") {
    if (m != nullptr && s.acceptAmbient) SetColor(m->mAmbient, t);
    s.acceptAmbient = false;
  } else if (key == "*MATERIAL_DIFFUSE") {
    if (m != nullptr && s.acceptDiffuse) SetColor(m->mDiffuse, t);
    s.acceptDiffuse = false;
  } else if (key == "*MATERIAL_SPECULAR") {
    if (m != nullptr && s.acceptSpecular) SetColor(m->mSpecular, t);
    s.acceptSpecular = false;
  } else if (key == "*MAP_REFLECT") {
    if (m != nullptr) m->mReflect = true;
  } else if (key == "*MATERIAL_SHINESTRENGTH") {
    if (m == nullptr) return;
    // Scales the colour as it stands, so it takes effect only after the specular line: 0.8 with a
    // strength of 0.5 becomes 0.4.
    const float k = FloatAt(t, 1);
    m->mSpecular = Color(m->mSpecular.r * k, m->mSpecular.g * k, m->mSpecular.b * k,
                         m->mSpecular.a * k);
  } else if (key == "*MATERIAL_SHINE") {
    if (m != nullptr) m->mPower = FloatAt(t, 1) * 100.0f;
  } else if (key == "*MATERIAL_TRANSPARENCY") {
    if (m == nullptr) return;
    // A transparency of 0.25 gives alpha 0.75 and marks the material translucent; 0 gives exactly
    // 1, so the comparison below is exact for opaque materials.
    const float alpha = 1.0f - FloatAt(t, 1);
    m->mDiffuse.a = m->mAmbient.a = m->mSpecular.a = m->mEmissive.a = alpha;
    m->mTranslucent = alpha != 1.0f;
  } else if (key == "*BITMAP") {
    // Taken from the raw line because a path may contain blanks, which the tokens have lost.
    // Without a closing quote the path runs to the end of the line.
    const char* open = std::strchr(line, '"');
    if (m == nullptr || open == nullptr) return;
    const char* close = std::strchr(open + 1, '"');
    const std::string path(open + 1, close != nullptr ? close : open + 1 + std::strlen(open + 1));
    if (s.data->mGraphics == nullptr) return;
    Texture* texture = s.data->mGraphics->LoadTexture(path.c_str(), true);
    if (m->mTexture != nullptr) m->mTexture->Release();
    m->mTexture = texture;
  } else if (key == "*GEOMOBJECT") {
    // The pending faces belong to the previous group and must reach it before the pointer moves
    // on.
    s.Flush();
    s.group = new MeshGroup;
    s.data->AddGroup(s.group);
  } else if (key == "*TM_POS") {
    if (s.group == nullptr) return;
    s.group->mPosition[0] = FloatAt(t, 1);
    s.group->mPosition[1] = FloatAt(t, 3);
    s.group->mPosition[2] = FloatAt(t, 2);
  } else if (key == "*MATERIAL_REF") {
    if (s.group != nullptr) s.group->mMaterialIndex = IntAt(t, 1);
  } else if (key == "*MESH_NUMVERTEX") {
    s.vertices.assign(s.Count(IntAt(t, 1)), LitVertex{});
  } else if (key == "*MESH_NUMTVERTEX") {
    s.tverts.assign(s.Count(IntAt(t, 1)) * 2, 0.0f);
  } else if (key == "*MESH_NUMFACES") {
    // Pending indices refer to the old array, so they are used up before it is replaced; the
    // current face is dropped for the same reason.
    s.Flush();
    s.faces.assign(s.Count(IntAt(t, 1)), MeshTriangle{});
    s.currentFace = -1;
  } else if (key == "*MESH_VERTEX") {
    const int32_t i = IntAt(t, 1);
    if (!s.VertexOk(i)) return;
    LitVertex& v = s.vertices[static_cast<size_t>(i)];
    v.x = FloatAt(t, 2);
    v.y = FloatAt(t, 4);
    v.z = FloatAt(t, 3);
    s.data->GrowBox(v.x, v.y, v.z);
  } else if (key == "*MESH_TVERT") {
    const int32_t i = IntAt(t, 1);
    if (!s.TvertOk(i)) return;
    s.tverts[static_cast<size_t>(i) * 2] = FloatAt(t, 2);
    s.tverts[static_cast<size_t>(i) * 2 + 1] = FloatAt(t, 3);
  } else if (key == "*MESH_FACE") {
    const int32_t i = IntAt(t, 1);
    // For "*MESH_FACE 0: A: 0 B: 1 C: 2" the corners are at tokens 3, 5 and 7, and are stored as
    // 0, 2, 1.
    const int32_t corner[3] = {IntAt(t, 3), IntAt(t, 7), IntAt(t, 5)};  // A, C, B
    if (!s.FaceOk(i) || s.group == nullptr) return;
    // All three are checked before anything is written, so a bad line leaves no half-filled face.
    for (int32_t v : corner) {
      if (!s.VertexOk(v)) return;
    }
    MeshTriangle& face = s.faces[static_cast<size_t>(i)];
    // Only the position is copied; the other corner fields are filled by later lines.
    for (int c = 0; c < 3; ++c) {
      const LitVertex& v = s.vertices[static_cast<size_t>(corner[c])];
      face.mCorners[c].x = v.x;
      face.mCorners[c].y = v.y;
      face.mCorners[c].z = v.z;
    }
    s.appended.push_back(i);
  } else if (key == "*MESH_TFACE") {
    // This line has no corner labels, so the indices are adjacent: "*MESH_TFACE 0 5 6 7" is stored
    // as 5, 7, 6, matching the corner order of the face.
    const int32_t i = IntAt(t, 1);
    const int32_t corner[3] = {IntAt(t, 2), IntAt(t, 4), IntAt(t, 3)};  // a, c, b
    if (!s.FaceOk(i)) return;
    for (int32_t v : corner) {
      if (!s.TvertOk(v)) return;
    }
    MeshTriangle& face = s.faces[static_cast<size_t>(i)];
    for (int c = 0; c < 3; ++c) {
      face.mCorners[c].u = s.tverts[static_cast<size_t>(corner[c]) * 2];
      face.mCorners[c].v = 1.0f - s.tverts[static_cast<size_t>(corner[c]) * 2 + 1];
    }
  } else if (key == "*MESH_FACENORMAL") {
    const int32_t i = IntAt(t, 1);
    if (!s.FaceOk(i)) {
      // Otherwise the vertex normals that follow would land on the previous face.
      s.currentFace = -1;
      return;
    }
    float x = FloatAt(t, 2), y = FloatAt(t, 4), z = FloatAt(t, 3);
    Normalize(x, y, z);
    // All corners start with the face normal, which stays wherever no vertex normal follows.
    for (LitVertex& corner : s.faces[static_cast<size_t>(i)].mCorners) {
      corner.nx = x;
      corner.ny = y;
      corner.nz = z;
    }
    s.currentFace = i;
    s.normalCounter = 0;
  } else if (key == "*MESH_VERTEXNORMAL") {
    // Vertex normals are matched by their order after the face normal, not by the vertex number on
    // the line. The second one is for B, which is stored in corner 2.
    static constexpr int kCorner[3] = {0, 2, 1};
    if (!s.FaceOk(s.currentFace) || s.normalCounter > 2) return;
    float x = FloatAt(t, 2), y = FloatAt(t, 4), z = FloatAt(t, 3);
    Normalize(x, y, z);
    LitVertex& corner = s.faces[static_cast<size_t>(s.currentFace)].mCorners[kCorner[s.normalCounter]];
    corner.nx = x;
    corner.ny = y;
    corner.nz = z;
    ++s.normalCounter;
  }
}

}  // namespace

void ParseAse(const uint8_t* bytes, size_t size, MeshData* data, bool optimise) {
  AseState state;
  state.data = data;
  state.countLimit = size;
  TextLineReader reader(bytes, size);
  std::vector<std::string> tokens;
  while (const char* line = reader.ReadLine(true)) {
    SplitTokens(line, tokens);
    if (!tokens.empty()) ApplyLine(state, line, tokens);
  }
  // No further key follows the last mesh, so its faces are handed over here, before the strips are
  // built from the groups.
  state.Flush();
  if (optimise) data->Stripify();
}

bool LoadAse(const char* name, MeshData* data, bool optimise) {
  std::vector<uint8_t> bytes;
  const std::string path = std::string(name) + ".ase";
  // The name comes without its extension. On failure the mesh data has not been touched.
  if (!plat::ReadWholeFile(path, bytes)) {
    LogUnreadableFile("Model export", path);
    return false;
  }
  ParseAse(bytes.data(), bytes.size(), data, optimise);
  return true;
}
