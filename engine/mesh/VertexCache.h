#pragma once
// VertexCache: welds the face corners of a model or a whole world into one
// indexed vertex list with a group number per face, builds the SubsetMesh
// that draws them group by group, and keeps the welded arrays in a ".cached"
// file named after the model (kept in the user's cache folder). A later load
// reuses the file while its magic 0xBEEF and version match and it is not
// older than the model it was welded from: the cache lives outside the data
// tree, so a rebuilt model can no longer take its old cache away with it.
//
// Use: construct; per group set mWeldStart := mVertexCount and
// mCurrentGroup := the group's number, then AddVertex every corner; call
// BuildMesh once; destroy (which writes the file when it must).
//
// ".cached" (little-endian, no padding): int32 magic 0xBEEF, float32
// version, int32 V, V LitVertex, int32 I, I uint16 indices, I / 3 int32
// group numbers. Two vertices are the same when all eight floats compare
// equal; a corner is shared only within its group.

#include "engine/graphics/Vertices.h"
#include "engine/util/String.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class Graphics;
class SubsetMesh;

class VertexCache {
 public:
  // Flags from the Graphics (mesh-cache flag, world-mesh build flag, the
  // device) and the version from its App. fileName may be null;
  // `sourceName`, when given, is the model file the cache was welded from.
  VertexCache(const char* fileName, Graphics* graphics, int32_t capacity,
              const char* sourceName = nullptr);
  // The same with the settings given: for tools and tests without a device.
  VertexCache(const char* fileName, bool cacheEnabled, float version, int32_t capacity);
  VertexCache(const VertexCache&) = delete;
  VertexCache& operator=(const VertexCache&) = delete;
  ~VertexCache();

  // Adds one face corner; three calls make one face. Nothing while valid.
  void AddVertex(const LitVertex& vertex);
  // A new SubsetMesh of the arrays, one subset per group, uploaded to the
  // Graphics' device when there is one.
  std::unique_ptr<SubsetMesh> BuildMesh();
  // Takes the arrays from a ".cached" file's bytes when the magic, the
  // version and every count fit; false (nothing taken) otherwise.
  [[nodiscard]] bool ReadCacheBytes(const uint8_t* data, size_t size);

  bool mValid = false;          // the arrays were read from the file; additions ignored
  int32_t mCapacity = 0;        // entries of the vertex and index arrays
  std::vector<LitVertex> mVertices;   // capacity entries, mVertexCount used
  std::vector<uint32_t> mIndices;     // capacity entries, mIndexCount used
  std::vector<int32_t> mFaceGroups;   // capacity / 3 entries
  int32_t mVertexCount = 0;
  int32_t mIndexCount = 0;
  int32_t mWeldStart = 0;       // first vertex AddVertex compares with
  int32_t mCurrentGroup = 0;    // group number recorded for each face added
  bool mOverflow = false;       // capacity reached: the arrays are incomplete

 private:
  void Open();
  bool ReadFile();
  void WriteFile() const;

  // Index of the welding search: each distinct vertex added since
  // mIndexedFrom, by its values. It finds exactly what the linear search
  // from mWeldStart would find first, in constant time.
  struct VertexKey {
    uint32_t bits[8];
    bool operator==(const VertexKey& other) const;
  };
  struct VertexKeyHash {
    size_t operator()(const VertexKey& key) const;
  };
  std::unordered_map<VertexKey, int32_t, VertexKeyHash> mWeldIndex;
  int32_t mIndexedFrom = 0;     // the weld start mWeldIndex was built for

  String mFileName;             // null: no file is read or written
  String mSourceName;           // the model the cache is of; null: not checked
  Graphics* mGraphics = nullptr;  // not owned; may be null
  bool mCacheEnabled = false;   // the Graphics' mesh-cache flag
  float mVersion = 0.0f;        // the App's MeshCacheVersion
};
