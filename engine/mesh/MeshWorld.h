#pragma once
// MeshWorld: the scene object of the engine. A Mesh extended to a tree of
// nodes with bounding boxes, read from a ".meshworld" file that also holds
// the level's spots, paths, lights, fog and ambient colours. Every level,
// arena and board piece is a MeshWorld; the level machines derive from it
// and override Update (and sometimes Draw). Instances share a loaded world's
// geometry and shared record and own only their transform; they must not
// outlive their source.
//
// Tree shape: a node has either children or groups, never both. Every node
// owns its MeshData (box, materials, groups); in a ".meshworld" tree the
// groups' batches address the shared record's vertex pool (mFirstVertex).
// Every node of a tree points at its root's matrix (mMatrix) and root.

#include "engine/graphics/Vertices.h"
#include "engine/mesh/Mesh.h"
#include "engine/util/BoundingBox.h"
#include "engine/util/PointerList.h"
#include "engine/util/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ByteReader;
class Matrix;
class MeshWorldShared;
class Path;
class Spot;
class Texture;


class MeshWorld : public Mesh {
 public:
  // An empty world with its own new shared record.
  explicit MeshWorld(Graphics* graphics);
  // The same, then Load(name).
  MeshWorld(Graphics* graphics, const char* name);
  // An instance: shares the source's record and node data, owns an
  // identity matrix, and is its own root; children are instanced too.
  explicit MeshWorld(MeshWorld* source);
  ~MeshWorld() override;

  void BuildAfterText() override;
  bool IsVisible() override;
  void CollectMaterials(MaterialList* list) override;

  // Loads "%s.meshworld", else the text export. When neither can be read
  // (or the world file is damaged) the "COULD NOT LOAD" box names the world
  // and, while mExitOnLoadFailure is set, the program ends.
  virtual bool Load(const char* name);
  // Reads one node (and its subtree) into this object; false on damaged
  // data. `depth` guards against trees nested beyond any level's needs.
  virtual bool ReadNode(ByteReader& reader, MeshWorld* root, int depth = 0);
  virtual bool ReadFile(const char* path);
  // Welds the whole tree into one optimised mesh (with the ".cached" file).
  virtual void Finalize();
  virtual void Subdivide(int nx, int ny, int nz, bool optimise);
  virtual void SubdivideBySize(float size, bool optimise);
  // Draws the tree; top is true for the outermost call; mode 2 skips the
  // frustum tests.
  virtual void Draw(bool top, int mode);
  virtual void DrawOverlays();
  virtual void DrawCollected(PointerList* groups);
  // own := matrix x own (nothing without an own matrix).
  virtual void MultiplyTransform(const Matrix& matrix);
  virtual void ResetTransform();
  // The transform made a plain move to `position`: ResetTransform, then
  // MultiplyTransform by the translation.
  void PlaceAt(const Vec3& position);
  virtual bool CutByBoxShared(MeshWorld* source, const class BoundingBox& box, bool keep);

  // Reads a ".meshworld" file's bytes into this (empty) world; false when
  // they are truncated or inconsistent. `path` names the cache file.
  [[nodiscard]] bool ReadBytes(const uint8_t* data, size_t size, const char* path);

  // The ball's blob shadow at P (world space) with whole-number radius r.
  void DrawShadow(const Vec3& position, int radius, Texture* texture, float opacity, bool top);
  void ApplyLights();
  // Every group named exactly `name` (nullptr: unnamed groups), children
  // before the node's own groups.
  void FindGroups(const char* name, PointerList* list);
  // The first path / spot whose name equals `name` ignoring case.
  Path* FindPath(const char* name);
  Vec3 FindSpot(const char* name, bool* found = nullptr);
  // Pointers into the pool for the corners of drawable groups' triangles
  // inside the box (bounds included), once per triangle corner.
  void TrianglesInBox(const class BoundingBox& box, PointerList* list);

  // Typed access to the tree.
  // The level record of this tree (the root's shared record).
  MeshWorldShared* Level() const;
  int ChildCount() const { return mChildren.Count(); }
  MeshWorld* Child(int index) const { return static_cast<MeshWorld*>(mChildren.At(index)); }

  PointerList mChildren;            // owned child nodes (instances own their child instances)
  bool mHasChildren = false;        // children, not groups
  bool mOwnsMatrix = false;         // mMatrix is deleted with this object
  Matrix* mMatrix = nullptr;        // the root's own matrix, or null (bare child)
  MeshWorld* mRoot = nullptr;       // top node of this tree
  MeshWorldShared* mShared = nullptr;  // own record, or the source's for an instance
  bool mIsInstance = false;         // mShared (and mData) are not freed with this object
  PointerList mTranslucentList;     // "T:" groups found by the last top-level Draw
  PointerList mOverlayList;         // "O:" groups found by the last top-level Draw
  bool mExitOnLoadFailure = true;   // Load ends the program when the world is missing

 private:
  // A child instance of `source` below the instance root `root`.
  MeshWorld(MeshWorld* source, MeshWorld* root);
  // What an instance shares with the node it copies: the level, the data,
  // and whether that is optimised, read from text or has children.
  void ShareFrom(const MeshWorld& source);
  void Clear();
  void CutIntoCells(const std::vector<BoundingBox>& cells, bool optimise);
  void DrawDeferredPass(PointerList& groups);
  void FinalizeNode(class VertexCache& cache, int32_t& counter);
  void FillShadow(const Vec3& local, int radius, float opacity);
  void DrawShadowBuffer(Texture* texture);
};
