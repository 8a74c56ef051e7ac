/*
 * Keeps a level as a tree of boxes with face groups in its leaves, reads it from a file, and walks
 * it for drawing, shadows and searches. Vertices, lights, spots, paths and flags for the whole
 * level lie in the root's shared record, which nodes reach through Level(), so a node needs its
 * root set first. After a world file is read, Finalize numbers every group and puts its triangles
 * into one optimised mesh; the drawing methods pick subsets by those numbers. Draw handles opaque
 * groups at once, translucent ones at the end of the walk, and leaves overlays to a later
 * DrawOverlays.
 */
#include "engine/mesh/MeshWorld.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Texture.h"
#include "engine/util/ByteReader.h"
#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshTriangle.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/Path.h"
#include "engine/mesh/Spot.h"
#include "engine/mesh/SubsetMesh.h"
#include "engine/mesh/VertexCache.h"
#include "engine/mesh/StripTriangles.h"
#include "engine/util/BoundingBox.h"
#include "engine/util/FileReport.h"
#include "engine/util/Matrix.h"
#include "engine/util/MatrixMath.h"
#include "engine/util/OwningList.h"
#include "engine/util/SameText.h"
#include "platform/files/Files.h"
#include "platform/render/RenderDevice.h"
#include "platform/window/MessageBox.h"


#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kGroupNameBytesMax = 256;  // a longer group name refuses the file
constexpr int32_t kTextBytesMax = 4096;      // spot and path names
constexpr int kNodeDepthMax = 64;            // deeper trees are refused
constexpr int kLightSlots = 8;
constexpr size_t kShadowVerticesMax = 6144;  // 2048 triangles, shared by every world
constexpr float kShadowReach = 140.0f;       // below the ball's centre
// The shadow has full strength down to 65 units below the ball and fades over the next 75, so it
// is gone at 140, the same distance as kShadowReach.
constexpr float kShadowFullDistance = 65.0f;
constexpr float kShadowFadeDistance = 75.0f;

// One scratch buffer serves all worlds. A top call of DrawShadow empties it, fills it during its
// walk and draws it before returning.
ColoredVertex gShadowBuffer[kShadowVerticesMax];
size_t gShadowCount = 0;

// The seven "at least one corner" tests of a shadow triangle.
bool ShadowTakes(const LitVertex* c[3], const Vec3& l, float r, bool testReach) {
  // Different corners may pass different tests, so a large triangle with no corner near the ball
  // is still taken. With l.x = 0 and r = 10, corners at x = -50 and x = 50 pass both x tests, one
  // each.
  auto any = [&](auto test) { return test(*c[0]) || test(*c[1]) || test(*c[2]); };
  return any([](const LitVertex& v) { return v.ny > 0.0f; }) &&
         any([&](const LitVertex& v) { return v.y <= l.y; }) &&
         (!testReach || any([&](const LitVertex& v) { return v.y >= l.y - kShadowReach; })) &&
         any([&](const LitVertex& v) { return v.x >= l.x - r; }) &&
         any([&](const LitVertex& v) { return v.x <= l.x + r; }) &&
         any([&](const LitVertex& v) { return v.z >= l.z - r; }) &&
         any([&](const LitVertex& v) { return v.z <= l.z + r; });
}

}  // namespace

// ---------------------------------------------------------------------------

MeshWorld::MeshWorld(Graphics* graphics) : Mesh(graphics) {
  // A new world is its own root with its own record, so Level() works before anything is loaded.
  mShared = new MeshWorldShared;
  mRoot = this;
}

// Load runs here as MeshWorld::Load even for a derived class that overrides it, since a virtual
// call in a constructor stops at the class being built.
MeshWorld::MeshWorld(Graphics* graphics, const char* name) : MeshWorld(graphics) { Load(name); }

// Makes an instance that borrows the source's geometry and shared record but owns its matrix. The
// nodes below take this object as their root and use its matrix, so one change moves the whole
// instance. The source must outlive it.
MeshWorld::MeshWorld(MeshWorld* source) : Mesh(source->mGraphics) {
  ShareFrom(*source);
  mMatrix = new Matrix;
  mOwnsMatrix = true;
  mRoot = this;
  for (int i = 0; i < source->ChildCount(); ++i) mChildren.Add(new MeshWorld(source->Child(i), this));
}

// A node below an instance's root. It copies the pointer to the root's matrix without marking it
// as owned, so only the root deletes it.
MeshWorld::MeshWorld(MeshWorld* source, MeshWorld* root) : Mesh(source->mGraphics) {
  ShareFrom(*source);
  mMatrix = root->mMatrix;
  mRoot = root;
  for (int i = 0; i < source->ChildCount(); ++i) mChildren.Add(new MeshWorld(source->Child(i), root));
}

// The instance flag keeps the destructor and Clear from deleting the borrowed record. Because the
// record itself is shared, its hidden flag, lights and attached worlds are the same for the source
// and its instances.
void MeshWorld::ShareFrom(const MeshWorld& source) {
  mShared = source.mShared;
  mIsInstance = true;
  mData = source.mData;
  mHasOptimisedMesh = source.mHasOptimisedMesh;
  mFromText = source.mFromText;
  mHasChildren = source.mHasChildren;
}

MeshWorld::~MeshWorld() {
  for (int i = 0; i < ChildCount(); ++i) delete Child(i);
  mChildren.Clear();
  if (!mIsInstance) delete mShared;
  if (mOwnsMatrix) delete mMatrix;
}

// Brings the node back to an empty world that is its own root. The instance flag is cleared only
// after it has been tested, so an instance drops the borrowed record without deleting it and then
// owns the new one.
void MeshWorld::Clear() {
  for (int i = 0; i < ChildCount(); ++i) delete Child(i);
  mChildren.Clear();
  mHasChildren = false;
  if (!mIsInstance) delete mShared;
  mShared = new MeshWorldShared;
  mIsInstance = false;
  if (mOwnsData) delete mData;
  mData = nullptr;
  mOwnsData = false;
  if (mOwnsMatrix) delete mMatrix;
  mMatrix = nullptr;
  mOwnsMatrix = false;
  mRoot = this;
}

// Every node read from a file has a record of its own, but the level's data is in the root's; the
// node's own serves only when no root is set.
MeshWorldShared* MeshWorld::Level() const {
  return mRoot != nullptr ? mRoot->mShared : mShared;
}

// ---------------------------------------------------------------------------

bool MeshWorld::Load(const char* name) {
  const std::string path = std::string(name) + ".meshworld";
  bool loaded = false;
  // The text export is tried only when no world file exists. A file that exists but cannot be read
  // ends in the failure below.
  if (plat::FileExists(path)) {
    loaded = ReadFile(path.c_str());
    if (loaded) Finalize();
  } else {
    mData = new MeshData(mGraphics);
    mOwnsData = true;
    loaded = LoadAse(name, mData, false);
    if (loaded) {
      mFromText = true;
      BuildAfterText();
    }
  }
  if (loaded) return true;
  // A level the game cannot draw is fatal; a damaged world file is treated
  // like a missing one. The failure ends the program with a failure code.
  Clear();
  plat::ShowMessageBox("COULD NOT LOAD", name);
  if (mExitOnLoadFailure) std::exit(1);
  return false;
}

bool MeshWorld::ReadFile(const char* path) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(path, bytes)) {
    LogUnreadableFile("World", path);
    return false;
  }
  return ReadBytes(bytes.data(), bytes.size(), path);
}

// The order in the file is spots, paths, lights, fog and ambient colours, the vertex pool and then
// the node tree. The pool has to come before the tree, because ReadNode checks each strip against
// the pool's size.
bool MeshWorld::ReadBytes(const uint8_t* data, size_t size, const char* path) {
  Clear();
  // Taken after Clear, which replaces the record; a pointer fetched earlier would be left
  // dangling.
  MeshWorldShared* level = mShared;
  std::string cache(path != nullptr ? path : "");
  cache = cache.substr(0, cache.find('.')) + ".cached";
  level->mCacheFileName.Assign(cache.c_str());
  level->mSourceFileName.Assign(path);
  ByteReader reader(data, size);

  int32_t spotCount = 0;
  // The smallest spot takes 32 bytes: a name length, six floats and the material flag.
  if (!reader.ReadInt(spotCount) || !reader.CanHold(spotCount, 4 + 24 + 4)) return false;
  for (int32_t i = 0; i < spotCount; ++i) {
    auto* spot = new Spot;
    // Put in the list before its fields are read, so an early return does not lose the pointer.
    // Paths, child nodes and groups follow the same pattern.
    level->mSpots.Add(spot);
    float values[6] = {};
    int32_t hasMaterial = 0;
    if (!reader.ReadString(spot->mName, kTextBytesMax) || !reader.ReadFloats(values, 6) ||
        !reader.ReadInt(hasMaterial)) {
      return false;
    }
    spot->mPosition = Vec3(values[0], values[1], values[2]);
    std::copy(values + 3, values + 6, spot->mRotation);
    spot->mHasMaterial = hasMaterial != 0;
    if (spot->mHasMaterial) {
      MaterialRecord record;
      size_t offset = reader.Offset();
      if (!record.Read(data, size, &offset, MaterialFileKind::kWorld)) return false;
      reader.SetOffset(offset);
      spot->mMaterial = std::make_unique<Material>();
      record.ToMaterial(spot->mMaterial.get(), MaterialFileKind::kWorld, mGraphics);
    }
  }

  int32_t pathCount = 0;
  if (!reader.ReadInt(pathCount) || !reader.CanHold(pathCount, 4 + 4)) return false;
  for (int32_t i = 0; i < pathCount; ++i) {
    auto* pathRecord = new Path;
    level->mPaths.Add(pathRecord);
    int32_t keyCount = 0;
    if (!reader.ReadString(pathRecord->mName, kTextBytesMax) || !reader.ReadInt(keyCount) ||
        !reader.CanHold(keyCount, 12)) {
      return false;
    }
    for (int32_t k = 0; k < keyCount; ++k) {
      float key[3] = {};
      if (!reader.ReadFloats(key, 3)) return false;
      // Paths are flat: the height is read to keep the reader in step and then dropped, so a key
      // of (3, 7, 12) becomes (3, 12). Fit runs once the last key is in.
      pathRecord->AddKey(key[0], key[2]);
    }
    pathRecord->Fit();
  }

  int32_t lightCount = 0;
  if (!reader.ReadInt(lightCount) || !reader.CanHold(lightCount, 4)) return false;
  for (int32_t i = 0; i < lightCount; ++i) {
    int32_t type = 0;
    if (!reader.ReadInt(type)) return false;
    // A light of another type consists of its type number alone, so there is nothing to skip. That
    // is also why the count above is tested against only 4 bytes a light.
    if (type != 0) continue;
    float values[9] = {};
    if (!reader.ReadFloats(values, 9)) return false;
    auto* light = new Light(mGraphics);
    level->mLights.Add(light);
    light->SetPosition(values[0], values[1], values[2]);
    light->SetTarget(values[3], values[4], values[5]);
    light->mDiffuse = Color(values[6], values[7], values[8], 1.0f);
    // The file gives only position, target and diffuse colour; these two are the same for every
    // light.
    light->mSpecular = Color(0.75f, 0.75f, 0.75f, 1.0f);
    light->mAmbient = Color(0.0f, 0.0f, 0.0f, 1.0f);
  }

  float colours[6] = {};
  if (!reader.ReadFloats(colours, 6)) return false;
  level->mFogColor = Color(colours[0], colours[1], colours[2], 255.0f);
  level->mAmbientColor = Color(colours[3], colours[4], colours[5], 255.0f);

  int32_t poolCount = 0;
  if (!reader.ReadInt(poolCount) || !reader.CanHold(poolCount, sizeof(LitVertex))) return false;
  level->mPool.assign(static_cast<size_t>(poolCount), LitVertex{});
  if (!reader.ReadBytes(level->mPool.data(), static_cast<size_t>(poolCount) * sizeof(LitVertex))) {
    return false;
  }
  level->mPoolCount = poolCount;

  // Root and matrix must be in place before the tree is read, because every node copies the root's
  // matrix pointer.
  mRoot = this;
  mMatrix = new Matrix;
  mOwnsMatrix = true;
  if (!ReadNode(reader, this)) return false;
  level->mPoolMode = true;
  return true;
}

// Reads a box and a child count, then either the children or the groups, so an inner node has no
// groups of its own. Nodes are read depth first, and the depth limit keeps a damaged file from
// driving the recursion until the stack runs out.
bool MeshWorld::ReadNode(ByteReader& reader, MeshWorld* root, int depth) {
  if (depth > kNodeDepthMax) return false;
  mRoot = root;
  mMatrix = root->mMatrix;
  mShared->mPoolMode = true;
  mData = new MeshData(mGraphics);
  mOwnsData = true;
  mData->mSharedBufferFlag = true;
  float box[6] = {};
  int32_t childCount = 0;
  if (!reader.ReadFloats(box, 6) || !reader.ReadInt(childCount)) return false;
  mData->mBox = BoundingBox(Vec3(box[0], box[1], box[2]), Vec3(box[3], box[4], box[5]));
  // A count of zero or less makes the node a leaf.
  if (childCount > 0) {
    // The smallest child takes 28 bytes: six floats for its box and its own child count.
    if (!reader.CanHold(childCount, 28)) return false;
    mHasChildren = true;
    for (int32_t i = 0; i < childCount; ++i) {
      auto* child = new MeshWorld(mGraphics);
      mChildren.Add(child);
      if (!child->ReadNode(reader, root, depth + 1)) return false;
    }
    return true;
  }
  MeshWorldShared* level = root->mShared;
  int32_t groupCount = 0;
  if (!reader.ReadInt(groupCount) || !reader.CanHold(groupCount, 4 + 76 + 4)) return false;
  mData->ResetMaterials(groupCount);
  for (int32_t g = 0; g < groupCount; ++g) {
    auto* group = new MeshGroup;
    mData->AddGroup(group);
    group->mInStrips = true;
    group->mMaterialIndex = g;
    int32_t nameLength = 0;
    // A length of zero or less means no name. A positive one must be within the limit and within
    // the bytes left, since the name is read straight from the buffer below.
    if (!reader.ReadInt(nameLength) || nameLength > kGroupNameBytesMax ||
        (nameLength > 0 && static_cast<size_t>(nameLength) > reader.Remaining())) {
      return false;
    }
    if (nameLength > 0) {
      const char* bytes = reinterpret_cast<const char*>(reader.Data() + reader.Offset());
      String name;
      // The name ends at the first zero byte, but the reader moves by the full length. A field of
      // 8 bytes with "N:wall" and two zeros gives a name of six characters and still advances by
      // 8.
      name.AssignN(static_cast<int>(strnlen(bytes, static_cast<size_t>(nameLength))), bytes);
      reader.SetOffset(reader.Offset() + static_cast<size_t>(nameLength));
      group->SetName(name.Text(), true);
    } else {
      group->SetName(nullptr, true);
    }
    MaterialRecord record;
    size_t offset = reader.Offset();
    if (!record.Read(reader.Data(), reader.Size(), &offset, MaterialFileKind::kWorld)) return false;
    reader.SetOffset(offset);
    record.ToMaterial(mData->MaterialAt(g), MaterialFileKind::kWorld, mGraphics);
    int32_t batchCount = 0;
    if (!reader.ReadInt(batchCount) || !reader.CanHold(batchCount, 8)) return false;
    for (int32_t b = 0; b < batchCount; ++b) {
      int32_t triangles = 0;
      int32_t first = 0;
      if (!reader.ReadInt(triangles) || !reader.ReadInt(first)) return false;
      // Every strip must lie inside the pool, and the strips together take
      // no more vertices than the pool holds (a written world lays them end
      // to end): strips that overlap would need more room than the vertex
      // cache is given for the pool when the world is finalised.
      const int64_t stripVertices = static_cast<int64_t>(triangles) + 2;
      // With a pool of 10 vertices, a strip starting at 4 may have 4 triangles, because 4 + 6 =
      // 10, but not 5. The sums are in 64 bits, so large values from the file cannot wrap round
      // and pass.
      if (triangles < 1 || first < 0 ||
          static_cast<int64_t>(first) + stripVertices > static_cast<int64_t>(level->mPool.size()) ||
          level->mStripVertices + stripVertices > static_cast<int64_t>(level->mPool.size())) {
        return false;
      }
      level->mStripVertices += stripVertices;
      auto* batch = new DrawBatch;
      batch->mTriangleCount = triangles;
      batch->mFirstVertex = first;
      group->AddBatch(batch);
      level->mTotalTriangles += triangles;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------

void MeshWorld::Finalize() {
  MeshWorldShared* level = Level();
  level->mOptimisedMode = true;
  int32_t counter = 0;
  // A strip of n triangles has n + 2 pool vertices but up to 3n corners, which stays below three
  // times the pool. A pool of 100 vertices in one strip gives 98 triangles and 294 corners, within
  // the 400 passed here.
  VertexCache cache(level->mCacheFileName.Text(), mGraphics, 4 * level->mPoolCount,
                    level->mSourceFileName.Text());
  // The counter goes through the tree by reference, so each group gets its own number across the
  // whole level.
  FinalizeNode(cache, counter);
  level->mOptimisedMesh = cache.BuildMesh();
  mHasOptimisedMesh = true;
}

void MeshWorld::FinalizeNode(VertexCache& cache, int32_t& counter) {
  for (int i = 0; i < ChildCount(); ++i) Child(i)->FinalizeNode(cache, counter);
  if (mData == nullptr) return;
  const std::vector<LitVertex>& pool = Level()->mPool;
  for (int g = 0; g < mData->GroupCount(); ++g) {
    MeshGroup* group = mData->Group(g);
    // The cache's start and current group must be set before the group's first vertex is added.
    // The group number is the one the drawing methods later pass to DrawSubset.
    cache.mWeldStart = cache.mVertexCount;
    group->mAttributeId = counter++;
    cache.mCurrentGroup = group->mAttributeId;
    // Counted afresh from zero, so earlier build steps leave nothing in the total.
    group->mTriangleCount = 0;
    ForEachStripTriangle(*group, &pool, *mData, [&](const LitVertex* const* corners) {
      ++group->mTriangleCount;
      for (int c = 0; c < 3; ++c) cache.AddVertex(*corners[c]);
    });
  }
}

// A world read from a ".meshworld" file is already finalised; only a text
// export has per-group work here, and its groups hold no batches.
void MeshWorld::BuildAfterText() {
  Level()->mOptimisedMode = true;
  if (Level()->mPoolMode) return;
  Mesh::BuildAfterText();
}

bool MeshWorld::IsVisible() { return Mesh::IsVisible(); }

void MeshWorld::CollectMaterials(MaterialList* list) {
  if (list == nullptr) return;
  for (int i = 0; i < ChildCount(); ++i) Child(i)->CollectMaterials(list);
  if (mData == nullptr) return;
  for (int g = 0; g < mData->GroupCount(); ++g) {
    list->Add(mData->MaterialAt(mData->Group(g)->mMaterialIndex));
  }
}

// ---------------------------------------------------------------------------

void MeshWorld::Draw(bool top, int mode) {
  MeshWorldShared* level = Level();
  if (level->mHidden || mGraphics == nullptr) return;
  mGraphics->SetWorldMatrix(mMatrix);
  // Only the top call empties the lists, because the nodes below add their groups to the root's.
  // The overlay list stays filled after the walk for DrawOverlays.
  if (top) {
    mTranslucentList.Clear();
    mOverlayList.Clear();
    if (level->mPoolMode) mGraphics->Begin3D();
  }
  if (mHasChildren) {
    for (int i = 0; i < ChildCount(); ++i) {
      MeshWorld* child = Child(i);
      // Mode 2 draws the whole subtree without visibility tests. Any other mode tests each child
      // and goes on below as mode 1.
      if (mode == 2) {
        child->Draw(false, 2);
      } else if (child->IsVisible()) {
        child->Draw(false, 1);
      }
    }
  } else if (mData != nullptr) {
    if (!level->mPoolMode) {
      DrawGroups(nullptr);
      return;
    }
    for (int g = 0; g < mData->GroupCount(); ++g) {
      MeshGroup* group = mData->Group(g);
      const Material* material = mData->MaterialAt(group->mMaterialIndex);
      // Noted before the groups are sorted out, because the later passes get bare groups from many
      // nodes and cannot tell whose material table an index belongs to.
      group->mDeferredMaterial = material;
      if (group->mEventFlag) continue;
      if (group->mOverlayFlag) {
        mRoot->mOverlayList.Add(group);
        continue;
      }
      if (group->mKeepMaterialFlag) {
        mRoot->mTranslucentList.Add(group);
        continue;
      }
      // Marks the group as drawn in this frame, which DrawCollected checks. The mark is set even
      // when the alpha test below leaves the group out.
      group->mFrameStamp = mGraphics->mFrameCounter;
      mGraphics->ApplyMaterial(material);
      if (mGraphics->mCurrentMaterial.mDiffuse.a != 0.0f && level->mOptimisedMesh != nullptr) {
        level->mOptimisedMesh->DrawSubset(group->mAttributeId);
        ++mGraphics->mDraws;
      }
    }
  }
  // Translucent groups wait until the whole tree's opaque groups are drawn, so they blend over
  // them whatever node they come from.
  if (top && mTranslucentList.Count() > 0) DrawDeferredPass(mTranslucentList);
  // Each attached world is drawn as the top of its own walk, with its own matrix and lists.
  for (int i = 0; i < mShared->mAttached.Count(); ++i) {
    static_cast<MeshWorld*>(mShared->mAttached.At(i))->Draw(true, 1);
  }
}

// The translucent and overlay passes: clip distances pushed out a little so
// the groups win depth ties with what lies under them, no depth writes.
void MeshWorld::DrawDeferredPass(PointerList& groups) {
  MeshWorldShared* level = Level();
  plat::RenderDevice* device = mGraphics->Device();
  mGraphics->ShiftClipPlanesOut();
  mGraphics->SetZWrite(false);
  if (device != nullptr) device->SetRenderState(plat::kRsStencilPass, plat::kStencilKeep);
  for (int i = 0; i < groups.Count(); ++i) {
    auto* group = static_cast<MeshGroup*>(groups.At(i));
    group->mFrameStamp = mGraphics->mFrameCounter;
    mGraphics->ApplyMaterial(group->mDeferredMaterial);
    if (level->mOptimisedMesh != nullptr) level->mOptimisedMesh->DrawSubset(group->mAttributeId);
    ++mGraphics->mDraws;
  }
  // These are fixed values, not the ones found on entry, so the pass expects stencil replace and
  // depth writes to be the normal state around it.
  if (device != nullptr) device->SetRenderState(plat::kRsStencilPass, plat::kStencilReplace);
  mGraphics->SetZWrite(true);
  mGraphics->ShiftClipPlanesIn();
}

// Draws what the last top Draw put aside, so it must come after that call. The world matrix is set
// again because other worlds may have been drawn since. The list is not emptied here, so a second
// call draws the same groups again.
void MeshWorld::DrawOverlays() {
  if (mGraphics == nullptr || Level()->mHidden) return;
  mGraphics->SetWorldMatrix(mMatrix);
  if (mOverlayList.Count() > 0) {
    mGraphics->Begin3D();
    DrawDeferredPass(mOverlayList);
  }
  for (int i = 0; i < mShared->mAttached.Count(); ++i) {
    static_cast<MeshWorld*>(mShared->mAttached.At(i))->DrawOverlays();
  }
}

void MeshWorld::DrawCollected(PointerList* groups) {
  if (mGraphics == nullptr || groups == nullptr) return;
  MeshWorldShared* level = Level();
  mGraphics->Begin3D();
  mGraphics->SetWorldMatrix(mMatrix);
  for (int i = 0; i < groups->Count(); ++i) {
    auto* group = static_cast<MeshGroup*>(groups->At(i));
    // Groups that Draw did not reach in this frame are left out, and their material pointer was
    // noted by Draw as well. The groups must belong to this level, since their numbers select
    // subsets of its mesh.
    if (group->mFrameStamp != mGraphics->mFrameCounter) continue;
    mGraphics->ApplyMaterial(group->mDeferredMaterial);
    if (level->mOptimisedMesh != nullptr) level->mOptimisedMesh->DrawSubset(group->mAttributeId);
  }
}

// ---------------------------------------------------------------------------

void MeshWorld::DrawShadow(const Vec3& position, int radius, Texture* texture, float opacity,
                           bool top) {
  MeshWorldShared* level = Level();
  if (level->mNoShadow || mGraphics == nullptr) return;
  // Attached worlds come first because each of them empties and draws the shared buffer itself;
  // run later, they would wipe out the triangles this walk has gathered.
  for (int i = 0; i < mShared->mAttached.Count(); ++i) {
    static_cast<MeshWorld*>(mShared->mAttached.At(i))->DrawShadow(position, radius, texture,
                                                                   opacity, true);
  }
  if (top) gShadowCount = 0;
  mGraphics->SetWorldMatrix(mMatrix);
  if (!IsVisible()) return;
  // The children are given the world position again, not this local one, because each node applies
  // the inverse itself. When the matrix has no inverse, the world position is used unchanged.
  Vec3 local = position;
  if (mMatrix != nullptr) {
    Matrix inverse;
    if (MatrixInverse(inverse, *mMatrix)) Vec3Transform(local, inverse);
  }
  if (mHasChildren) {
    const float r = static_cast<float>(radius);
    for (int i = 0; i < ChildCount(); ++i) {
      MeshWorld* child = Child(i);
      if (child->mData == nullptr) continue;
      const BoundingBox& box = child->mData->mBox;
      // The box is widened by the radius in x and z, but in height the ball must be above its
      // bottom and less than 140 above its top. For a box from y = 0 to 20, a ball at 159 passes
      // and one at 161 does not.
      if (box.mMin.x - r < local.x && local.x < box.mMax.x + r && box.mMin.z - r < local.z &&
          local.z < box.mMax.z + r && box.mMin.y < local.y &&
          local.y < box.mMax.y + kShadowReach && child->IsVisible()) {
        child->DrawShadow(position, radius, texture, opacity, false);
      }
    }
  } else {
    FillShadow(local, radius, opacity);
  }
  if (top && gShadowCount > 0) DrawShadowBuffer(texture);
}

// Appends the triangles under the ball; the shared buffer holds 2048
// triangles and further ones are left out.
void MeshWorld::FillShadow(const Vec3& local, int radius, float opacity) {
  if (mData == nullptr) return;
  const float r = static_cast<float>(radius);
  const float tintAlpha = mGraphics->mTintOn ? mGraphics->mTint.a : 1.0f;
  auto append = [&](const LitVertex* corners[3]) {
    if (gShadowCount + 3 > kShadowVerticesMax) return;
    for (int c = 0; c < 3; ++c) {
      const LitVertex& v = *corners[c];
      ColoredVertex& out = gShadowBuffer[gShadowCount++];
      out.x = v.x;
      out.y = v.y;
      out.z = v.z;
      out.nx = v.nx;
      out.ny = v.ny;
      out.nz = v.nz;
      const float d = std::fabs(local.y - v.y);
      // A corner 102.5 below the ball gives t = (102.5 - 65) / 75 = 0.5. With opacity 0.8 and no
      // tint the alpha is 0.5 x 0.8 x 255 = 102, stored in the top byte over white.
      const float t = std::clamp((d - kShadowFullDistance) / kShadowFadeDistance, 0.0f, 1.0f);
      const float alpha = (1.0f - t) * opacity * 255.0f * tintAlpha;
      out.color = (static_cast<uint32_t>(static_cast<int32_t>(alpha)) & 0xFFu) << 24 | 0x00FFFFFFu;
      // The square of side 2r around the ball maps to 0 to 1, so the radius must not be zero. With
      // the ball at x = 100 and r = 20, a corner at 80 gets 0, one at 100 gets 0.5 and one at 130
      // gets 1.25.
      out.u = (v.x - (local.x - r)) / (2.0f * r);
      out.v = (v.z - (local.z - r)) / (2.0f * r);
    }
  };
  // Strips of a world file find their vertices in the level's pool, others through their own
  // MeshData. The "(NOSHADOW)" tag counts only in the first case.
  const bool pool = mData->mSharedBufferFlag && Level()->mPoolMode;
  for (int g = 0; g < mData->GroupCount(); ++g) {
    MeshGroup* group = mData->Group(g);
    if (group->mEventFlag) continue;
    if (pool && group->mNoShadowFlag) continue;
    if (group->mInStrips) {
      ForEachStripTriangle(*group, pool ? &Level()->mPool : nullptr, *mData,
                           [&](const LitVertex** corners) {
                             if (ShadowTakes(corners, local, r, true)) append(corners);
                           });
    } else {
      for (int t = 0; t < group->TriangleRecordCount(); ++t) {
        const LitVertex* corners[3];
        for (int c = 0; c < 3; ++c) corners[c] = &group->Triangle(t)->mCorners[c];
        // Loose triangles skip the lower height limit. Corners more than 140 below the ball still
        // come out with alpha 0 from the fade.
        if (ShadowTakes(corners, local, r, false)) append(corners);
      }
    }
  }
}

// Draws the filled buffer with the texture's alpha complemented and
// modulated by the vertex alpha, then puts back every state it changed,
// the stage-0 alpha argument included.
void MeshWorld::DrawShadowBuffer(Texture* texture) {
  plat::RenderDevice* device = mGraphics->Device();
  // Both are saved before the calls below change them.
  const int32_t addressing = mGraphics->mAddressing;
  const bool blend = mGraphics->mAlphaBlend;
  // Texture coordinates reach beyond 0 to 1 on large triangles, and wrapping would repeat the
  // shadow across the floor.
  mGraphics->SetTextureClamp();
  mGraphics->Begin3DColored();
  Material shadow;
  shadow.mTexture = texture;
  mGraphics->ApplyMaterial(&shadow);
  if (device != nullptr) {
    // The fade is in the vertex colours, so the device must take diffuse and ambient from the
    // vertices instead of the material.
    device->SetRenderState(plat::kRsColorVertex, 1);
    device->SetRenderState(plat::kRsDiffuseMaterialSource, plat::kMcsColor1);
    device->SetRenderState(plat::kRsAmbientMaterialSource, plat::kMcsColor1);
    device->SetTextureStageState(0, plat::kTssAlphaArg1, plat::kTaTexture | plat::kTaComplement);
    device->SetTextureStageState(0, plat::kTssAlphaArg2, plat::kTaDiffuse);
    device->SetTextureStageState(0, plat::kTssAlphaOp, plat::kTopModulate);
  }
  mGraphics->SetZWrite(false);
  // The buffered vertices are in the level's own coordinates and need its matrix.
  mGraphics->SetWorldMatrix(mMatrix);
  mGraphics->DrawUP(plat::kPrimTriangleList, static_cast<uint32_t>(gShadowCount / 3),
                    gShadowBuffer, sizeof(ColoredVertex));
  mGraphics->SetZWrite(true);
  if (device != nullptr) {
    device->SetRenderState(plat::kRsColorVertex, 0);
    device->SetRenderState(plat::kRsDiffuseMaterialSource, plat::kMcsMaterial);
    device->SetRenderState(plat::kRsAmbientMaterialSource, plat::kMcsMaterial);
    device->SetTextureStageState(0, plat::kTssAlphaArg1,
                                 plat::kTaTexture | plat::kTaAlphaReplicate);
    device->SetTextureStageState(0, plat::kTssAlphaOp, plat::kTopSelectArg1);
  }
  // The blend state as it was before the call, sent whatever the cache says.
  mGraphics->SetAlphaBlend(!blend);
  mGraphics->SetAlphaBlend(blend);
  // Clamp needs no branch, since it is the mode already set.
  if (addressing == kAddressWrap) {
    mGraphics->SetTextureWrap();
  } else if (addressing == kAddressMirror) {
    mGraphics->SetTextureMirror();
  }
}

// ---------------------------------------------------------------------------

void MeshWorld::ApplyLights() {
  if (mGraphics == nullptr) return;
  // Every slot is emptied first, so no light of a previous level stays in use. A light is switched
  // off while it still has its slot number and, below, gets its number before it is switched on.
  for (Light*& slot : mGraphics->mLights) {
    if (slot == nullptr) continue;
    slot->Enable(false);
    slot->mSlot = -1;
    slot = nullptr;
  }
  PointerList& lights = Level()->mLights;
  // Lights beyond the eighth get no slot.
  for (int i = 0; i < lights.Count() && i < kLightSlots; ++i) {
    auto* light = static_cast<Light*>(lights.At(i));
    light->mSlot = i;
    mGraphics->mLights[i] = light;
    light->Enable(true);
  }
}

// Appends matches from the whole subtree, children first, and compares names with exact case. A
// null name finds the groups that have none.
void MeshWorld::FindGroups(const char* name, PointerList* list) {
  if (list == nullptr) return;
  for (int i = 0; i < ChildCount(); ++i) Child(i)->FindGroups(name, list);
  if (mData == nullptr) return;
  for (int g = 0; g < mData->GroupCount(); ++g) {
    MeshGroup* group = mData->Group(g);
    const bool match = name == nullptr ? !group->HasName()
                                       : group->HasName() && std::strcmp(group->mName.Text(), name) == 0;
    if (match) list->Add(group);
  }
}

Path* MeshWorld::FindPath(const char* name) {
  PointerList& paths = Level()->mPaths;
  for (int i = 0; i < paths.Count(); ++i) {
    auto* path = static_cast<Path*>(paths.At(i));
    if (SameText(path->mName.Text(), name)) return path;
  }
  return nullptr;
}

// The origin is returned both for a missing spot and for one that lies there; only the found flag
// tells them apart.
Vec3 MeshWorld::FindSpot(const char* name, bool* found) {
  PointerList& spots = Level()->mSpots;
  for (int i = 0; i < spots.Count(); ++i) {
    auto* spot = static_cast<Spot*>(spots.At(i));
    if (SameText(spot->mName.Text(), name)) {
      if (found != nullptr) *found = true;
      return spot->mPosition;
    }
  }
  if (found != nullptr) *found = false;
  return Vec3(0.0f, 0.0f, 0.0f);
}

// Works on corners, not whole triangles: one that crosses the box with no corner inside adds
// nothing, and a vertex shared by neighbouring triangles can be added several times. Worlds built
// from a text export add nothing.
void MeshWorld::TrianglesInBox(const BoundingBox& box, PointerList* list) {
  if (list == nullptr) return;
  for (int i = 0; i < ChildCount(); ++i) Child(i)->TrianglesInBox(box, list);
  if (mData == nullptr || !Level()->mPoolMode) return;
  std::vector<LitVertex>& pool = Level()->mPool;
  auto inside = [&](const LitVertex& v) {
    return v.x >= box.mMin.x && v.x <= box.mMax.x && v.y >= box.mMin.y && v.y <= box.mMax.y &&
           v.z >= box.mMin.z && v.z <= box.mMax.z;
  };
  for (int g = 0; g < mData->GroupCount(); ++g) {
    MeshGroup* group = mData->Group(g);
    if (group->mEventFlag || group->mNoShadowFlag) continue;
    ForEachStripTriangle(*group, &pool, *mData, [&](const LitVertex* const* corners) {
      for (int c = 0; c < 3; ++c) {
        if (inside(*corners[c])) list->Add(const_cast<LitVertex*>(corners[c]));
      }
    });
  }
}

// ---------------------------------------------------------------------------

void MeshWorld::MultiplyTransform(const Matrix& matrix) {
  // The nodes share the root's matrix object, so this moves the whole tree, whichever node it is
  // called on.
  if (mMatrix != nullptr) mMatrix->PreMultiply(matrix);
}

void MeshWorld::ResetTransform() {
  if (mMatrix != nullptr) mMatrix->Identity();
}

void MeshWorld::PlaceAt(const Vec3& position) {
  // The reset makes the position absolute and drops any earlier rotation: placing at x = 5 twice
  // leaves the world at 5, not 10.
  ResetTransform();
  Matrix place;
  place.Translate(position.x, position.y, position.z);
  MultiplyTransform(place);
}

bool MeshWorld::CutByBoxShared(MeshWorld* source, const BoundingBox& box, bool keep) {
  // The pointer is borrowed, so the cell follows its source's movement and does not delete the
  // matrix.
  mMatrix = source->mMatrix;
  return Mesh::CutByBox(source, box, keep);
}

// Moves this node's loose triangles into child cells; each triangle goes to
// the first cell that overlaps it (cells grown by 1 unit in the test).
void MeshWorld::CutIntoCells(const std::vector<BoundingBox>& cells, bool optimise) {
  mChildren.Clear();
  bool any = false;
  for (const BoundingBox& box : cells) {
    auto* cell = new MeshWorld(mGraphics);
    // A cell for which the cut returns false is dropped. The order of the cells matters, because
    // triangles taken by one are gone for the next.
    if (!cell->CutByBoxShared(this, box, false)) {
      delete cell;
      continue;
    }
    // Until now the cell was its own root; from here Level() leads it to the level's record.
    cell->mRoot = mRoot;
    if (optimise) cell->mData->Stripify();
    mChildren.Add(cell);
    any = true;
  }
  // When no cell is kept, the node stays a leaf.
  mHasChildren = any;
}

void MeshWorld::Subdivide(int nx, int ny, int nz, bool optimise) {
  if (mData == nullptr || nx < 1 || ny < 1 || nz < 1) return;
  const BoundingBox whole = mData->mBox;
  // A box from x = 0 to 100 with nx = 4 gives a size of 25 and cells starting at 0, 25, 50 and 75.
  // The list runs with z fastest and x slowest.
  const Vec3 size((whole.mMax.x - whole.mMin.x) / static_cast<float>(nx),
                  (whole.mMax.y - whole.mMin.y) / static_cast<float>(ny),
                  (whole.mMax.z - whole.mMin.z) / static_cast<float>(nz));
  std::vector<BoundingBox> cells;
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < ny; ++j) {
      for (int k = 0; k < nz; ++k) {
        const Vec3 min(whole.mMin.x + static_cast<float>(i) * size.x,
                       whole.mMin.y + static_cast<float>(j) * size.y,
                       whole.mMin.z + static_cast<float>(k) * size.z);
        cells.emplace_back(min, Vec3(min.x + size.x, min.y + size.y, min.z + size.z));
      }
    }
  }
  CutIntoCells(cells, optimise);
}

// A grid whose lines lie on multiples of the size, reaching on every axis
// from size x (trunc(m / size) - 1) to size x (trunc(M / size) + 2), m and M
// the smallest and largest coordinate of the box; each cell is cut by its
// own box.
void MeshWorld::SubdivideBySize(float size, bool optimise) {
  if (mData == nullptr || size <= 0.0f) return;
  const BoundingBox& box = mData->mBox;
  // One range covers all three axes, so the grid is a cube even for a flat level.
  const float low = std::min({box.mMin.x, box.mMin.y, box.mMin.z});
  const float high = std::max({box.mMax.x, box.mMax.y, box.mMax.z});
  // With size 50 and coordinates from -120 to 130, the first line is 50 x (-2 - 1) = -150 and the
  // count is 2 + 2 + 3 = 7, so the cells reach up to 200.
  const float first = size * (std::trunc(low / size) - 1.0f);
  const int count = static_cast<int>(std::trunc(high / size) + 2.0f - (std::trunc(low / size) - 1.0f));
  // The number of cells is the cube of the count, so the limit also bounds the memory for the
  // list. Beyond it the node is left as it was.
  if (count < 1 || count > 256) return;
  std::vector<BoundingBox> cells;
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      for (int k = 0; k < count; ++k) {
        const Vec3 min(first + static_cast<float>(i) * size, first + static_cast<float>(j) * size,
                       first + static_cast<float>(k) * size);
        cells.emplace_back(min, Vec3(min.x + size, min.y + size, min.z + size));
      }
    }
  }
  CutIntoCells(cells, optimise);
}
