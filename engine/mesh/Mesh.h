#pragma once
// Mesh: a drawable model loaded from "%s.mesh" or, when that file is
// missing, from the ".ase" text export, drawn group by group. Base of
// MeshWorld. The asset loader, boards and machines create meshes.

#include <cstddef>
#include <cstdint>

class Graphics;
class Matrix;
class MeshData;
class MeshGroup;
class Material;
class MeshWorld;
template <class T>
class OwningList;

using MaterialList = OwningList<Material>;

class Mesh {
 public:
  explicit Mesh(Graphics* graphics);
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  virtual ~Mesh();

  virtual void BuildAfterText();
  virtual void BuildAfterBinary();
  // Loads "%s.mesh" or "%s.ase" into a new MeshData the mesh owns. False,
  // with no message, when neither can be read.
  virtual bool Load(const char* name, bool optimise = true, int ignored = 0);
  virtual void DrawGroup(MeshGroup* group);
  virtual void DrawGroupAt(const Matrix* matrix, MeshGroup* group);
  virtual void DrawGroups(MaterialList* materials);
  virtual void DrawGroupsAt(const Matrix* matrix, MaterialList* materials);
  virtual bool CutByBox(Mesh* source, const class BoundingBox& box, bool keep);
  virtual bool IsVisible();
  virtual void CollectMaterials(MaterialList* list);
  virtual bool Update();

  Graphics* mGraphics = nullptr;   // not owned
  MeshData* mData = nullptr;       // owned while mOwnsData; may be shared
  bool mFromText = false;          // loaded from the text export
  bool mOwnsData = false;          // mData is deleted with the mesh
  bool mHasOptimisedMesh = false;  // the whole-mesh subsets draw the groups

 protected:
  // The group drawn without the shared buffer: colours and power straight
  // to the device, the texture bound through the Graphics caches.
  void DrawGroupDirect(MeshGroup* group);
  // The group's strips from the shared vertices (buffer or array).
  void DrawSharedStrips(MeshGroup* group, bool bindBuffer);
};

// Parses the ".ase" text export "<name>.ase" into the MeshData; false when
// the file cannot be opened. With optimise, the groups are stripified.
bool LoadAse(const char* name, MeshData* data, bool optimise);
// The same over the file's bytes.
void ParseAse(const uint8_t* bytes, size_t size, MeshData* data, bool optimise);
