/*
 * Renders an AseModel as the text of an ASE export in one growing string, then hands that string
 * to the data tree. The materials come first, then one block for each object with its vertices,
 * faces, texture vertices and normals. Every index is written as it stands in the model, so the
 * caller must keep the face indices and material references within their lists.
 */
#include "tools/gen/AseWriter.h"

#include "tools/gen/Generator.h"

#include <cstdio>

namespace gen {
namespace {

// The depth must not be negative: the cast to size_t would turn -1 into an enormous tab count.
void Line(std::string& out, int depth, const std::string& text) {
  out.append(static_cast<size_t>(depth), '\t');
  out += text;
  out += "\r\n";
}

// Each value brings its own leading tab, so the result joins straight onto a keyword or an index:
// 0.5 becomes a tab and "0.5000". Finer detail than four decimals is rounded away.
std::string Numbers(const float* values, int count) {
  std::string text;
  char buffer[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(buffer, sizeof(buffer), "\t%.4f", static_cast<double>(values[i]));
    text += buffer;
  }
  return text;
}

std::string Int(int value) { return std::to_string(value); }

}  // namespace

std::string WriteAse(const AseModel& model) {
  std::string out;
  Line(out, 0, "*3DSMAX_ASCIIEXPORT\t200");
  Line(out, 0, "*MATERIAL_LIST {");
  Line(out, 1, "*MATERIAL_COUNT " + Int(static_cast<int>(model.materials.size())));
  for (size_t i = 0; i < model.materials.size(); ++i) {
    const AseMaterial& m = model.materials[i];
    Line(out, 1, "*MATERIAL " + Int(static_cast<int>(i)) + " {");
    Line(out, 2, "*MATERIAL_AMBIENT" + Numbers(m.ambient, 3));
    Line(out, 2, "*MATERIAL_DIFFUSE" + Numbers(m.diffuse, 3));
    Line(out, 2, "*MATERIAL_SPECULAR" + Numbers(m.specular, 3));
    Line(out, 2, "*MATERIAL_SHINE" + Numbers(&m.shine, 1));
    Line(out, 2, "*MATERIAL_SHINESTRENGTH" + Numbers(&m.shineStrength, 1));
    Line(out, 2, "*MATERIAL_TRANSPARENCY" + Numbers(&m.transparency, 1));
    // Without a bitmap the whole block is left out, rather than written with an empty name.
    if (!m.bitmap.empty()) {
      Line(out, 2, "*MAP_DIFFUSE {");
      Line(out, 3, "*BITMAP \"" + m.bitmap + "\"");
      Line(out, 2, "}");
    }
    // The block has no content; its presence alone carries the flag.
    if (m.reflect) {
      Line(out, 2, "*MAP_REFLECT {");
      Line(out, 2, "}");
    }
    Line(out, 1, "}");
  }
  Line(out, 0, "}");
  for (const AseObject& object : model.objects) {
    Line(out, 0, "*GEOMOBJECT {");
    Line(out, 1, "*NODE_NAME \"" + object.name + "\"");
    Line(out, 1, "*NODE_TM {");
    Line(out, 2, "*TM_POS" + Numbers(object.position, 3));
    Line(out, 1, "}");
    Line(out, 1, "*MESH {");
    Line(out, 2, "*MESH_NUMVERTEX " + Int(static_cast<int>(object.vertices.size())));
    Line(out, 2, "*MESH_NUMFACES " + Int(static_cast<int>(object.faces.size())));
    Line(out, 2, "*MESH_VERTEX_LIST {");
    for (size_t i = 0; i < object.vertices.size(); ++i) {
      // Reads three floats through data(), so each inner vector must hold at least three; the
      // texture vertices below need two.
      Line(out, 3, "*MESH_VERTEX " + Int(static_cast<int>(i)) + Numbers(object.vertices[i].data(), 3));
    }
    Line(out, 2, "}");
    Line(out, 2, "*MESH_FACE_LIST {");
    for (size_t i = 0; i < object.faces.size(); ++i) {
      const AseFace& f = object.faces[i];
      Line(out, 3, "*MESH_FACE " + Int(static_cast<int>(i)) + ": A: " + Int(f.a) + " B: " +
                       Int(f.b) + " C: " + Int(f.c) + " AB: 1 BC: 1 CA: 1");
    }
    Line(out, 2, "}");
    // Texture vertices are counted apart from the positions, so the two lists may differ in length
    // and faces index each separately.
    Line(out, 2, "*MESH_NUMTVERTEX " + Int(static_cast<int>(object.tverts.size())));
    Line(out, 2, "*MESH_TVERTLIST {");
    for (size_t i = 0; i < object.tverts.size(); ++i) {
      Line(out, 3, "*MESH_TVERT " + Int(static_cast<int>(i)) + Numbers(object.tverts[i].data(), 2) +
                       "\t0.0000");
    }
    Line(out, 2, "}");
    Line(out, 2, "*MESH_TFACELIST {");
    // Runs over the same faces in the same order as the face list, so entry i here and in the
    // normals belongs to face i there.
    for (size_t i = 0; i < object.faces.size(); ++i) {
      const AseFace& f = object.faces[i];
      Line(out, 3, "*MESH_TFACE " + Int(static_cast<int>(i)) + "\t" + Int(f.ta) + "\t" +
                       Int(f.tb) + "\t" + Int(f.tc));
    }
    Line(out, 2, "}");
    Line(out, 2, "*MESH_NORMALS {");
    for (size_t i = 0; i < object.faces.size(); ++i) {
      const AseFace& f = object.faces[i];
      Line(out, 3, "*MESH_FACENORMAL " + Int(static_cast<int>(i)) + Numbers(f.normal, 3));
      // All three corners repeat the face normal, which gives flat shading: a vertex shared by
      // several faces is listed again under each, with that face's normal.
      for (int corner : {f.a, f.b, f.c}) {
        Line(out, 4, "*MESH_VERTEXNORMAL " + Int(corner) + Numbers(f.normal, 3));
      }
    }
    Line(out, 2, "}");
    Line(out, 1, "}");
    Line(out, 1, "*MATERIAL_REF " + Int(object.materialRef));
    Line(out, 0, "}");
  }
  return out;
}

bool WriteAseFile(const DataTree& tree, std::string_view gamePath, const AseModel& model) {
  std::string path(gamePath);
  path += ".ase";
  return tree.WriteText(path, WriteAse(model));
}

}  // namespace gen
