#pragma once
// MeshGroup: one named face group of a mesh or a world node, with the index
// of its material in the owning MeshData's table. Its faces are either a
// list of triangles (text exports, cut meshes, collision trees) or a list of
// triangle strips (DrawBatch). The first characters and tags of the name
// steer drawing and collision:
//   "E:" event: never drawn, never solid, contacts reported;
//   "N:" contacts reported (collision trees), drawn and solid;
//   "O:" drawn in a pass after the balls; "T:" drawn in the translucent
//   pass with its own material; the prefixes ignore case;
//   "(NOSHADOW)" anywhere in the name, exact case: no ball shadow.

#include "engine/util/PointerList.h"
#include "engine/util/String.h"

#include <cstdint>
#include <memory>

class DrawBatch;
class Material;
class SubsetMesh;
struct MeshTriangle;

class MeshGroup {
 public:
  MeshGroup();
  MeshGroup(const MeshGroup&) = delete;
  MeshGroup& operator=(const MeshGroup&) = delete;
  virtual ~MeshGroup();

  // Sets the name (nullptr: no name) and the flags read from it. `world` is
  // true for groups of a world file, false for a collision tree, whose
  // contact flag is set by "N:" and "E:".
  void SetName(const char* name, bool world);
  bool HasName() const { return !mName.IsNull(); }
  // Whether the name's first two characters are the prefix, ignoring case.
  bool HasPrefix(const char* prefix) const;

  // Typed access to the owned lists.
  int BatchCount() const { return mBatches.Count(); }
  DrawBatch* Batch(int index) const { return static_cast<DrawBatch*>(mBatches.At(index)); }
  int TriangleRecordCount() const { return mTriangles.Count(); }
  MeshTriangle* Triangle(int index) const {
    return static_cast<MeshTriangle*>(mTriangles.At(index));
  }
  // Takes ownership of the record and appends it.
  void AddBatch(DrawBatch* batch) { mBatches.Add(batch); }
  void AddTriangle(MeshTriangle* triangle) { mTriangles.Add(triangle); }
  // Deletes every triangle record / batch.
  void ClearTriangles();
  void ClearBatches();

  int32_t mMaterialIndex = 0;    // index into the owning MeshData's material table
  PointerList mTriangles;        // owned MeshTriangle records
  PointerList mBatches;          // owned DrawBatch records
  bool mInStrips = false;        // true: drawn from mBatches, false: from mTriangles
  String mName;                  // owned; null when the group has no name
  float mPosition[3] = {};       // as read from the file; not used for drawing
  int32_t mAttributeId = 0;      // the group's subset in the whole-mesh optimised mesh
  int32_t mTriangleCount = 0;    // triangles counted by the build operations
  std::unique_ptr<SubsetMesh> mOptimisedMesh;  // per-group mesh of the text-export build, or null
  bool mWorldFlag = false;       // read from a world file (false: a collision tree)
  bool mContactFlag = false;     // collision group that reports contacts ("N:" or "E:")
  bool mNoShadowFlag = false;    // "(NOSHADOW)" in the name
  bool mKeepMaterialFlag = false;  // "T:": drawn in the translucent pass
  bool mOverlayFlag = false;     // "O:": drawn after the balls
  bool mEventFlag = false;       // "E:": not drawn, not solid
  int32_t mFrameStamp = -1;      // Graphics frame counter of the group's last draw
  const Material* mDeferredMaterial = nullptr;  // material for the translucent or overlay pass; not owned
};
