#pragma once
// SubsetMesh: the optimised, indexed form of a model or a whole world. The
// welded vertices sit in one vertex buffer and the faces in one 16-bit index
// buffer ordered by subset, so that drawing subset g draws exactly the faces
// that were added with group number g. Within a subset the faces keep the
// order they were added in; nothing else depends on the order. The device
// gets 16-bit indices; a mesh of more than 65,536 vertices, which 16 bits
// cannot address, is drawn with 32-bit indices instead of being corrupted.
//
// The CPU arrays stay with the object: a world built with the world-mesh
// build flag keeps a dynamic vertex buffer that its owner may edit through
// Vertices() and send again with UploadVertices() (the rippling floor).

#include "engine/graphics/Vertices.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {
class DeviceBuffer;
class RenderDevice;
}  // namespace plat

class SubsetMesh {
 public:
  // Builds the subsets from welded arrays: `indices` holds three entries per
  // face, `faceGroups` one group number per face (groups below 0 are
  // dropped).
  SubsetMesh(std::vector<LitVertex> vertices, const std::vector<uint32_t>& indices,
             const std::vector<int32_t>& faceGroups);
  SubsetMesh(const SubsetMesh&) = delete;
  SubsetMesh& operator=(const SubsetMesh&) = delete;
  ~SubsetMesh();

  // Creates the device buffers (dynamic vertex buffer when asked). Without a
  // device, or when the device refuses, drawing uses the CPU arrays.
  void Upload(plat::RenderDevice* device, bool dynamicVertices);
  // Sends the CPU vertex array to the vertex buffer again.
  void UploadVertices();
  // Draws the faces of one subset as an indexed triangle list; binds stream
  // 0 itself. Nothing for an empty or unknown subset.
  void DrawSubset(int32_t subset) const;

  // Subsets that hold faces.
  int SubsetCount() const { return static_cast<int>(mSubsetIds.size()); }
  // First index and face count of a subset in Indices() (0, 0 when unknown).
  uint32_t SubsetFirstIndex(int32_t subset) const;
  uint32_t SubsetFaceCount(int32_t subset) const;
  std::vector<LitVertex>& Vertices() { return mVertices; }
  const std::vector<LitVertex>& Vertices() const { return mVertices; }
  const std::vector<uint32_t>& Indices() const { return mIndices; }
  bool HasDeviceBuffers() const { return mVertexBuffer != nullptr; }

 private:
  // Entry of a group number in the tables, -1 when it has no faces.
  int Entry(int32_t subset) const;

  std::vector<LitVertex> mVertices;        // welded vertices
  std::vector<uint32_t> mIndices;          // three per face, grouped by subset
  // The subsets present, by ascending group number (a sparse table, so a
  // damaged cache's huge group numbers cost nothing).
  std::vector<int32_t> mSubsetIds;         // group numbers with faces, ascending
  std::vector<uint32_t> mSubsetStart;      // per entry: first index in mIndices
  std::vector<uint32_t> mSubsetFaces;      // per entry: face count
  plat::RenderDevice* mDevice = nullptr;   // not owned; null before Upload
  std::unique_ptr<plat::DeviceBuffer> mVertexBuffer;  // owned, or null
  std::unique_ptr<plat::DeviceBuffer> mIndexBuffer;   // owned, or null
  std::vector<uint16_t> mShortIndices;     // mIndices in 16 bits, when every index fits
};
