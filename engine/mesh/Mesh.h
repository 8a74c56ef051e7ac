#pragma once
// Mesh: a drawable model loaded from "%s.mesh" or, when that file is
// missing, from the ".ase" text export, drawn group by group. Base of
// MeshWorld. The asset loader, boards and machines create meshes.

#include <cstdint>

class Graphics;
class Matrix;
class MeshData;
class MeshGroup;
class OwningList;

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
  virtual void DrawGroups(OwningList* materials);
  virtual void DrawGroupsAt(const Matrix* matrix, OwningList* materials);
  virtual bool CutByBox(Mesh* source, const class BoundingBox& box, bool keep);
  virtual bool IsVisible();
  virtual void CollectMaterials(OwningList* list);
  virtual bool Update();

  Graphics* mGraphics = nullptr;   // not owned
  MeshData* mData = nullptr;       // owned while mOwnsData; may be shared
  bool mFromText = false;          // loaded from the text export
  bool mOwnsData = false;          // mData is deleted with the mesh
  bool mHasOptimisedMesh = false;  // the whole-mesh subsets draw the groups
};
