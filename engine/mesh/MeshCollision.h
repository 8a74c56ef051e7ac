#pragma once
// MeshCollision: the collision twin of a MeshWorld. The same node tree with
// bounding boxes, but each leaf group holds loose triangles (MeshTriangle,
// positions and a normal) instead of drawing batches, and only groups that
// take part in collision are kept. Boards build one from their world at load
// time and attach the machines' trees to it (Attach), so one walk of the
// MeshCollider, a Cast or TrianglesInBox covers the level and its moving
// parts. Attached trees are not owned: the level never deletes one, and
// whoever deletes an attached tree detaches it first. A level whose root is
// a leaf keeps its own triangles; the attached trees are walked after them.
//
// A tree built from a world points, at every node, at that world's matrix
// (the collision follows the world's transform) and has that world as its
// root, so a trigger handler finds the touched machine through the root. An
// instance shares the source's geometry and has its own matrix, moved with
// MultiplyTransform / ResetTransform. A tree read from a file is its own root
// with an identity matrix. A collision never deletes a world's matrix.
//
// Groups: "N:" and "E:" names (any case) report contacts; "E:" groups never
// block. Building from a world leaves out every group whose name contains
// "(NOCOLLIDE)" (exact case).

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BoundingBox;
class ByteReader;
class Matrix;
class MeshGroup;
class PointerList;

class MeshCollision : public MeshWorld {
 public:
  // An empty tree for Load, ReadFile or ReadBuffer.
  MeshCollision();
  // The collision tree of a world (and of every node below it).
  explicit MeshCollision(MeshWorld& world);
  // An instance of another collision tree: shares its geometry, owns an
  // identity matrix and is its own root. Must not outlive the source.
  explicit MeshCollision(MeshCollision* source);
  ~MeshCollision() override;

  // Reads "%s.meshcollision" when it exists, else the name's text export
  // (its groups keep their triangles). False, with no message, when neither
  // can be read or the file is damaged.
  bool Load(const char* name) override;
  // Reads a ".meshcollision" file (a host or game path).
  bool ReadFile(const char* path) override;
  // The debug view: Draw of a collision tree is DrawDebug.
  void Draw(bool top, int mode) override;
  // Red for solid groups, green for contact groups, one strip per triangle.
  virtual void DrawDebug(bool top, int mode);
  // Builds this node from the world node (children, or the leaf's groups).
  virtual void Build(MeshWorld& world);

  // Reads a whole ".meshcollision" file's bytes into this tree, replacing
  // what it held. False when they are truncated or promise more than they
  // hold.
  [[nodiscard]] bool ReadBuffer(const uint8_t* data, size_t size);

  // Where a sphere of the radius moving from origin along direction first
  // touches the tree; origin + direction x 99999 when it touches nothing, the
  // origin for a zero direction.
  Vec3 Cast(const Vec3& origin, const Vec3& direction, float radius);
  // Appends pointers to the corners of the whole tree's triangles that lie in
  // the box (bounds included), children first, then the attached trees',
  // each in its own tree's coordinates; LitVertex* items, not owned.
  void TrianglesInBox(const BoundingBox& box, PointerList* list);

  // Joins another tree (a machine's collision) to this one's walks, after
  // this node's own children or groups; each attached tree is tested by its
  // own box and matrix. Not owned; attaching a tree twice, or null, does
  // nothing.
  void Attach(MeshCollision* tree);
  // Leaves the walks again; nothing when the tree is not attached.
  void Detach(MeshCollision* tree);
  int AttachedCount() const { return static_cast<int>(mAttached.size()); }
  MeshCollision* Attached(int index) const { return mAttached[static_cast<size_t>(index)]; }

  // --- the tree as the collider walks it ---
  bool HasCollisionChildren() const { return mHasChildren; }
  int CollisionChildCount() const { return ChildCount(); }
  MeshCollision* CollisionChild(int index) const {
    return static_cast<MeshCollision*>(Child(index));
  }
  // The transform of the node's root (to world space), or null for none.
  const Matrix* CollisionMatrix() const { return mMatrix; }
  void CollisionBox(Vec3& boxMin, Vec3& boxMax) const;
  int CollisionGroupCount() const;
  MeshGroup* CollisionGroup(int index) const;
  static bool IsContactGroup(const MeshGroup& group);
  static bool IsEventGroup(const MeshGroup& group);
  static int TriangleCount(const MeshGroup& group);
  static void TriangleCorners(const MeshGroup& group, int index, Vec3& c0, Vec3& c1, Vec3& c2);
  static std::string GroupName(const MeshGroup& group);

 private:
  void BuildNode(MeshWorld& world, MeshWorld& top);
  bool ReadCollisionNode(ByteReader& reader, int depth);
  void MakeOwnRoot();
  void AppendOwnTrianglesInBox(const BoundingBox& box, PointerList* list);
  void InstanceChildrenOf(MeshCollision& source, MeshCollision& top);

  std::unique_ptr<Matrix> mOwnedMatrix;  // the identity of a read tree or instance root
  std::vector<MeshCollision*> mAttached;  // trees walked after this node's own; not owned
};

// MeshCollision::Cast as a free function.
Vec3 CastRay(MeshCollision& mesh, const Vec3& origin, const Vec3& direction, float radius);
