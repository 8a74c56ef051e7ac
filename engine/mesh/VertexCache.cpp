#include "engine/mesh/VertexCache.h"

#include "engine/app/App.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/ByteReader.h"
#include "engine/mesh/SubsetMesh.h"
#include "engine/report/DebugLog.h"
#include "platform/files/Files.h"
#include "platform/window/MessageBox.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kCacheMagic = 0xBEEF;

bool SameVertex(const LitVertex& a, const LitVertex& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.nx == b.nx && a.ny == b.ny &&
         a.nz == b.nz && a.u == b.u && a.v == b.v;
}

void Put(std::vector<uint8_t>& out, const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

VertexCache::VertexCache(const char* fileName, Graphics* graphics, int32_t capacity)
    : mCapacity(capacity), mGraphics(graphics) {
  if (graphics != nullptr) {
    mCacheEnabled = graphics->mMeshCache;
    if (graphics->GetApp() != nullptr) mVersion = graphics->GetApp()->MeshCacheVersion;
  }
  mFileName.Assign(fileName);
  Open();
}

VertexCache::VertexCache(const char* fileName, bool cacheEnabled, float version,
                         int32_t capacity)
    : mCapacity(capacity), mCacheEnabled(cacheEnabled), mVersion(version) {
  mFileName.Assign(fileName);
  Open();
}

void VertexCache::Open() {
  if (mCapacity < 0) mCapacity = 0;
  mVertices.assign(static_cast<size_t>(mCapacity), LitVertex{});
  mIndices.assign(static_cast<size_t>(mCapacity), 0);
  mFaceGroups.assign(static_cast<size_t>(mCapacity / 3), 0);
  if (mFileName.IsNull() || !mCacheEnabled) return;
  mValid = ReadFile();
}

// The file is taken only when its magic and version match and its counts
// fit the arrays and its own length; anything else welds anew and, with
// caching on, rewrites the file.
bool VertexCache::ReadFile() {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(mFileName.Text(), bytes)) return false;
  return ReadCacheBytes(bytes.data(), bytes.size());
}

bool VertexCache::ReadCacheBytes(const uint8_t* data, size_t size) {
  ByteReader reader(data, size);
  int32_t magic = 0;
  float version = 0.0f;
  if (!reader.ReadInt(magic) || !reader.ReadFloat(version)) return false;
  bool valid = magic == kCacheMagic;
  if (version != mVersion) {
    DebugPrint("Bad Cache Version");
    valid = false;
  }
  if (!valid) return false;
  int32_t vertexCount = 0;
  if (!reader.ReadInt(vertexCount) || vertexCount < 0 || vertexCount > mCapacity - 1 ||
      !reader.CanHold(vertexCount, sizeof(LitVertex))) {
    return false;
  }
  if (!reader.ReadBytes(mVertices.data(), static_cast<size_t>(vertexCount) * sizeof(LitVertex))) {
    return false;
  }
  int32_t indexCount = 0;
  if (!reader.ReadInt(indexCount) || indexCount < 0 || indexCount > mCapacity) return false;
  const int32_t faceCount = indexCount / 3;
  if (!reader.CanHold(static_cast<int64_t>(indexCount) * 2 + static_cast<int64_t>(faceCount) * 4,
                      1)) {
    return false;
  }
  for (int32_t i = 0; i < indexCount; ++i) {
    uint16_t index = 0;
    if (!reader.ReadBytes(&index, 2)) return false;
    if (index >= vertexCount) return false;
    mIndices[static_cast<size_t>(i)] = index;
  }
  if (!reader.ReadBytes(mFaceGroups.data(), static_cast<size_t>(faceCount) * 4)) return false;
  mVertexCount = vertexCount;
  mIndexCount = indexCount;
  return true;
}

VertexCache::~VertexCache() {
  if (!mFileName.IsNull() && !mValid && mCacheEnabled) WriteFile();
}

// Written to a temporary name and renamed, so a failed write never leaves a
// damaged cache; a failure is ignored (the next load welds again). A mesh
// with more vertices than 16-bit indices can address is never cached.
void VertexCache::WriteFile() const {
  if (mOverflow || mVertexCount > 65536) return;
  std::vector<uint8_t> out;
  const int32_t magic = kCacheMagic;
  Put(out, &magic, 4);
  Put(out, &mVersion, 4);
  Put(out, &mVertexCount, 4);
  Put(out, mVertices.data(), static_cast<size_t>(mVertexCount) * sizeof(LitVertex));
  Put(out, &mIndexCount, 4);
  for (int32_t i = 0; i < mIndexCount; ++i) {
    const uint16_t index = static_cast<uint16_t>(mIndices[static_cast<size_t>(i)]);
    Put(out, &index, 2);
  }
  Put(out, mFaceGroups.data(), static_cast<size_t>(mIndexCount / 3) * 4);
  (void)plat::WriteFileAtomic(mFileName.Text(), out.data(), out.size());
}

void VertexCache::AddVertex(const LitVertex& vertex) {
  if (mValid || mOverflow) return;
  if (mIndexCount >= mCapacity) {
    mOverflow = true;
    return;
  }
  int32_t index = -1;
  for (int32_t i = mWeldStart; i < mVertexCount; ++i) {
    if (SameVertex(mVertices[static_cast<size_t>(i)], vertex)) {
      index = i;
      break;
    }
  }
  if (index < 0) {
    index = mVertexCount;
    mVertices[static_cast<size_t>(mVertexCount)] = vertex;
    ++mVertexCount;
    if (mVertexCount >= mCapacity) {
      // The callers size the arrays at four times what they add, so this
      // means a broken caller; it ends the program with a failure code.
      plat::ShowMessageBox("Oops", "Too many vertices");
      std::exit(1);
    }
  }
  mFaceGroups[static_cast<size_t>(mIndexCount / 3)] = mCurrentGroup;
  mIndices[static_cast<size_t>(mIndexCount)] = static_cast<uint32_t>(index);
  ++mIndexCount;
}

std::unique_ptr<SubsetMesh> VertexCache::BuildMesh() {
  const size_t faceCount = static_cast<size_t>(mIndexCount / 3);
  std::vector<LitVertex> vertices(mVertices.begin(), mVertices.begin() + mVertexCount);
  std::vector<uint32_t> indices(mIndices.begin(), mIndices.begin() + faceCount * 3);
  std::vector<int32_t> groups(mFaceGroups.begin(), mFaceGroups.begin() + faceCount);
  auto mesh = std::make_unique<SubsetMesh>(std::move(vertices), indices, groups);
  if (mGraphics != nullptr) {
    mesh->Upload(mGraphics->Device(), mGraphics->mWorldMeshBuild);
  }
  return mesh;
}
