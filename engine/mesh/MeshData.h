#pragma once
// MeshData: the geometry block of a Mesh or of one MeshWorld node: the
// material table, the face groups, the bounding box and sphere, and, for a
// ".mesh" model, the shared vertex array and buffer its strips draw from.
// Owned by one Mesh or world node (shared, not owned, by instances).

#include "engine/graphics/Vertices.h"
#include "engine/util/BoundingBox.h"
#include "engine/util/PointerList.h"
#include "engine/util/String.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ByteReader;
class Graphics;
class Material;
class MeshGroup;
class SubsetMesh;

namespace plat {
class DeviceBuffer;
}

class MeshData {
 public:
  explicit MeshData(Graphics* graphics);
  MeshData(const MeshData&) = delete;
  MeshData& operator=(const MeshData&) = delete;
  virtual ~MeshData();

  // Reads a ".mesh" file and builds the shared buffer. False (the data left
  // empty) when the file cannot be read or is truncated or inconsistent.
  virtual bool ReadFile(const char* path);
  // The same over the file's bytes; `path` names the cache file.
  [[nodiscard]] bool ReadBytes(const uint8_t* data, size_t size, const char* path);

  // Turns every group's triangles into strips (text exports); then builds
  // the shared buffer when every group succeeded.
  void Stripify();
  // Moves every batch's vertices into the shared array and makes the
  // device buffer; nothing when a group is not in strips.
  void BuildSharedBuffer();

  // A new material table of `count` materials (all zero), owned.
  void ResetMaterials(int32_t count);
  // Material `index`, or nullptr when out of range.
  Material* MaterialAt(int32_t index) const;

  int GroupCount() const { return mGroups.Count(); }
  MeshGroup* Group(int index) const { return static_cast<MeshGroup*>(mGroups.At(index)); }
  // Takes ownership and appends.
  void AddGroup(MeshGroup* group) { mGroups.Add(group); }
  // Deletes every group.
  void ClearGroups();
  // Grows the box to hold the point.
  void GrowBox(float x, float y, float z);
  // The vertices of a batch: its own, else the shared array at its start.
  const LitVertex* BatchVertices(const class DrawBatch& batch) const;

  Graphics* mGraphics = nullptr;       // not owned; may be null in tools and tests
  String mCacheFileName;               // model path cut at its first '.' + ".cached"
  String mSourceFileName;              // the model file read (its cache's source)
  int32_t mMaterialCount = 0;          // entries of mMaterials
  Material* mMaterials = nullptr;      // array of mMaterialCount; owned while mOwnsMaterials
  PointerList mGroups;                 // owned MeshGroup records, in file order
  int32_t mTotalStripVertices = 0;     // sum over all batches of triangle count + 2
  std::vector<LitVertex> mSharedVertices;  // the strips' vertices, batch after batch
  std::unique_ptr<plat::DeviceBuffer> mSharedBuffer;  // owned device copy, or null
  std::unique_ptr<SubsetMesh> mOptimisedMesh;         // whole-mesh subsets, or null
  bool mOwnsMaterials = true;          // the table and its textures are released with this
  bool mSharedBufferFlag = false;      // every group is drawn from the shared vertices
  BoundingBox mBox{Vec3(9999999.0f, 9999999.0f, 9999999.0f),
                   Vec3(-9999999.0f, -9999999.0f, -9999999.0f)};
  Vec3 mSphereCentre;                  // bounding sphere, valid once mSphereComputed
  float mSphereRadius = 0.0f;
  bool mSphereComputed = false;
};
