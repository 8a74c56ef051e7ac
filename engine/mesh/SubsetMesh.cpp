#include "engine/mesh/SubsetMesh.h"

#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <cstring>

SubsetMesh::SubsetMesh(std::vector<LitVertex> vertices, const std::vector<uint32_t>& indices,
                       const std::vector<int32_t>& faceGroups)
    : mVertices(std::move(vertices)) {
  const size_t faceCount = std::min(indices.size() / 3, faceGroups.size());
  int32_t highest = -1;
  for (size_t f = 0; f < faceCount; ++f) highest = std::max(highest, faceGroups[f]);
  const size_t subsetCount = static_cast<size_t>(highest + 1);
  mSubsetStart.assign(subsetCount, 0);
  mSubsetFaces.assign(subsetCount, 0);
  for (size_t f = 0; f < faceCount; ++f) {
    if (faceGroups[f] >= 0) ++mSubsetFaces[static_cast<size_t>(faceGroups[f])];
  }
  uint32_t start = 0;
  for (size_t g = 0; g < subsetCount; ++g) {
    mSubsetStart[g] = start;
    start += mSubsetFaces[g] * 3;
  }
  // A counting sort keeps each subset's faces in the order they were added.
  mIndices.assign(start, 0);
  std::vector<uint32_t> next = mSubsetStart;
  for (size_t f = 0; f < faceCount; ++f) {
    if (faceGroups[f] < 0) continue;
    uint32_t& at = next[static_cast<size_t>(faceGroups[f])];
    for (int c = 0; c < 3; ++c) mIndices[at++] = indices[f * 3 + static_cast<size_t>(c)];
  }
  if (mVertices.size() <= 65536) mShortIndices.assign(mIndices.begin(), mIndices.end());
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

void SubsetMesh::UploadVertices() {
  if (mVertexBuffer == nullptr) return;
  if (void* target = mVertexBuffer->Lock()) {
    std::memcpy(target, mVertices.data(), mVertices.size() * sizeof(LitVertex));
    mVertexBuffer->Unlock();
  }
}

uint32_t SubsetMesh::SubsetFirstIndex(int32_t subset) const {
  if (subset < 0 || subset >= SubsetCount()) return 0;
  return mSubsetStart[static_cast<size_t>(subset)];
}

uint32_t SubsetMesh::SubsetFaceCount(int32_t subset) const {
  if (subset < 0 || subset >= SubsetCount()) return 0;
  return mSubsetFaces[static_cast<size_t>(subset)];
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
    mDevice->DrawIndexedPrimitiveUP(plat::kPrimTriangleList, 0, vertexCount, faces,
                                    mIndices.data() + first, plat::kIndex32, mVertices.data(),
                                    sizeof(LitVertex));
  }
}
