/*
 * Loads a model, builds welded meshes from its strips and draws it group by group. Load fills a
 * fresh MeshData and then runs one of two build steps: the binary path makes a single mesh with
 * one subset per group, the text path one mesh per group. Drawing first tests the bounding sphere,
 * then goes through the shared vertices or, without the shared buffer flag, through memory.
 * CutByBox fills a mesh from another mesh's loose triangles instead of a file. All paths work on
 * mData, which is deleted here only while mOwnsData is set.
 */
#include "engine/mesh/Mesh.h"

#include "engine/graphics/Frustum.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshTriangle.h"
#include "engine/mesh/SubsetMesh.h"
#include "engine/mesh/VertexCache.h"
#include "engine/mesh/StripTriangles.h"
#include "engine/util/BoundingBox.h"
#include "engine/util/Geometry.h"
#include "engine/util/OwningList.h"
#include "platform/files/Files.h"
#include "platform/render/RenderDevice.h"

#include <cmath>
#include <string>

namespace {

// Draws each of the group's strips from its vertices in memory.
void DrawStripsFromMemory(plat::RenderDevice& device, const MeshData& data, const MeshGroup& group) {
  for (int b = 0; b < group.BatchCount(); ++b) {
    const DrawBatch* batch = group.Batch(b);
    const LitVertex* strip = data.BatchVertices(*batch);
    // A batch with no vertices to be found in memory is passed over, and the rest of the group
    // still draws.
    if (strip == nullptr) continue;
    device.DrawPrimitiveUP(plat::kPrimTriangleStrip, static_cast<uint32_t>(batch->mTriangleCount),
                           strip, sizeof(LitVertex));
  }
}

}  // namespace

Mesh::Mesh(Graphics* graphics) : mGraphics(graphics) {}

Mesh::~Mesh() {
  if (mOwnsData) delete mData;
}

bool Mesh::Load(const char* name, bool optimise, int ignored) {
  (void)ignored;
  // The old data goes before anything is read, so a failed load does not bring the previous model
  // back.
  if (mOwnsData) delete mData;
  mData = new MeshData(mGraphics);
  mOwnsData = true;
  const std::string path = std::string(name) + ".mesh";
  if (plat::FileExists(path)) {
    // A damaged model is refused like a missing one; the ".ase" export is
    // never read once the model file exists.
    if (!mData->ReadFile(path.c_str())) {
      // Drops whatever was read before the failure. The mesh keeps an empty MeshData that it owns,
      // so mData stays valid for later calls.
      delete mData;
      mData = new MeshData(mGraphics);
      return false;
    }
    BuildAfterBinary();
    return true;
  }
  if (!LoadAse(name, mData, optimise)) return false;
  BuildAfterText();
  mFromText = true;
  return true;
}

// ---------------------------------------------------------------------------

void Mesh::BuildAfterBinary() {
  if (mData == nullptr) return;
  // Four times the strip vertices leaves room for unshared corners: a strip of 10 triangles has 12
  // vertices, giving 48, while its triangles have 30 corners.
  VertexCache cache(mData->mCacheFileName.Text(), mGraphics, 4 * mData->mTotalStripVertices,
                    mData->mSourceFileName.Text());
  for (int g = 0; g < mData->GroupCount(); ++g) {
    MeshGroup* group = mData->Group(g);
    group->mAttributeId = g;
    group->mTriangleCount = 0;
    // Both cache fields must move on before this group's corners go in. The group number equals
    // mAttributeId, which DrawGroups later passes to DrawSubset, and the weld start is put after
    // the vertices already held.
    cache.mCurrentGroup = g;
    cache.mWeldStart = cache.mVertexCount;
    ForEachStripTriangle(*group, nullptr, *mData, [&](const LitVertex* const* corners) {
      ++group->mTriangleCount;
      for (int c = 0; c < 3; ++c) cache.AddVertex(*corners[c]);
    });
  }
  mData->mOptimisedMesh = cache.BuildMesh();
  mHasOptimisedMesh = true;
}

// Each group gets a mesh of its own from its strips, which come from the
// shared array or, when a group failed to stripify and no shared array was
// built, from the batches' own vertices; each cache is sized from the
// group's own strips.
void Mesh::BuildAfterText() {
  if (mData == nullptr) return;
  for (int g = 0; g < mData->GroupCount(); ++g) {
    MeshGroup* group = mData->Group(g);
    // A group without batches is skipped, so its triangle count and mesh stay as they were.
    if (group->BatchCount() == 0) continue;
    int32_t stripVertices = 0;
    for (int b = 0; b < group->BatchCount(); ++b) stripVertices += group->Batch(b)->mTriangleCount + 2;
    VertexCache cache(nullptr, mGraphics, 4 * stripVertices);
    group->mTriangleCount = 0;
    ForEachStripTriangle(*group, nullptr, *mData, [&](const LitVertex* const* corners) {
      ++group->mTriangleCount;
      for (int c = 0; c < 3; ++c) cache.AddVertex(*corners[c]);
    });
    group->mOptimisedMesh = cache.BuildMesh();
  }
  // Set although no whole-mesh object was built here; DrawGroups therefore tests the pointer as
  // well as this flag before it draws a subset.
  mHasOptimisedMesh = true;
}

// ---------------------------------------------------------------------------

void Mesh::DrawSharedStrips(MeshGroup* group, bool bindBuffer) {
  plat::RenderDevice* device = mGraphics->Device();
  if (device == nullptr) return;
  if (mData->mSharedBuffer != nullptr) {
    // A caller that passes false must already have bound this buffer to the stream, because the
    // start vertices below index into it.
    if (bindBuffer) device->SetStreamSource(mData->mSharedBuffer.get(), sizeof(LitVertex));
    for (int b = 0; b < group->BatchCount(); ++b) {
      const DrawBatch* batch = group->Batch(b);
      device->DrawPrimitive(plat::kPrimTriangleStrip, static_cast<uint32_t>(batch->mStartVertex),
                            static_cast<uint32_t>(batch->mTriangleCount));
    }
    return;
  }
  DrawStripsFromMemory(*device, *mData, *group);
}

// Sets up material, blending, texture and stencil itself instead of calling ApplyMaterial, so the
// material's reflect and translucent flags play no part on this path. A null material leaves the
// device's previous one in force and draws untextured.
void Mesh::DrawGroupDirect(MeshGroup* group) {
  plat::RenderDevice* device = mGraphics->Device();
  const Material* material = mData->MaterialAt(group->mMaterialIndex);
  if (device == nullptr) return;
  if (material != nullptr) device->SetMaterial(Graphics::ToDeviceMaterial(*material));
  const Texture* texture = material != nullptr ? material->mTexture : nullptr;
  // The cached blend state follows the texture's alpha; SetAlphaBlend counts
  // the change once and only when the state differs.
  if (texture != nullptr) {
    mGraphics->SetAlphaBlend(texture->mHasAlpha);
    mGraphics->SetPointFilter(texture->mPointFilter);
  } else {
    mGraphics->SetAlphaBlend(false);
  }
  mGraphics->SetTexture(texture);
  device->SetRenderState(plat::kRsStencilRef, 0);
  if (group->mInStrips) {
    DrawStripsFromMemory(*device, *mData, *group);
    return;
  }
  // Loose triangles go out one by one, each as a strip of a single triangle made of its three
  // corners.
  for (int t = 0; t < group->TriangleRecordCount(); ++t) {
    device->DrawPrimitiveUP(plat::kPrimTriangleStrip, 1, group->Triangle(t)->mCorners,
                            sizeof(LitVertex));
  }
}

void Mesh::DrawGroup(MeshGroup* group) {
  // The visibility test covers the whole mesh, not this group, so a group outside the view is
  // still drawn when the mesh's sphere is visible.
  if (mData == nullptr || mGraphics == nullptr || group == nullptr || !IsVisible()) return;
  mGraphics->Begin3D();
  if (mData->mSharedBufferFlag) {
    mGraphics->ApplyMaterial(mData->MaterialAt(group->mMaterialIndex));
    DrawSharedStrips(group, true);
    return;
  }
  DrawGroupDirect(group);
}

void Mesh::DrawGroupAt(const Matrix* matrix, MeshGroup* group) {
  if (mGraphics == nullptr) return;
  // Set before the visibility test inside DrawGroup, so the matrix stays changed even when nothing
  // is drawn.
  mGraphics->SetWorldMatrix(matrix);
  DrawGroup(group);
}

// A material list shorter than the groups leaves the later groups their own
// materials. A text export whose groups each have their own mesh (and no
// whole-mesh one) draws its strips from the shared vertices.
void Mesh::DrawGroups(MaterialList* materials) {
  int nextMaterial = 0;
  if (mData == nullptr || mGraphics == nullptr || !IsVisible()) return;
  mGraphics->Begin3D();
  if (!mData->mSharedBufferFlag) {
    // This path looks up each group's own material; a material list passed in has no effect on it.
    for (int g = 0; g < mData->GroupCount(); ++g) DrawGroupDirect(mData->Group(g));
    return;
  }
  for (int g = 0; g < mData->GroupCount(); ++g) {
    MeshGroup* group = mData->Group(g);
    const Material* material = mData->MaterialAt(group->mMaterialIndex);
    if (materials != nullptr && nextMaterial < materials->Count()) {
      material = materials->Get(nextMaterial);
    }
    // Advances once per group, so list entry n belongs to group n.
    ++nextMaterial;
    mGraphics->ApplyMaterial(material);
    if (mHasOptimisedMesh && mData->mOptimisedMesh != nullptr) {
      mData->mOptimisedMesh->DrawSubset(group->mAttributeId);
    } else {
      DrawSharedStrips(group, true);
    }
  }
}

void Mesh::DrawGroupsAt(const Matrix* matrix, MaterialList* materials) {
  if (mGraphics == nullptr) return;
  mGraphics->SetWorldMatrix(matrix);
  DrawGroups(materials);
}

// ---------------------------------------------------------------------------

bool Mesh::CutByBox(Mesh* source, const BoundingBox& box, bool keep) {
  if (mOwnsData) delete mData;
  mData = new MeshData(mGraphics);
  mOwnsData = true;
  if (source == nullptr || source->mData == nullptr) return false;
  MeshData* from = source->mData;
  bool any = false;
  for (int g = 0; g < from->GroupCount(); ++g) {
    MeshGroup* sourceGroup = from->Group(g);
    // Only loose triangle records can be cut; groups held as strips are left out of the result.
    if (sourceGroup->mInStrips) continue;
    MeshGroup* target = nullptr;
    for (int t = 0; t < sourceGroup->TriangleRecordCount();) {
      MeshTriangle* triangle = sourceGroup->Triangle(t);
      if (!TriangleIntersectsBox(triangle->mCorners, box)) {
        ++t;
        continue;
      }
      if (target == nullptr) {
        // Made at the first triangle that touches the box, so source groups without a hit add no
        // empty group.
        target = new MeshGroup;
        target->mMaterialIndex = sourceGroup->mMaterialIndex;
        mData->AddGroup(target);
      }
      target->AddTriangle(new MeshTriangle(*triangle));
      // The box grows by whole triangles, not clipped ones, so it can reach beyond the cutting
      // box.
      for (const LitVertex& corner : triangle->mCorners) mData->GrowBox(corner.x, corner.y, corner.z);
      any = true;
      if (!keep) {
        // Removal moves the next triangle into position t, so t must not advance here or that
        // triangle would be missed. The new mesh already holds its own copy.
        sourceGroup->mTriangles.Remove(triangle);
        delete triangle;
      } else {
        ++t;
      }
    }
  }
  if (!any) return false;
  // The material array is borrowed, which keeps the copied material indices valid. The source's
  // data must outlive this mesh's use of it.
  mData->mMaterials = from->mMaterials;
  mData->mMaterialCount = from->mMaterialCount;
  mData->mOwnsMaterials = false;
  return true;
}

bool Mesh::IsVisible() {
  if (mData == nullptr) return false;
  // The sphere is worked out once and kept; a later change to mBox has no effect on it until
  // mSphereComputed is cleared. A box from (0,0,0) to (2,4,4) gives centre (1,2,2) and radius 3.
  if (!mData->mSphereComputed) {
    const BoundingBox& box = mData->mBox;
    mData->mSphereCentre = Vec3((box.mMin.x + box.mMax.x) * 0.5f, (box.mMin.y + box.mMax.y) * 0.5f,
                                (box.mMin.z + box.mMax.z) * 0.5f);
    mData->mSphereRadius = Vec3Distance(box.mMin, mData->mSphereCentre);
    mData->mSphereComputed = true;
  }
  // Without a frustum to test against, the mesh counts as visible.
  if (mGraphics == nullptr || mGraphics->mFrustum == nullptr) return true;
  const Vec3& c = mData->mSphereCentre;
  return mGraphics->mFrustum->SphereVisible(c.x, c.y, c.z, mData->mSphereRadius);
}

void Mesh::CollectMaterials(MaterialList* list) {
  if (list == nullptr) return;
  list->Clear();
  if (mData == nullptr) return;
  for (int g = 0; g < mData->GroupCount(); ++g) {
    // One entry per group, repeats included, in the same order in which DrawGroups takes materials
    // from a list.
    list->Add(mData->MaterialAt(mData->Group(g)->mMaterialIndex));
  }
}

bool Mesh::Update() { return false; }
