/*
 * Sorts faces by group number into one index array and draws a group as a single run of it. The
 * constructor fixes the order and the per-group tables, Upload copies the arrays into device
 * buffers, and DrawSubset looks up a group's run and draws it from those buffers, or straight from
 * the CPU arrays when there are none. Upload has to come before drawing even without buffers,
 * since it also stores the device.
 */
#include "engine/mesh/SubsetMesh.h"

#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <cstring>

SubsetMesh::SubsetMesh(std::vector<LitVertex> vertices, const std::vector<uint32_t>& indices,
                       const std::vector<int32_t>& faceGroups)
    : mVertices(std::move(vertices)) {
  // The shorter array sets the face count, so an incomplete last face is left out. Groups 5, 2, 5,
  // -1 give the ids 2, 5 with face counts 1, 2 and starts 0, 3; face 1 fills indices 0 to 2, faces
  // 0 and 2 fill 3 to 8, and face 3 is dropped.
  const size_t faceCount = std::min(indices.size() / 3, faceGroups.size());
  for (size_t f = 0; f < faceCount; ++f) {
    if (faceGroups[f] >= 0) mSubsetIds.push_back(faceGroups[f]);
  }
  std::sort(mSubsetIds.begin(), mSubsetIds.end());
  mSubsetIds.erase(std::unique(mSubsetIds.begin(), mSubsetIds.end()), mSubsetIds.end());
  mSubsetStart.assign(mSubsetIds.size(), 0);
  mSubsetFaces.assign(mSubsetIds.size(), 0);
  std::vector<int> entryOfFace(faceCount, -1);
  for (size_t f = 0; f < faceCount; ++f) {
    if (faceGroups[f] < 0) continue;
    entryOfFace[f] = Entry(faceGroups[f]);
    ++mSubsetFaces[static_cast<size_t>(entryOfFace[f])];
  }
  uint32_t start = 0;
  for (size_t e = 0; e < mSubsetIds.size(); ++e) {
    mSubsetStart[e] = start;
    start += mSubsetFaces[e] * 3;
  }
  // A counting sort keeps each subset's faces in the order they were added.
  mIndices.assign(start, 0);
  std::vector<uint32_t> next = mSubsetStart;
  for (size_t f = 0; f < faceCount; ++f) {
    if (entryOfFace[f] < 0) continue;
    uint32_t& at = next[static_cast<size_t>(entryOfFace[f])];
    for (int c = 0; c < 3; ++c) mIndices[at++] = indices[f * 3 + static_cast<size_t>(c)];
  }
  // With 65536 vertices the highest index is 65535, the last that 16 bits hold. Above that the
  // array stays empty, which Upload takes as the sign for 32-bit indices.
  if (mVertices.size() <= 65536) mShortIndices.assign(mIndices.begin(), mIndices.end());
}

int SubsetMesh::Entry(int32_t subset) const {
  // The binary search relies on the ids being sorted and free of duplicates.
  const auto it = std::lower_bound(mSubsetIds.begin(), mSubsetIds.end(), subset);
  if (it == mSubsetIds.end() || *it != subset) return -1;
  return static_cast<int>(it - mSubsetIds.begin());
}

SubsetMesh::~SubsetMesh() = default;

void SubsetMesh::Upload(plat::RenderDevice* device, bool dynamicVertices) {
  mDevice = device;
  mVertexBuffer.reset();
  mIndexBuffer.reset();
  if (device == nullptr || mVertices.empty() || mIndices.empty()) return;
  const uint32_t usage = dynamicVertices ? plat::kUsageDynamic : plat::kUsageWriteOnly;
  mVertexBuffer = device->CreateVertexBuffer(
      static_cast<uint32_t>(mVertices.size() * sizeof(LitVertex)), usage, plat::kFvfLitVertex);
  const bool shortIndices = !mShortIndices.empty();
  mIndexBuffer = device->CreateIndexBuffer(
      static_cast<uint32_t>(mIndices.size() * (shortIndices ? 2 : 4)), plat::kUsageWriteOnly,
      shortIndices ? plat::kIndex16 : plat::kIndex32);
  // Both buffers or neither: DrawSubset tests only the vertex buffer before it binds the two.
  if (mVertexBuffer == nullptr || mIndexBuffer == nullptr) {
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    return;
  }
  UploadVertices();
  if (void* target = mIndexBuffer->Lock()) {
    if (shortIndices) {
      std::memcpy(target, mShortIndices.data(), mShortIndices.size() * 2);
    } else {
      std::memcpy(target, mIndices.data(), mIndices.size() * 4);
    }
    mIndexBuffer->Unlock();
  }
}

// The buffer keeps the size it got in Upload, so vertices may change in place but their number may
// not grow.
void SubsetMesh::UploadVertices() {
  if (mVertexBuffer == nullptr) return;
  if (void* target = mVertexBuffer->Lock()) {
    std::memcpy(target, mVertices.data(), mVertices.size() * sizeof(LitVertex));
    mVertexBuffer->Unlock();
  }
}

uint32_t SubsetMesh::SubsetFirstIndex(int32_t subset) const {
  const int entry = Entry(subset);
  return entry < 0 ? 0 : mSubsetStart[static_cast<size_t>(entry)];
}

uint32_t SubsetMesh::SubsetFaceCount(int32_t subset) const {
  const int entry = Entry(subset);
  return entry < 0 ? 0 : mSubsetFaces[static_cast<size_t>(entry)];
}

void SubsetMesh::DrawSubset(int32_t subset) const {
  const uint32_t faces = SubsetFaceCount(subset);
  if (faces == 0 || mDevice == nullptr) return;
  const uint32_t first = SubsetFirstIndex(subset);
  const uint32_t vertexCount = static_cast<uint32_t>(mVertices.size());
  if (mVertexBuffer != nullptr) {
    mDevice->SetStreamSource(mVertexBuffer.get(), sizeof(LitVertex));
    mDevice->SetIndices(mIndexBuffer.get(), 0);
    mDevice->DrawIndexedPrimitive(plat::kPrimTriangleList, 0, vertexCount, first, faces);
  } else {
    // Here the run's start goes into the index pointer instead of a first-index argument. The
    // indices still count from the start of mVertices, so the whole vertex array is passed.
    mDevice->DrawIndexedPrimitiveUP(plat::kPrimTriangleList, 0, vertexCount, faces,
                                    mIndices.data() + first, plat::kIndex32, mVertices.data(),
                                    sizeof(LitVertex));
  }
}
