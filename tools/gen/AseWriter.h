#pragma once
// Writer of ".ase" text exports, the fallback the game reads when a model
// has no ".mesh" file. Lines end with CR LF and the file holds no blank
// line (the game's reader stops at the first one). Coordinates are the
// export's own z-up frame: the reader exchanges y and z and flips v. Faces
// are wound counter-clockwise seen from their front in that frame; the
// reader stores them as corners A, C, B and so turns them clockwise.

#include <string>
#include <string_view>
#include <vector>

namespace gen {

class DataTree;

struct AseMaterial {
  float ambient[3] = {0.5f, 0.5f, 0.5f};
  float diffuse[3] = {0.8f, 0.8f, 0.8f};
  float specular[3] = {0.0f, 0.0f, 0.0f};
  float shine = 0.0f;           // power / 100
  float shineStrength = 1.0f;   // scales the specular colour
  float transparency = 0.0f;    // alpha = 1 - transparency
  bool reflect = false;         // writes a reflection map
  std::string bitmap;           // texture file name; empty: none
};

struct AseFace {
  int a = 0, b = 0, c = 0;      // vertex indices, counter-clockwise in the export frame
  int ta = 0, tb = 0, tc = 0;   // texture-vertex indices
  float normal[3] = {0, 0, 1};  // face normal in the export frame
};

struct AseObject {
  std::string name;                       // read and discarded by the game
  float position[3] = {};                 // export frame
  std::vector<std::vector<float>> vertices;  // x y z, export frame
  std::vector<std::vector<float>> tverts;    // u v
  std::vector<AseFace> faces;
  int materialRef = 0;
};

struct AseModel {
  std::vector<AseMaterial> materials;
  std::vector<AseObject> objects;
};

std::string WriteAse(const AseModel& model);
// Writes "<gamePath>.ase".
bool WriteAseFile(const DataTree& tree, std::string_view gamePath, const AseModel& model);

// The generator's sample export "Meshes\TestExport": a textured 40-unit cube
// standing on the ground.
AseModel MakeTestExport();

}  // namespace gen
