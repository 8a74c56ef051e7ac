#include "engine/mesh/VertexCache.h"

#include "engine/util/FileReport.h"
#include "engine/graphics/Graphics.h"
#include "engine/util/ByteReader.h"
#include "engine/mesh/SubsetMesh.h"
#include "engine/report/DebugLog.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"
#include "platform/window/MessageBox.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kCacheMagic = 0xBEEF;

// The eight values as keys: -0 is taken as +0 (they compare equal); a
// vertex holding a NaN equals nothing, so it is never indexed.
bool MakeKey(const LitVertex& v, uint32_t bits[8]) {
  const float values[8] = {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v};
  for (int i = 0; i < 8; ++i) {
    if (values[i] != values[i]) return false;
    const float value = values[i] == 0.0f ? 0.0f : values[i];
    std::memcpy(&bits[i], &value, 4);
  }
  return true;
}

}  // namespace

VertexCache::VertexCache(const char* fileName, Graphics* graphics, int32_t capacity,
                         const char* sourceName)
    : mCapacity(capacity), mGraphics(graphics) {
  if (sourceName != nullptr && sourceName[0] != '\0') mSourceName.Assign(sourceName);
  if (graphics != nullptr) {
    mCacheEnabled = graphics->mMeshCache;
    if (graphics->Host() != nullptr) mVersion = graphics->Host()->CacheVersion();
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
  int64_t cacheTime = 0;
  int64_t sourceTime = 0;
  if (!mSourceName.IsNull() && plat::ModifiedTime(mFileName.Text(), &cacheTime) &&
      plat::ModifiedTime(mSourceName.Text(), &sourceTime) && cacheTime <= sourceTime) {
    return false;  // the model changed since: welded anew and the cache rewritten
  }
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(mFileName.Text(), bytes)) {
    LogUnreadableFile("Vertex cache", mFileName.Text());
    return false;
  }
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
    uint8_t bytes[2];
    if (!reader.ReadBytes(bytes, 2)) return false;
    const uint16_t index = le::ReadU16(bytes);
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
// damaged cache; a failure is logged (the next load welds again). A mesh
// with more vertices than 16-bit indices can address is never cached.
void VertexCache::WriteFile() const {
  if (mOverflow || mVertexCount > 65536) return;
  // The numbers little-endian; the vertices and face groups as they stand
  // in memory, as the reader takes them back.
  std::vector<uint8_t> out;
  le::Writer writer(out);
  writer.I32(kCacheMagic);
  writer.F32(mVersion);
  writer.I32(mVertexCount);
  writer.Bytes(mVertices.data(), static_cast<size_t>(mVertexCount) * sizeof(LitVertex));
  writer.I32(mIndexCount);
  for (int32_t i = 0; i < mIndexCount; ++i) {
    writer.U16(static_cast<uint16_t>(mIndices[static_cast<size_t>(i)]));
  }
  writer.Bytes(mFaceGroups.data(), static_cast<size_t>(mIndexCount / 3) * 4);
  if (!plat::WriteFileAtomic(mFileName.Text(), out.data(), out.size())) {
    DebugPrint("Vertex cache not saved: %s", plat::LastFileError().c_str());
  }
}

bool VertexCache::VertexKey::operator==(const VertexKey& other) const {
  return std::memcmp(bits, other.bits, sizeof(bits)) == 0;
}

size_t VertexCache::VertexKeyHash::operator()(const VertexKey& key) const {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t b : key.bits) h = (h ^ b) * 1099511628211ull;
  return static_cast<size_t>(h);
}

// Welding: a vertex is shared with the first identical one from the weld
// start on (all eight values equal as floats). The index holds the first
// of each distinct vertex in that range, so the result is that of a linear
// search from the weld start.
void VertexCache::AddVertex(const LitVertex& vertex) {
  if (mValid || mOverflow) return;
  if (mIndexCount >= mCapacity) {
    mOverflow = true;
    return;
  }
  if (mIndexedFrom != mWeldStart) {
    mWeldIndex.clear();
    for (int32_t i = mWeldStart; i < mVertexCount; ++i) {
      VertexKey key;
      if (MakeKey(mVertices[static_cast<size_t>(i)], key.bits)) mWeldIndex.emplace(key, i);
    }
    mIndexedFrom = mWeldStart;
  }
  VertexKey key;
  const bool keyed = MakeKey(vertex, key.bits);
  int32_t index = -1;
  if (keyed) {
    const auto found = mWeldIndex.find(key);
    if (found != mWeldIndex.end()) index = found->second;
  }
  if (index < 0) {
    index = mVertexCount;
    if (keyed) mWeldIndex.emplace(key, index);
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
