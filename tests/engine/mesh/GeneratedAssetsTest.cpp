// The generated models and worlds load through the game's own readers, have
// the sizes and group names the game relies on, and give the colliders no
// zero-area triangles; the sample text export faces outward.
#include "MeshFixture.h"

#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshTriangle.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/StripTriangles.h"
#include "engine/util/BoundingBox.h"
#include "tools/gen/AseWriter.h"
#include "tools/gen/MeshWriter.h"
#include "tools/gen/WorldWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

// Takes the cross product of the edges from a to b and a to c, unnormalised, so its length is
// twice the triangle's area and is zero when the corners are in line or coincide. The direction
// follows the corner order: a (0,0,0), b (0,0,1), c (1,0,0) gives (0,1,0), facing up. Swapping b
// and c would turn it down.
Vec3 Normal(const LitVertex& a, const LitVertex& b, const LitVertex& c) {
  const Vec3 e1(b.x - a.x, b.y - a.y, b.z - a.z);
  const Vec3 e2(c.x - a.x, c.y - a.y, c.z - a.z);
  return Vec3(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
}

// Every group name of the tree, and whether every strip triangle has area.
void Walk(MeshWorld& node, std::set<std::string>& names, int& flatTriangles) {
  // Both results accumulate over the recursion and are not cleared here, so the caller must zero
  // the count before each tree it wants judged separately.
  for (int i = 0; i < node.ChildCount(); ++i) Walk(*node.Child(i), names, flatTriangles);
  // A node may hold no geometry of its own; its children were already walked above, so returning
  // here loses none of them.
  if (node.mData == nullptr) return;
  // The batches of a world index one vertex pool held by the level, not an array of the node, so
  // mFirstVertex counts from the start of that pool.
  const std::vector<LitVertex>& pool = node.Level()->mPool;
  for (int g = 0; g < node.mData->GroupCount(); ++g) {
    MeshGroup* group = node.mData->Group(g);
    names.insert(group->mName.Text());
    for (int b = 0; b < group->BatchCount(); ++b) {
      const DrawBatch* batch = group->Batch(b);
      for (int k = 0; k < batch->mTriangleCount; ++k) {
        const LitVertex* c[3];
        StripTriangle(pool.data() + batch->mFirstVertex, k, c);
        // The comparison is exact: a thin sliver with any computed area passes, and only a
        // triangle whose cross product comes out as zero is counted.
        if (Vec3Length(Normal(*c[0], *c[1], *c[2])) == 0.0f) ++flatTriangles;
      }
    }
  }
}

TEST(GeneratedAssets, EveryDeclaredModelLoadsAtItsSize) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("models");
  const std::vector<gen::NamedMesh> meshes = gen::DeclaredMeshes();
  // The number is pinned, so declaring or dropping a model means changing it here as well.
  EXPECT_EQ(meshes.size(), 23u);
  for (const gen::NamedMesh& named : meshes) {
    ASSERT_TRUE(gen::WriteMeshFile(tree, named.gamePath, named.model));
    Mesh mesh(rig.graphics.get());
    ASSERT_TRUE(mesh.Load(meshtest::GamePath("models", named.gamePath).c_str(), true))
        << named.gamePath;
    EXPECT_GT(mesh.mData->GroupCount(), 0) << named.gamePath;
    EXPECT_TRUE(mesh.mHasOptimisedMesh) << named.gamePath;
  }
  // The ball draws its shell scaled by radius / 26 and the rodent by
  // radius / 27: the models are made to those sizes.
  Mesh shell(rig.graphics.get());
  // This and the rodent below read files that the loop above wrote into the same tree.
  ASSERT_TRUE(shell.Load(meshtest::GamePath("models", "Meshes\\Sphere").c_str(), true));
  EXPECT_NEAR(shell.mData->mBox.mMax.y, 26.0f, 0.01f);
  Mesh rodent(rig.graphics.get());
  ASSERT_TRUE(rodent.Load(meshtest::GamePath("models", "Meshes\\Rodent-trot1").c_str(), true));
  float reach = 0.0f;
  // Measures the farthest vertex from the origin, since a box corner would overstate it. Drawn at
  // radius / 27, a reach under 27 keeps these vertices inside the ball's radius; the lower bound
  // of 20 catches a model made far too small.
  for (const LitVertex& v : rodent.mData->mSharedVertices) {
    reach = std::max(reach, Vec3Length(Vec3(v.x, v.y, v.z)));
  }
  EXPECT_LT(reach, 27.0f);
  EXPECT_GT(reach, 20.0f);
}

TEST(GeneratedAssets, WorldsLoadWithTheirGroupsAndNoFlatTriangles) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("worlds");
  std::vector<gen::NamedWorld> worlds = gen::DeclaredWorlds();
  ASSERT_EQ(worlds.size(), 7u);
  // Added after the count check, so the seven above are the declared worlds alone and the test
  // world makes eight.
  worlds.push_back({"Levels\\TestWorld", gen::MakeTestWorld()});
  // Shared by all the worlds, unlike the flat count, which restarts for each so that a failure
  // names its world.
  std::set<std::string> names;
  for (const gen::NamedWorld& named : worlds) {
    ASSERT_TRUE(gen::WriteWorldFile(tree, named.gamePath, named.world));
    MeshWorld world(rig.graphics.get());
    world.mExitOnLoadFailure = false;
    ASSERT_TRUE(world.Load(meshtest::GamePath("worlds", named.gamePath).c_str())) << named.gamePath;
    int flat = 0;
    Walk(world, names, flat);
    EXPECT_EQ(flat, 0) << named.gamePath;
    if (named.gamePath == "Levels\\TestWorld") {
      bool found = false;
      world.FindSpot("START1-1", &found);
      EXPECT_TRUE(found);
      EXPECT_NE(world.FindPath("CAMERALOCUS"), nullptr);
      EXPECT_EQ(world.Level()->mLights.Count(), 1);
    }
  }
  for (const char* name : {"N:MOUSETRAP", "N:SECRET", "N:UNLOCKSECRET", "N:TRAPDOOR", "N:GOAL",
                           "E:JUMP", "T:GLASS", "FLOOR", "RAMP"}) {
    // A set holds a name once, so 1 means that at least one of the worlds has such a group,
    // however many carry it.
    EXPECT_EQ(names.count(name), 1u) << name;
  }
}

TEST(GeneratedAssets, SampleTextExportLoadsThroughTheFallbackFacingOutward) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("export");
  // Only the text export is written to this fresh folder, so there is no model file for Load to
  // prefer.
  ASSERT_TRUE(gen::WriteAseFile(tree, "Cube", gen::MakeTestExport()));
  Mesh mesh(rig.graphics.get());
  ASSERT_TRUE(mesh.Load(meshtest::GamePath("export", "Cube").c_str(), true));
  EXPECT_TRUE(mesh.mFromText);
  // The cube stands on the ground in the game's y-up frame.
  EXPECT_EQ(mesh.mData->mBox.mMin.y, 0.0f);
  EXPECT_EQ(mesh.mData->mBox.mMax.y, 40.0f);
  const Vec3 centre(0.0f, 20.0f, 0.0f);
  int faces = 0;
  for (int g = 0; g < mesh.mData->GroupCount(); ++g) {
    MeshGroup* group = mesh.mData->Group(g);
    // The loop below sees only strip batches, so a group left outside strips would go unchecked.
    ASSERT_TRUE(group->mInStrips);
    for (int b = 0; b < group->BatchCount(); ++b) {
      const DrawBatch* batch = group->Batch(b);
      const LitVertex* strip = mesh.mData->BatchVertices(*batch);
      for (int k = 0; k < batch->mTriangleCount; ++k) {
        const LitVertex* c[3];
        StripTriangle(strip, k, c);
        const Vec3 n = Normal(*c[0], *c[1], *c[2]);
        // Any corner would serve, because all points of the triangle's plane give the same dot
        // product with its normal. On the top face the corner is at y 40 and the centre at 20, so
        // an upward normal gives a positive result.
        const Vec3 out(c[0]->x - centre.x, c[0]->y - centre.y, c[0]->z - centre.z);
        EXPECT_GT(n.x * out.x + n.y * out.y + n.z * out.z, 0.0f) << "strip triangle " << k;
        ++faces;
      }
    }
  }
  // Six sides of two triangles each; this also stops the test from passing when the loops visit
  // nothing.
  EXPECT_EQ(faces, 12);
}

}  // namespace

namespace {

TEST(MeshWorldSplit, SubdivideMovesEachTriangleToTheFirstCellItTouches) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("split");
  ASSERT_TRUE(gen::WriteAseFile(tree, "Cube", gen::MakeTestExport()));
  MeshWorld world(rig.graphics.get());
  world.mExitOnLoadFailure = false;
  ASSERT_TRUE(world.Load(meshtest::GamePath("split", "Cube").c_str()));
  ASSERT_TRUE(world.mFromText);
  ASSERT_EQ(world.mData->Group(0)->TriangleRecordCount(), 12);
  // Two cells along x and one along y and z. The top, bottom and both z sides reach across x, so
  // their eight triangles touch the first cell and go there with the two of the -x side, making
  // ten.
  world.Subdivide(2, 1, 1, false);
  ASSERT_EQ(world.ChildCount(), 2);
  // Only the two triangles of the +x side lie wholly beyond the first cell.
  EXPECT_EQ(world.Child(0)->mData->Group(0)->TriangleRecordCount(), 10);
  EXPECT_EQ(world.Child(1)->mData->Group(0)->TriangleRecordCount(), 2);
  // The parent ends empty: 10 + 2 accounts for all 12, so no triangle is lost or held twice.
  EXPECT_EQ(world.mData->Group(0)->TriangleRecordCount(), 0);
  EXPECT_FALSE(world.Child(0)->mData->mOwnsMaterials);

  // A model whose groups are all in strips has nothing to cut.
  gen::MeshModel model;
  gen::MeshGroupModel group;
  const float min[3] = {0, 0, 0};
  const float max[3] = {1, 1, 1};
  group.strips = gen::BoxStrips(min, max);
  model.groups = {group};
  ASSERT_TRUE(gen::WriteMeshFile(tree, "Box", model));
  Mesh box(rig.graphics.get());
  ASSERT_TRUE(box.Load(meshtest::GamePath("split", "Box").c_str(), true));
  Mesh cut(rig.graphics.get());
  // The cutting box encloses the whole unit box, so the refusal cannot come from the two failing
  // to overlap.
  EXPECT_FALSE(cut.CutByBox(&box, BoundingBox(Vec3(-5, -5, -5), Vec3(5, 5, 5)), false));
}

}  // namespace
