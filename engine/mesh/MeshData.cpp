/*
 * Turns the bytes of a ".mesh" model, or triangles already held by the groups, into strips laid
 * end to end in one shared vertex array, with a device copy when there is a device. ReadBytes
 * parses in file order and Stripify converts loose triangles; both finish in BuildSharedBuffer,
 * which frees each batch's own vertices and leaves it a start index. BatchVertices turns that
 * index back into a pointer, so callers need not know which stage a batch is in.
 */
#include "engine/mesh/MeshData.h"

#include "engine/util/FileReport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/util/ByteReader.h"
#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshTriangle.h"
#include "engine/mesh/Stripifier.h"
#include "engine/mesh/SubsetMesh.h"
#include "platform/files/Files.h"
#include "platform/window/MessageBox.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Group names and texture names longer than this are refused.
constexpr int32_t kNameBytesMax = 4096;
// Bytes of the smallest group of a ".mesh" file: name length, position, a
// record without texture, batch count.
constexpr size_t kMeshGroupBytesMin = 4 + 12 + 76 + 4;
constexpr size_t kBatchBytesMin = 4 + 3 * sizeof(LitVertex);

}  // namespace

MeshData::MeshData(Graphics* graphics) : mGraphics(graphics) {}

MeshData::~MeshData() {
  ClearGroups();
  // A borrowed table is left alone. For an owned one the textures are released first, while the
  // array that holds their pointers still exists.
  if (mOwnsMaterials && mMaterials != nullptr) {
    for (int32_t i = 0; i < mMaterialCount; ++i) {
      if (mMaterials[i].mTexture != nullptr) mMaterials[i].mTexture->Release();
    }
    delete[] mMaterials;
  }
}

// A borrowed table is only let go, an owned one deleted. A count of zero or less leaves a null
// table, for which MaterialAt answers nullptr.
void MeshData::ResetMaterials(int32_t count) {
  if (mOwnsMaterials) delete[] mMaterials;
  mMaterialCount = count > 0 ? count : 0;
  mMaterials = mMaterialCount > 0 ? new Material[static_cast<size_t>(mMaterialCount)] : nullptr;
  mOwnsMaterials = true;
}

Material* MeshData::MaterialAt(int32_t index) const {
  if (index < 0 || index >= mMaterialCount || mMaterials == nullptr) return nullptr;
  return &mMaterials[index];
}

void MeshData::ClearGroups() {
  for (int i = 0; i < mGroups.Count(); ++i) delete Group(i);
  mGroups.Clear();
}

// The box starts inside out, so the first point sets both ends: x = 5 gives 5 to 5, and x = 8 then
// moves only the maximum. An "else" between the two tests would break that first step.
void MeshData::GrowBox(float x, float y, float z) {
  if (x < mBox.mMin.x) mBox.mMin.x = x;
  if (y < mBox.mMin.y) mBox.mMin.y = y;
  if (z < mBox.mMin.z) mBox.mMin.z = z;
  if (x > mBox.mMax.x) mBox.mMax.x = x;
  if (y > mBox.mMax.y) mBox.mMax.y = y;
  if (z > mBox.mMax.z) mBox.mMax.z = z;
}

// A strip of n triangles needs n + 2 vertices: start 10 with 4 triangles uses 10 to 15, so the
// shared array must hold at least 16. A negative start is refused before the cast would turn it
// into a huge index.
const LitVertex* MeshData::BatchVertices(const DrawBatch& batch) const {
  if (batch.Vertices() != nullptr) return batch.Vertices();
  if (batch.mStartVertex < 0 ||
      static_cast<size_t>(batch.mStartVertex) + static_cast<size_t>(batch.mTriangleCount) + 2 >
          mSharedVertices.size()) {
    return nullptr;
  }
  return mSharedVertices.data() + batch.mStartVertex;
}

// ---------------------------------------------------------------------------

bool MeshData::ReadFile(const char* path) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(path, bytes)) {
    LogUnreadableFile("Mesh", path);
    return false;
  }
  return ReadBytes(bytes.data(), bytes.size(), path);
}

bool MeshData::ReadBytes(const uint8_t* data, size_t size, const char* path) {
  std::string cache(path != nullptr ? path : "");
  cache = cache.substr(0, cache.find('.')) + ".cached";
  mCacheFileName.Assign(cache.c_str());
  mSourceFileName.Assign(path);

  ByteReader reader(data, size);
  int32_t groupCount = 0;
  // The count is tested against the 96 bytes of the smallest group before the material table is
  // allocated from it.
  if (!reader.ReadInt(groupCount) || !reader.CanHold(groupCount, kMeshGroupBytesMin)) return false;
  ResetMaterials(groupCount);
  for (int32_t g = 0; g < groupCount; ++g) {
    auto* group = new MeshGroup;
    // The group joins the list before it is read, so an early return leaves it owned. Batches are
    // handled the same way below.
    AddGroup(group);
    group->mInStrips = true;
    group->mMaterialIndex = g;
    String name;
    if (!reader.ReadString(name, kNameBytesMax)) return false;
    group->SetName(name.IsNull() ? nullptr : name.Text(), true);
    if (!reader.ReadFloats(group->mPosition, 3)) return false;
    MaterialRecord record;
    // The material record reads the raw bytes with an offset of its own, so the reader has to be
    // moved past it afterwards.
    size_t offset = reader.Offset();
    if (!record.Read(reader.Data(), reader.Size(), &offset, MaterialFileKind::kMesh)) return false;
    reader.SetOffset(offset);
    record.ToMaterial(&mMaterials[g], MaterialFileKind::kMesh, mGraphics);
    int32_t batchCount = 0;
    if (!reader.ReadInt(batchCount) || !reader.CanHold(batchCount, kBatchBytesMin)) return false;
    for (int32_t b = 0; b < batchCount; ++b) {
      int32_t triangles = 0;
      // The addition is done in 64 bits because the largest 32-bit count plus 2 would overflow.
      if (!reader.ReadInt(triangles) || triangles < 1 ||
          !reader.CanHold(static_cast<int64_t>(triangles) + 2, sizeof(LitVertex))) {
        return false;
      }
      auto* batch = new DrawBatch;
      group->AddBatch(batch);
      batch->mTriangleCount = triangles;
      batch->mVertices = std::make_unique<LitVertex[]>(static_cast<size_t>(triangles) + 2);
      if (!reader.ReadBytes(batch->mVertices.get(),
                            (static_cast<size_t>(triangles) + 2) * sizeof(LitVertex))) {
        return false;
      }
    }
  }
  float box[6] = {};
  if (!reader.ReadFloats(box, 6)) return false;
  mBox = BoundingBox(Vec3(box[0], box[1], box[2]), Vec3(box[3], box[4], box[5]));
  BuildSharedBuffer();
  return true;
}

// ---------------------------------------------------------------------------

void MeshData::BuildSharedBuffer() {
  // One group still in loose triangles stops the build before anything changes, and the batches
  // keep their own vertices.
  for (int i = 0; i < GroupCount(); ++i) {
    if (!Group(i)->mInStrips) return;
  }
  // Batches of 4 and 7 triangles take 6 + 9 = 15 vertices and start at 0 and 6.
  int64_t total = 0;
  for (int i = 0; i < GroupCount(); ++i) {
    MeshGroup* group = Group(i);
    for (int b = 0; b < group->BatchCount(); ++b) total += group->Batch(b)->mTriangleCount + 2;
  }
  mTotalStripVertices = static_cast<int32_t>(total);
  mSharedVertices.assign(static_cast<size_t>(total), LitVertex{});
  size_t at = 0;
  for (int i = 0; i < GroupCount(); ++i) {
    MeshGroup* group = Group(i);
    for (int b = 0; b < group->BatchCount(); ++b) {
      DrawBatch* batch = group->Batch(b);
      const size_t count = static_cast<size_t>(batch->mTriangleCount) + 2;
      // The array has just been filled with zeros, so a batch must still hold its own vertices
      // here for its run to get real data.
      if (batch->Vertices() != nullptr) {
        std::memcpy(mSharedVertices.data() + at, batch->Vertices(), count * sizeof(LitVertex));
      }
      batch->mStartVertex = static_cast<int32_t>(at);
      batch->FreeVertices();
      at += count;
    }
  }
  // The shared array stays: the optimiser reads it, and a mesh whose device
  // buffer cannot be made draws its strips from it.
  mSharedBufferFlag = true;
  plat::RenderDevice* device = mGraphics != nullptr ? mGraphics->Device() : nullptr;
  if (device == nullptr || total == 0) return;
  const uint32_t bytes = static_cast<uint32_t>(total) * sizeof(LitVertex);
  mSharedBuffer = device->CreateVertexBuffer(bytes, plat::kUsageWriteOnly, plat::kFvfLitVertex);
  // A second try with dynamic usage; when that fails too, the shared array alone serves.
  if (mSharedBuffer == nullptr) {
    mSharedBuffer = device->CreateVertexBuffer(bytes, plat::kUsageDynamic, plat::kFvfLitVertex);
  }
  if (mSharedBuffer == nullptr) return;
  if (void* target = mSharedBuffer->Lock()) {
    std::memcpy(target, mSharedVertices.data(), bytes);
    mSharedBuffer->Unlock();
  }
}

void MeshData::Stripify() {
  for (int i = 0; i < GroupCount(); ++i) {
    MeshGroup* group = Group(i);
    const int32_t faceCount = group->TriangleRecordCount();
    Stripifier stripifier(faceCount);
    for (int t = 0; t < faceCount; ++t) {
      const MeshTriangle* triangle = group->Triangle(t);
      for (const LitVertex& corner : triangle->mCorners) stripifier.AddVertex(corner);
    }
    for (int t = 0; t < faceCount; ++t) stripifier.AddFace(*group->Triangle(t));
    const int32_t strips = stripifier.BuildStrips();
    // On failure the group keeps its triangles, and the strips made so far are deleted here
    // because no group takes them over. Its cleared strip flag also makes BuildSharedBuffer return
    // early for the whole mesh.
    if (strips < 0) {
      char text[96];
      std::snprintf(text, sizeof(text), "Optimize requested, but failed!\n\n%d faces", faceCount);
      plat::ShowMessageBox("Mesh", text);
      group->mInStrips = false;
      for (int s = 0; s < stripifier.mStrips.Count(); ++s) {
        delete static_cast<DrawBatch*>(stripifier.mStrips.At(s));
      }
      continue;
    }
    group->mInStrips = true;
    group->ClearBatches();
    for (int s = 0; s < stripifier.mStrips.Count(); ++s) {
      group->AddBatch(static_cast<DrawBatch*>(stripifier.mStrips.At(s)));
    }
  }
  BuildSharedBuffer();
  // Only groups that became strips lose their triangles; for a failed group they are the only
  // geometry left.
  for (int i = 0; i < GroupCount(); ++i) {
    MeshGroup* group = Group(i);
    if (!group->mInStrips) continue;
    group->ClearTriangles();
    group->mTriangleCount = 0;
  }
}
