// Collision trees: the ".meshcollision" reader (round trip, group flags, the
// stored normal, refusal of truncated and corrupt files), casts and the
// corner query.

#include "tests/engine/physics/CollisionFixtures.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshTriangle.h"
#include "engine/util/BoundingBox.h"
#include "engine/util/Matrix.h"
#include "engine/util/PointerList.h"
#include "tools/gen/AseWriter.h"
#include "tools/gen/Generator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

gen::CollisionNodeModel TwoLeafModel() {
  gen::CollisionGroupModel unnamed = fixtures::Triangle("", {0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  unnamed.hasName = false;
  gen::CollisionNodeModel root;
  root.children.push_back(fixtures::Leaf(
      {fixtures::Triangle("n:GOAL", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}), unnamed}));
  root.children.push_back(fixtures::Leaf(
      {fixtures::Triangle("e:LIMIT", {5, 1, 5}, {5, 1, 6}, {6, 1, 5}),
       gen::MakeFloorGroup("FLOOR (NOCOLLIDE)", 10, 10, 20, 20, 2)}));
  gen::ComputeBoxes(root);
  return root;
}

TEST(MeshCollisionFile, ReadsTreeGroupsFlagsAndNormals) {
  std::unique_ptr<MeshCollision> tree = fixtures::Tree(TwoLeafModel());
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->HasCollisionChildren());
  ASSERT_EQ(tree->CollisionChildCount(), 2);
  Vec3 boxMin;
  Vec3 boxMax;
  tree->CollisionBox(boxMin, boxMax);
  EXPECT_FLOAT_EQ(boxMax.x, 20.0f);
  EXPECT_FLOAT_EQ(boxMax.y, 2.0f);

  MeshCollision& first = *tree->CollisionChild(0);
  ASSERT_EQ(first.CollisionGroupCount(), 2);
  const MeshGroup& goal = *first.CollisionGroup(0);
  EXPECT_EQ(MeshCollision::GroupName(goal), "n:GOAL");
  EXPECT_TRUE(MeshCollision::IsContactGroup(goal));  // the prefixes ignore case
  EXPECT_FALSE(MeshCollision::IsEventGroup(goal));
  ASSERT_EQ(MeshCollision::TriangleCount(goal), 1);
  // normalize((c0 - c2) x (c0 - c1)) = (0, -1, 0), stored with y negated.
  const MeshTriangle& triangle = *goal.Triangle(0);
  for (const LitVertex& corner : triangle.mCorners) {
    EXPECT_FLOAT_EQ(corner.nx, 0.0f);
    EXPECT_FLOAT_EQ(corner.ny, 1.0f);
    EXPECT_FLOAT_EQ(corner.nz, 0.0f);
  }
  EXPECT_FLOAT_EQ(triangle.mCorners[1].z, 1.0f);
  const MeshGroup& unnamed = *first.CollisionGroup(1);
  EXPECT_FALSE(unnamed.HasName());
  EXPECT_FALSE(MeshCollision::IsContactGroup(unnamed));

  MeshCollision& second = *tree->CollisionChild(1);
  ASSERT_EQ(second.CollisionGroupCount(), 2);  // the file path keeps "(NOCOLLIDE)" groups
  EXPECT_TRUE(MeshCollision::IsEventGroup(*second.CollisionGroup(0)));
  EXPECT_TRUE(MeshCollision::IsContactGroup(*second.CollisionGroup(0)));
  EXPECT_EQ(MeshCollision::TriangleCount(*second.CollisionGroup(1)), 2);

  // A tree read from a file is its own root with an identity transform, so it
  // can be swept at once.
  EXPECT_NE(tree->CollisionMatrix(), nullptr);
}

// A file read into a tree that already holds one replaces it whole: no child
// of the old tree is left behind.
TEST(MeshCollisionFile, ReadingAgainReplacesTheTree) {
  std::unique_ptr<MeshCollision> tree = fixtures::Tree(TwoLeafModel());
  ASSERT_NE(tree, nullptr);
  const std::vector<uint8_t> leaf = gen::WriteCollision(
      fixtures::Leaf({fixtures::Triangle("N:A", {0, 0, 0}, {0, 0, 1}, {1, 0, 0})}));
  ASSERT_TRUE(tree->ReadBuffer(leaf.data(), leaf.size()));
  EXPECT_FALSE(tree->HasCollisionChildren());
  EXPECT_EQ(tree->CollisionChildCount(), 0);
  ASSERT_EQ(tree->CollisionGroupCount(), 1);
  BoundingBox everywhere;
  everywhere.mMin = Vec3(-1000, -1000, -1000);
  everywhere.mMax = Vec3(1000, 1000, 1000);
  PointerList corners;
  tree->TrianglesInBox(everywhere, &corners);
  EXPECT_EQ(corners.Count(), 3);
}

// Every cut of a valid file, and counts and lengths that promise more than
// the file holds, are refused without reading past the end.
TEST(MeshCollisionFile, RefusesTruncatedAndCorruptFiles) {
  const std::vector<uint8_t> bytes = gen::WriteCollision(TwoLeafModel());
  for (size_t size = 0; size < bytes.size(); ++size) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + size);  // exact size: ASan sees overreads
    MeshCollision tree;
    EXPECT_FALSE(tree.ReadBuffer(cut.data(), cut.size())) << "cut at " << size;
  }

  // Offsets in the one-leaf, one-group file: box 0..23, child count 24,
  // group count 28, name length 32, name 36..40 ("N:A" and NUL), triangle
  // count 40.
  std::vector<uint8_t> leaf =
      gen::WriteCollision(fixtures::Leaf({fixtures::Triangle("N:A", {0, 0, 0}, {0, 0, 1}, {1, 0, 0})}));
  struct Corruption {
    const char* name;
    size_t offset;
    int32_t value;
  };
  const Corruption corruptions[] = {
      {"group count beyond the file", 28, 1000000},
      {"name longer than the file", 32, 0x7fffffff},
      {"triangle count beyond the file", 40, 0x7fffffff},
      {"negative triangle count", 40, -1},
      {"child count beyond the file", 24, 0x40000000},
  };
  for (const Corruption& c : corruptions) {
    std::vector<uint8_t> bad = leaf;
    std::memcpy(bad.data() + c.offset, &c.value, 4);
    MeshCollision tree;
    EXPECT_FALSE(tree.ReadBuffer(bad.data(), bad.size())) << c.name;
  }
  std::vector<uint8_t> trailing = leaf;
  trailing.push_back(0);
  MeshCollision tree;
  EXPECT_TRUE(tree.ReadBuffer(trailing.data(), trailing.size())) << "bytes after the tree are ignored";
}

// Load reads "%s.meshcollision", and falls back to the text export, whose
// faces stay loose triangles the collider can walk.
TEST(MeshCollisionFile, LoadReadsTheNamedFileOrTheTextExport) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tw-physics-load-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<uint8_t> bytes = gen::WriteCollision(TwoLeafModel());
  std::ofstream(folder / "Tree.meshcollision", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const std::string base = (folder / "tree").string();  // any case, as the game's names

  MeshCollision tree;
  EXPECT_TRUE(tree.Load(base.c_str()));
  EXPECT_EQ(tree.CollisionChildCount(), 2);
  MeshCollision missing;
  EXPECT_FALSE(missing.Load((folder / "Nothing").string().c_str()));

  // One floor triangle in the export's z-up frame, counter-clockwise from +z.
  gen::AseObject object;
  object.vertices = {{-100, -100, 0}, {100, -100, 0}, {-100, 100, 0}};
  object.tverts = {{0, 0}, {1, 0}, {0, 1}};
  object.faces.push_back(gen::AseFace{0, 1, 2, 0, 1, 2, {0, 0, 1}});
  gen::AseModel ase;
  ase.materials.resize(1);
  ase.objects.push_back(object);
  ASSERT_TRUE(gen::WriteAseFile(gen::DataTree(folder), "Floor", ase));
  MeshCollision exported;
  ASSERT_TRUE(exported.Load((folder / "Floor").string().c_str()));
  ASSERT_EQ(exported.CollisionGroupCount(), 1);
  EXPECT_EQ(MeshCollision::TriangleCount(*exported.CollisionGroup(0)), 1);
  const Vec3 hit = exported.Cast(Vec3(-50, 100, -50), Vec3(0, -1, 0), 1.0f);
  EXPECT_NEAR(hit.y, 0.0f, 1e-3f);
  std::filesystem::remove_all(folder);
}

// A cast ends at its first contact: on a floor of two triangles it must not
// slide on toward whichever triangle the walk meets last.
TEST(MeshCollision, CastStopsAtTheFirstSurface) {
  std::unique_ptr<MeshCollision> floor =
      fixtures::Tree(fixtures::Leaf({gen::MakeFloorGroup("FLOOR", -100, -100, 100, 100, 0)}));
  ASSERT_NE(floor, nullptr);
  struct Case {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float radius;
    Vec3 expect;
  };
  const Case cases[] = {
      {"straight down", {-10, 100, -10.5f}, {0, -1, 0}, 25.0f, {-10, 0, -10.5f}},
      {"down with a short direction", {-20, 50, -30}, {0, -0.001f, 0}, 1.0f, {-20, 0, -30}},
      {"zero direction sweeps nothing", {-10, 100, -10}, {0, 0, 0}, 25.0f, {-10, 100, -10}},
      {"missing the floor goes the whole way", {500, 100, 0}, {0, -1, 0}, 1.0f, {500, -99899, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 hit = floor->Cast(c.origin, c.direction, c.radius);
    EXPECT_NEAR(hit.x, c.expect.x, 1e-2f) << c.name;
    EXPECT_NEAR(hit.y, c.expect.y, 1e-2f) << c.name;
    EXPECT_NEAR(hit.z, c.expect.z, 1e-2f) << c.name;
  }
}

TEST(MeshCollision, TrianglesInBoxListsCornersOnTheBoundary) {
  std::unique_ptr<MeshCollision> tree = fixtures::Tree(TwoLeafModel());
  ASSERT_NE(tree, nullptr);
  BoundingBox box;
  box.mMin = Vec3(0, 0, 0);
  box.mMax = Vec3(1, 0, 1);
  PointerList corners;
  tree->TrianglesInBox(box, &corners);
  // The two triangles of the first leaf lie wholly on the box's bottom face.
  EXPECT_EQ(corners.Count(), 6);
}

// A machine's tree attached to a level whose root is a leaf: casts and the
// corner query see both, each through its own matrix; the level's own
// triangles stay; a detached tree is gone from both; deleting the level
// leaves the attached tree alone.
TEST(MeshCollision, AttachedTreesJoinTheWalksUntilDetached) {
  auto level = fixtures::Tree(fixtures::Leaf({gen::MakeFloorGroup("FLOOR", -100, -100, 100, 100, 0)}));
  auto machine = fixtures::Tree(fixtures::Leaf({gen::MakeFloorGroup("N:LID", -10, -10, 10, 10, 0)}));
  ASSERT_NE(level, nullptr);
  ASSERT_NE(machine, nullptr);
  // The machine's matrix lifts its lid to y 50 at x 300 (outside the level's floor).
  machine->mMatrix->Translate(300, 50, 0);
  level->Attach(machine.get());
  level->Attach(machine.get());  // a second attach changes nothing
  EXPECT_EQ(level->AttachedCount(), 1);

  EXPECT_NEAR(level->Cast({300, 100, 0}, {0, -1, 0}, 1.0f).y, 50.0f, 1e-2f);
  EXPECT_NEAR(level->Cast({0, 100, 0}, {0, -1, 0}, 1.0f).y, 0.0f, 1e-2f);
  BoundingBox box;
  box.mMin = Vec3(-10, 0, -10);
  box.mMax = Vec3(10, 0, 10);
  PointerList corners;
  level->TrianglesInBox(box, &corners);
  EXPECT_EQ(corners.Count(), 6);  // the lid's own coordinates lie in the box too

  level->Detach(machine.get());
  EXPECT_EQ(level->AttachedCount(), 0);
  EXPECT_LT(level->Cast({300, 100, 0}, {0, -1, 0}, 1.0f).y, -1000.0f);
  level->Attach(machine.get());
  level.reset();
  EXPECT_NEAR(machine->Cast({300, 100, 0}, {0, -1, 0}, 1.0f).y, 50.0f, 1e-2f);
}

}  // namespace
