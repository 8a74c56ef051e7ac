/*
 * Keeps a tree of plain triangles for collision tests, built from a world, read from a file or
 * shared with another tree. Branch nodes hold only children, and leaf nodes hold groups of loose
 * triangles. Each node points to a matrix and a root: a built tree borrows both from the world,
 * while a loaded or instanced tree has one matrix in its top node that all nodes share. Sweeps go
 * through Cast, corner searches through TrianglesInBox, and the group accessors give out triangles
 * one at a time. A tree must be built, loaded or instanced before it is queried.
 */
#include "engine/mesh/MeshCollision.h"

#include "engine/util/FileReport.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshTriangle.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/StripTriangles.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/report/DebugLog.h"
#include "engine/util/BoundingBox.h"
#include "engine/util/ByteReader.h"
#include "engine/util/Matrix.h"
#include "engine/util/PointerList.h"
#include "platform/files/Files.h"
#include "platform/render/RenderTypes.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kNodeHeaderBytes = 28;      // box and child count
constexpr size_t kGroupMinimumBytes = 8;     // name length and triangle count
constexpr size_t kTriangleBytes = 36;        // three corners of three float32
constexpr int kMaximumDepth = 64;            // deeper trees are taken for damage
constexpr float kCastLength = 99999.0f;      // a cast's direction is scaled to this
constexpr float kCastStep = 0.01f;

// The stored normal: normalize((c0 - c2) x (c0 - c1)) with y negated, in all
// three corners. The colliders compute their own; the debug view lights by it.
void SetCollisionNormal(MeshTriangle& triangle) {
  // Corners (0,0,0), (1,0,0) and (0,0,1) give the cross product (0,1,0), which is stored as
  // (0,-1,0) in all three corners.
  const LitVertex* c = triangle.mCorners;
  const Vec3 a(c[0].x - c[2].x, c[0].y - c[2].y, c[0].z - c[2].z);
  const Vec3 b(c[0].x - c[1].x, c[0].y - c[1].y, c[0].z - c[1].z);
  Vec3 n;
  Vec3Cross(n, a, b);
  Vec3Normalize(n);
  for (LitVertex& corner : triangle.mCorners) {
    corner.nx = n.x;
    corner.ny = -n.y;
    corner.nz = n.z;
  }
}

void DeleteChildren(PointerList& children) {
  // The list holds bare pointers, so the nodes are deleted before it is emptied.
  for (int i = 0; i < children.Count(); ++i) delete static_cast<MeshWorld*>(children.At(i));
  children.Clear();
}

}  // namespace


// ---------------------------------------------------------------------------

MeshCollision::MeshCollision() : MeshWorld(static_cast<Graphics*>(nullptr)) {}

MeshCollision::MeshCollision(MeshWorld& world) : MeshWorld(world.mGraphics) { Build(world); }

// Makes an instance: triangles and shared block are the source's, so the source must outlive it,
// but the matrix is its own and it can be placed separately. Trees attached to the source are not
// carried over.
MeshCollision::MeshCollision(MeshCollision* source) : MeshWorld(source->mGraphics) {
  // Whatever the base constructor made is released before the pointers are replaced. The two flags
  // then mark the new pointers as borrowed.
  if (mOwnsData) delete mData;
  if (!mIsInstance) delete mShared;
  mData = source->mData;
  mOwnsData = false;
  mShared = source->mShared;
  mIsInstance = true;
  mHasChildren = source->mHasChildren;
  mOwnedMatrix = std::make_unique<Matrix>();
  mMatrix = mOwnedMatrix.get();
  mOwnsMatrix = false;
  mRoot = this;
  // Comes last because the children copy the top node's matrix pointer, which must already be set.
  InstanceChildrenOf(*source, *this);
}

MeshCollision::~MeshCollision() {
  // A collision never deletes a world's matrix; its own goes with mOwnedMatrix.
  mMatrix = nullptr;
  mOwnsMatrix = false;
}

void MeshCollision::InstanceChildrenOf(MeshCollision& source, MeshCollision& top) {
  for (int i = 0; i < source.CollisionChildCount(); ++i) {
    MeshCollision* sourceChild = source.CollisionChild(i);
    auto child = std::make_unique<MeshCollision>();
    child->mGraphics = sourceChild->mGraphics;  // the debug view draws every node
    if (child->mOwnsData) delete child->mData;
    if (!child->mIsInstance) delete child->mShared;
    // Copies pointers only, no triangles, so an instance costs one node per source node whatever
    // the size of the mesh.
    child->mData = sourceChild->mData;
    child->mOwnsData = false;
    child->mShared = sourceChild->mShared;
    child->mIsInstance = true;
    child->mHasChildren = sourceChild->mHasChildren;
    // Every node below shares the top's matrix, so changing that one matrix moves the whole
    // instance.
    child->mMatrix = top.mMatrix;
    child->mRoot = &top;
    child->InstanceChildrenOf(*sourceChild, top);
    mChildren.Add(child.release());
  }
}

// ---------------------------------------------------------------------------
// Building from a world

void MeshCollision::Build(MeshWorld& world) { BuildNode(world, world); }

// Every node's root is the top world the tree was built from (the machine
// for a machine's tree), however deep the node lies.
void MeshCollision::BuildNode(MeshWorld& world, MeshWorld& top) {
  DeleteChildren(mChildren);
  if (mOwnsData) delete mData;
  mData = new MeshData(mGraphics);
  mOwnsData = true;
  mData->mSharedBufferFlag = false;
  if (world.mData != nullptr) mData->mBox = world.mData->mBox;
  mRoot = &top;
  // The pointer is borrowed, so the collision follows the world node as its matrix changes. The
  // world must outlive the tree, as mRoot also points into it.
  mMatrix = world.mMatrix;
  mOwnsMatrix = false;

  if (world.mHasChildren) {
    mHasChildren = true;
    for (int i = 0; i < world.ChildCount(); ++i) {
      MeshWorld* worldChild = world.Child(i);
      // Missing children are skipped, so a child's index here can be lower than its index in the
      // world.
      if (worldChild == nullptr) continue;
      auto child = std::make_unique<MeshCollision>();
      // Must be set before the recursive call, which passes mGraphics on to the node's new
      // MeshData and its own children.
      child->mGraphics = mGraphics;
      child->BuildNode(*worldChild, top);
      mChildren.Add(child.release());
    }
    return;
  }
  mHasChildren = false;
  if (world.mData == nullptr) return;

  // Strips address the vertex pool of the world's root.
  const MeshWorld* poolOwner = world.mRoot != nullptr ? world.mRoot : &world;
  const MeshWorldShared* shared = poolOwner->mShared;
  const bool hasPool = shared != nullptr && shared->mPoolMode;

  for (int g = 0; g < world.mData->GroupCount(); ++g) {
    const MeshGroup* source = world.mData->Group(g);
    if (source == nullptr) continue;
    // The mark may stand anywhere in the name, in exactly this spelling: "Fence(NOCOLLIDE)2" is
    // left out. Group indices after it then no longer match the world's.
    if (source->HasName() && std::strstr(source->mName.Text(), "(NOCOLLIDE)") != nullptr) continue;
    auto group = std::make_unique<MeshGroup>();
    group->SetName(source->HasName() ? source->mName.Text() : nullptr, false);
    group->mInStrips = false;
    ForEachStripTriangle(
        *source, hasPool ? &shared->mPool : nullptr, *world.mData,
        [&](const LitVertex* const* corners) {
          auto triangle = std::make_unique<MeshTriangle>();
          for (int c = 0; c < 3; ++c) {
            // Starts from a default vertex so that only the position comes from the world; the
            // normal is filled in below.
            triangle->mCorners[c] = LitVertex();
            triangle->mCorners[c].x = corners[c]->x;
            triangle->mCorners[c].y = corners[c]->y;
            triangle->mCorners[c].z = corners[c]->z;
          }
          SetCollisionNormal(*triangle);
          group->AddTriangle(triangle.release());
        });
    mData->AddGroup(group.release());
  }
}

// ---------------------------------------------------------------------------
// Files

bool MeshCollision::Load(const char* name) {
  const std::string path = std::string(name) + ".meshcollision";
  // Once the binary file exists its result is final; a damaged one is not replaced by the text
  // export.
  if (plat::FileExists(path)) return ReadFile(path.c_str());
  // The text export, read without strips, keeps its faces as loose triangles.
  auto data = std::make_unique<MeshData>(mGraphics);
  // Parsed into separate data first, so a failure leaves the current tree as it was.
  if (!LoadAse(name, data.get(), false)) return false;
  DeleteChildren(mChildren);
  mHasChildren = false;
  if (mOwnsData) delete mData;
  mData = data.release();
  mOwnsData = true;
  mFromText = true;
  MakeOwnRoot();
  return true;
}

bool MeshCollision::ReadFile(const char* path) {
  std::vector<uint8_t> bytes;
  // A file that can't be read leaves the current tree alone, whereas one that fails in ReadBuffer
  // leaves it empty.
  if (!plat::ReadWholeFile(path, bytes)) {
    LogUnreadableFile("Collision mesh", path);
    return false;
  }
  if (!ReadBuffer(bytes.data(), bytes.size())) {
    if (DebugLog* log = DebugLog::Current()) log->Print("MeshCollision: %s is damaged\n", path);
    return false;
  }
  return true;
}

bool MeshCollision::ReadBuffer(const uint8_t* data, size_t size) {
  // The file replaces whatever the tree held: children left from before would
  // still point at the matrix the new tree replaces.
  DeleteChildren(mChildren);
  mHasChildren = false;
  ByteReader reader(data, size);
  if (!ReadCollisionNode(reader, 0)) {
    // Clears away the part that was read before the failure, so no query can run on half a tree.
    DeleteChildren(mChildren);
    if (mData != nullptr) mData->ClearGroups();
    mHasChildren = false;
    return false;
  }
  MakeOwnRoot();
  return true;
}

// Reads one node and, through recursion, everything below it: six floats for the box, a child
// count, then either that many nodes or, for a count below 1, the groups of a leaf. On false the
// node may be partly filled; ReadBuffer cleans up from the top.
bool MeshCollision::ReadCollisionNode(ByteReader& reader, int depth) {
  if (mOwnsData) delete mData;
  mData = new MeshData(mGraphics);
  mOwnsData = true;
  mData->mSharedBufferFlag = false;

  float box[6];
  for (float& v : box) {
    if (!reader.ReadFloat(v)) return false;
  }
  mData->mBox.mMin = Vec3(box[0], box[1], box[2]);
  mData->mBox.mMax = Vec3(box[3], box[4], box[5]);
  int32_t childCount = 0;
  if (!reader.ReadInt(childCount)) return false;

  if (childCount >= 1) {
    // The root is at depth 0, so a node at depth 64 may still be a leaf but may not have children.
    // This also bounds the recursion on the stack.
    if (depth >= kMaximumDepth) return false;
    // Each child needs at least its header, so 280 bytes left allow 10 children at most. A larger
    // count is refused before any node is made.
    if (static_cast<size_t>(childCount) > reader.Remaining() / kNodeHeaderBytes) return false;
    mHasChildren = true;
    for (int32_t i = 0; i < childCount; ++i) {
      auto child = std::make_unique<MeshCollision>();
      child->mGraphics = mGraphics;
      MeshCollision* node = child.get();
      // Added before it is read, so that a child that fails halfway is already in the list and is
      // deleted by the cleanup in ReadBuffer.
      mChildren.Add(child.release());
      if (!node->ReadCollisionNode(reader, depth + 1)) return false;
    }
    return true;
  }

  mHasChildren = false;
  int32_t groupCount = 0;
  if (!reader.ReadInt(groupCount)) return false;
  // The sign is tested before the cast to an unsigned size. Dividing the remaining bytes, rather
  // than multiplying the count, avoids overflow.
  if (groupCount < 0 || static_cast<size_t>(groupCount) > reader.Remaining() / kGroupMinimumBytes) {
    return false;
  }
  for (int32_t g = 0; g < groupCount; ++g) {
    auto group = std::make_unique<MeshGroup>();
    group->mInStrips = false;
    int32_t nameLength = 0;
    if (!reader.ReadInt(nameLength)) return false;
    // A length of zero or less means an unnamed group, and no name bytes are skipped.
    if (nameLength > 0) {
      if (static_cast<size_t>(nameLength) > reader.Remaining()) return false;
      std::string name(static_cast<size_t>(nameLength), '\0');
      if (!reader.ReadBytes(name.data(), name.size())) return false;
      // Five stored bytes holding "wall" and a zero become a name of four characters.
      name.resize(std::strlen(name.c_str()));  // the stored NUL ends the name
      group->SetName(name.c_str(), false);
    } else {
      group->SetName(nullptr, false);
    }
    int32_t triangleCount = 0;
    if (!reader.ReadInt(triangleCount)) return false;
    // With 100 bytes left at most 2 triangles fit, so a count of 3 is refused at once.
    if (triangleCount < 0 || static_cast<size_t>(triangleCount) > reader.Remaining() / kTriangleBytes) {
      return false;
    }
    for (int32_t t = 0; t < triangleCount; ++t) {
      auto triangle = std::make_unique<MeshTriangle>();
      for (LitVertex& corner : triangle->mCorners) {
        corner = LitVertex();
        if (!reader.ReadFloat(corner.x) || !reader.ReadFloat(corner.y) || !reader.ReadFloat(corner.z)) {
          return false;
        }
      }
      SetCollisionNormal(*triangle);
      group->AddTriangle(triangle.release());
    }
    mData->AddGroup(group.release());
  }
  return true;
}

// A tree read from a file gets an identity matrix and is its own root, so it
// can be swept at once.
void MeshCollision::MakeOwnRoot() {
  // Assigning frees the previous matrix, so every node that pointed to it must be set again; the
  // walk below does this for the whole tree.
  mOwnedMatrix = std::make_unique<Matrix>();
  struct Walk {
    static void Set(MeshCollision& node, MeshCollision& top) {
      node.mMatrix = top.mOwnedMatrix.get();
      node.mOwnsMatrix = false;
      node.mRoot = &top;
      for (int i = 0; i < node.CollisionChildCount(); ++i) {
        if (MeshCollision* child = node.CollisionChild(i)) Set(*child, top);
      }
    }
  };
  Walk::Set(*this, *this);
}

// ---------------------------------------------------------------------------
// Queries

Vec3 MeshCollision::Cast(const Vec3& origin, const Vec3& direction, float radius) {
  PhysicsBody body;
  MeshCollider collider;
  collider.mTrees = {this};
  collider.mStopMode = true;
  body.AddCollider(&collider);
  Vec3 move = direction;
  // Only the direction counts, not its length: (0,0,2) becomes (0,0,99999). A zero direction can't
  // be scaled and is passed on as it is.
  if (Vec3Length(move) > 0.0f) Vec3SetLength(move, kCastLength);
  bool hit = false;
  // The hit flag is dropped, so a caller gets only the vector Sweep returns and is not told
  // whether anything was struck.
  return body.Sweep(origin, move, Vec3(radius, radius, radius), kCastStep, hit);
}

void MeshCollision::Attach(MeshCollision* tree) {
  // A tree can't be attached to itself, because TrianglesInBox would then call itself without end.
  // The loop below refuses duplicates, which would report the same corners twice.
  if (tree == nullptr || tree == this) return;
  for (MeshCollision* attached : mAttached) {
    if (attached == tree) return;
  }
  mAttached.push_back(tree);
}

void MeshCollision::Detach(MeshCollision* tree) {
  for (size_t i = 0; i < mAttached.size(); ++i) {
    if (mAttached[i] == tree) {
      mAttached.erase(mAttached.begin() + static_cast<std::ptrdiff_t>(i));
      // Attach lets each tree in only once, so the search can stop at the first match.
      return;
    }
  }
}

// Appends to the list without clearing it, so results from several calls can be gathered. The
// attached trees are borrowed pointers and must be detached before they are deleted.
void MeshCollision::TrianglesInBox(const BoundingBox& box, PointerList* list) {
  AppendOwnTrianglesInBox(box, list);
  for (MeshCollision* attached : mAttached) attached->TrianglesInBox(box, list);
}

void MeshCollision::AppendOwnTrianglesInBox(const BoundingBox& box, PointerList* list) {
  for (int i = 0; i < CollisionChildCount(); ++i) {
    // Goes through TrianglesInBox rather than this method, so trees attached to a child are
    // searched too.
    if (MeshCollision* child = CollisionChild(i)) child->TrianglesInBox(box, list);
  }
  for (int g = 0; g < CollisionGroupCount(); ++g) {
    MeshGroup* group = CollisionGroup(g);
    if (group == nullptr) continue;
    for (int t = 0; t < group->TriangleRecordCount(); ++t) {
      MeshTriangle* triangle = group->Triangle(t);
      for (LitVertex& corner : triangle->mCorners) {
        // Tests corners, not faces: a triangle that crosses the box with no corner inside adds
        // nothing, and one fully inside adds three entries. The limits count as inside, and stored
        // positions are compared without the node's matrix.
        if (corner.x >= box.mMin.x && corner.x <= box.mMax.x && corner.y >= box.mMin.y &&
            corner.y <= box.mMax.y && corner.z >= box.mMin.z && corner.z <= box.mMax.z) {
          // The entry points into the triangle itself, so it is valid only as long as that
          // triangle exists.
          list->Add(&corner);
        }
      }
    }
  }
}

void MeshCollision::CollisionBox(Vec3& boxMin, Vec3& boxMax) const {
  if (mData == nullptr) {
    boxMin = boxMax = Vec3();
    return;
  }
  // Minimum and maximum per axis of the two stored corners.
  const BoundingBox& box = mData->mBox;
  // A file's corners are taken as stored and may be in any order: x values of 5 and 1 give a
  // minimum of 1 and a maximum of 5.
  boxMin = Vec3(std::min(box.mMin.x, box.mMax.x), std::min(box.mMin.y, box.mMax.y),
                std::min(box.mMin.z, box.mMax.z));
  boxMax = Vec3(std::max(box.mMin.x, box.mMax.x), std::max(box.mMin.y, box.mMax.y),
                std::max(box.mMin.z, box.mMax.z));
}

int MeshCollision::CollisionGroupCount() const {
  // Branch nodes report no groups even though they have a MeshData, so loops over groups do
  // nothing there.
  return mHasChildren || mData == nullptr ? 0 : mData->GroupCount();
}

MeshGroup* MeshCollision::CollisionGroup(int index) const {
  return mData != nullptr ? mData->Group(index) : nullptr;
}

bool MeshCollision::IsContactGroup(const MeshGroup& group) { return group.mContactFlag; }

bool MeshCollision::IsEventGroup(const MeshGroup& group) { return group.mEventFlag; }

int MeshCollision::TriangleCount(const MeshGroup& group) { return group.TriangleRecordCount(); }

void MeshCollision::TriangleCorners(const MeshGroup& group, int index, Vec3& c0, Vec3& c1,
                                    Vec3& c2) {
  // The index is not checked here; it must be from 0 to TriangleCount minus 1.
  const LitVertex* c = group.Triangle(index)->mCorners;
  c0 = Vec3(c[0].x, c[0].y, c[0].z);
  c1 = Vec3(c[1].x, c[1].y, c[1].z);
  c2 = Vec3(c[2].x, c[2].y, c[2].z);
}

std::string MeshCollision::GroupName(const MeshGroup& group) { return group.mName.Text(); }

// ---------------------------------------------------------------------------
// Debug view

void MeshCollision::Draw(bool top, int mode) { DrawDebug(top, mode); }

void MeshCollision::DrawDebug(bool top, int mode) {
  if (mGraphics == nullptr) return;
  mGraphics->SetWorldMatrix(mMatrix);
  // Children are drawn with top false, so Begin3D runs once for a whole tree, while the world
  // matrix is set for each node.
  if (top) mGraphics->Begin3D();
  if (mHasChildren) {
    for (int i = 0; i < CollisionChildCount(); ++i) {
      if (MeshCollision* child = CollisionChild(i)) child->DrawDebug(false, 1);
    }
    return;
  }
  Material solid;
  solid.mDiffuse = Color(1.0f, 0.0f, 0.0f, 1.0f);
  solid.mAmbient = solid.mDiffuse;
  Material contact;
  contact.mDiffuse = Color(0.0f, 1.0f, 0.0f, 1.0f);
  contact.mAmbient = contact.mDiffuse;
  for (int g = 0; g < CollisionGroupCount(); ++g) {
    MeshGroup* group = CollisionGroup(g);
    if (group == nullptr) continue;
    // Groups with the contact flag show green, all others red. Ambient equals diffuse, so faces
    // turned away from the light keep their colour under ambient light.
    mGraphics->ApplyMaterial(group->mContactFlag ? &contact : &solid);
    for (int t = 0; t < group->TriangleRecordCount(); ++t) {
      mGraphics->DrawUP(plat::kPrimTriangleStrip, 1, group->Triangle(t)->mCorners,
                        sizeof(LitVertex));
    }
  }
}

Vec3 CastRay(MeshCollision& mesh, const Vec3& origin, const Vec3& direction, float radius) {
  // Goes through Cast, so the length of a non-zero direction makes no difference.
  return mesh.Cast(origin, direction, radius);
}
