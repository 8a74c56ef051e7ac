// Welding, the subsets of the optimised mesh and the ".cached" file: the
// welded arrays of a two-group fixture with a corner shared across groups,
// and when the cache file is written, reused or ignored.
#include "MeshFixture.h"

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/SubsetMesh.h"
#include "engine/mesh/VertexCache.h"
#include "tools/gen/MeshWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

gen::VertexModel V(float x, float z) {
  gen::VertexModel out;
  out.x = x;
  out.z = z;
  out.ny = 1.0f;
  return out;
}

// Group 0: a quad strip p0..p3; group 1: one triangle that starts at p2,
// the same vertex as group 0's third.
gen::MeshModel SharedCornerModel(float shift = 0.0f) {
  gen::MeshModel model;
  gen::MeshGroupModel a;
  a.name = "A";
  a.strips.push_back({V(0 + shift, 0), V(0 + shift, 10), V(10 + shift, 0), V(10 + shift, 10)});
  gen::MeshGroupModel b;
  b.name = "B";
  b.strips.push_back({V(10 + shift, 0), V(20 + shift, 0), V(20 + shift, 10)});
  model.groups = {a, b};
  gen::ComputeMeshBox(model);
  return model;
}

std::vector<uint8_t> ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

class VertexCacheFile : public ::testing::Test {
 protected:
  void SetUp() override { rig.graphics->mMeshCache = true; }

  // Loads the model; returns the x of the first welded vertex.
  float LoadModel(const std::string& folder) {
    Mesh mesh(rig.graphics.get());
    EXPECT_TRUE(mesh.Load(meshtest::GamePath(folder, "Model").c_str(), true));
    return mesh.mData->mOptimisedMesh->Vertices().at(0).x;
  }

  meshtest::Rig rig;
};

TEST_F(VertexCacheFile, WeldsWithinGroupsAndWritesTheFileLayout) {
  gen::DataTree tree = meshtest::FreshTree("weld");
  ASSERT_TRUE(gen::WriteMeshFile(tree, "Model", SharedCornerModel()));
  Mesh mesh(rig.graphics.get());
  ASSERT_TRUE(mesh.Load(meshtest::GamePath("weld", "Model").c_str(), true));

  // The quad's two triangles share two corners; group B stores p2 again.
  const SubsetMesh& subsets = *mesh.mData->mOptimisedMesh;
  ASSERT_EQ(subsets.Vertices().size(), 7u);
  EXPECT_EQ(subsets.Vertices()[4].x, 10.0f);
  EXPECT_EQ(subsets.Vertices()[4].z, 0.0f);
  const std::vector<uint32_t> expected = {0, 1, 2, 1, 3, 2, 4, 5, 6};
  EXPECT_EQ(subsets.Indices(), expected);
  EXPECT_EQ(subsets.SubsetFaceCount(0), 2u);
  EXPECT_EQ(subsets.SubsetFaceCount(1), 1u);
  EXPECT_EQ(subsets.SubsetFirstIndex(1), 6u);

  const std::vector<uint8_t> file = ReadHost(meshtest::HostPath("weld", "Model.cached"));
  ASSERT_EQ(file.size(), 16u + 32u * 7u + 2u * 9u + 4u * 3u);
  EXPECT_EQ(IntAt(file, 0), 0xBEEF);
  float version = 0.0f;
  std::memcpy(&version, file.data() + 4, 4);
  EXPECT_EQ(version, 2.0f);
  EXPECT_EQ(IntAt(file, 8), 7);
  EXPECT_EQ(IntAt(file, 12 + 32 * 7), 9);
  const size_t groups = 16 + 32 * 7 + 2 * 9;
  EXPECT_EQ(IntAt(file, groups), 0);
  EXPECT_EQ(IntAt(file, groups + 4), 0);
  EXPECT_EQ(IntAt(file, groups + 8), 1);
}

// Only a cache newer than its model is taken: caches live outside the data
// tree, where a rebuilt model cannot take its old cache away with it.
TEST_F(VertexCacheFile, CacheIsTakenOnlyWhenNewerThanItsModel) {
  namespace fs = std::filesystem;
  gen::DataTree tree = meshtest::FreshTree("reuse");
  ASSERT_TRUE(gen::WriteMeshFile(tree, "Model", SharedCornerModel()));
  EXPECT_EQ(LoadModel("reuse"), 0.0f);
  const fs::path cache = meshtest::HostPath("reuse", "Model.cached");
  const fs::path model = meshtest::HostPath("reuse", "Model.mesh");
  // Another model dated before its cache: the cached arrays come back, as
  // only the magic and the version say what the arrays hold.
  ASSERT_TRUE(tree.Write("Model.mesh", gen::WriteMesh(SharedCornerModel(100.0f))));
  fs::last_write_time(model, fs::last_write_time(cache) - std::chrono::hours(1));
  EXPECT_EQ(LoadModel("reuse"), 0.0f);
  // A cache as old as its model, then older: welded anew and rewritten.
  for (const auto age : {std::chrono::hours(0), std::chrono::hours(1)}) {
    fs::last_write_time(cache, fs::last_write_time(model) - age);
    EXPECT_EQ(LoadModel("reuse"), 100.0f);
    EXPECT_GT(fs::last_write_time(cache), fs::last_write_time(model));
  }
}

TEST_F(VertexCacheFile, UnusableFilesAreWeldedAnewAndRewritten) {
  struct Damage {
    const char* name;
    size_t offset;  // 0 magic, 4 version, 8 vertex count; SIZE_MAX: cut the file
    int32_t value;
  };
  const Damage cases[] = {
      {"wrong magic", 0, 0x1234},
      {"vertex count beyond the capacity", 8, 100000},
      {"negative vertex count", 8, -1},
      {"file cut short", SIZE_MAX, 0},
  };
  for (const Damage& d : cases) {
    gen::DataTree tree = meshtest::FreshTree("damage");
    ASSERT_TRUE(gen::WriteMeshFile(tree, "Model", SharedCornerModel()));
    LoadModel("damage");
    const std::string cachePath = meshtest::HostPath("damage", "Model.cached");
    std::vector<uint8_t> file = ReadHost(cachePath);
    if (d.offset == SIZE_MAX) {
      file.resize(file.size() - 7);
    } else {
      std::memcpy(file.data() + d.offset, &d.value, 4);
    }
    ASSERT_TRUE(tree.Write("Model.mesh", gen::WriteMesh(SharedCornerModel(100.0f))));
    ASSERT_TRUE(tree.Write("Model.cached", file));
    // Newer than the model, so it is its contents that are refused.
    std::filesystem::last_write_time(
        cachePath, std::filesystem::last_write_time(meshtest::HostPath("damage", "Model.mesh")) +
                       std::chrono::hours(1));
    EXPECT_EQ(LoadModel("damage"), 100.0f) << d.name;
    EXPECT_EQ(IntAt(ReadHost(cachePath), 0), 0xBEEF) << d.name;
    EXPECT_EQ(ReadHost(cachePath).size(), 270u) << d.name;
  }
}

TEST_F(VertexCacheFile, OtherVersionIsWeldedAnewAndCachingOffTouchesNoFile) {
  gen::DataTree tree = meshtest::FreshTree("version");
  ASSERT_TRUE(gen::WriteMeshFile(tree, "Model", SharedCornerModel()));
  LoadModel("version");
  ASSERT_TRUE(tree.Write("Model.mesh", gen::WriteMesh(SharedCornerModel(100.0f))));
  rig.app.MeshCacheVersion = 3.0f;
  EXPECT_EQ(LoadModel("version"), 100.0f);
  const std::vector<uint8_t> file = ReadHost(meshtest::HostPath("version", "Model.cached"));
  float version = 0.0f;
  std::memcpy(&version, file.data() + 4, 4);
  EXPECT_EQ(version, 3.0f);

  gen::DataTree off = meshtest::FreshTree("off");
  ASSERT_TRUE(gen::WriteMeshFile(off, "Model", SharedCornerModel()));
  rig.graphics->mMeshCache = false;
  LoadModel("off");
  EXPECT_FALSE(std::filesystem::exists(meshtest::HostPath("off", "Model.cached")));
}

TEST(SubsetMesh, EachSubsetDrawsExactlyItsGroupsFaces) {
  // Faces added in the group order 1, 0, 1, 2: subset g holds group g's faces
  // in the order they were added.
  std::vector<LitVertex> vertices(6, LitVertex{});
  const std::vector<uint32_t> indices = {0, 1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5};
  const std::vector<int32_t> groups = {1, 0, 1, 2};
  SubsetMesh mesh(vertices, indices, groups);
  ASSERT_EQ(mesh.SubsetCount(), 3);
  const std::vector<uint32_t> expected = {1, 2, 3, 0, 1, 2, 2, 3, 4, 3, 4, 5};
  EXPECT_EQ(mesh.Indices(), expected);
  EXPECT_EQ(mesh.SubsetFaceCount(1), 2u);
  EXPECT_EQ(mesh.SubsetFirstIndex(2), 9u);
  EXPECT_EQ(mesh.SubsetFaceCount(7), 0u);
  // Group numbers come from cache files: a huge one costs no table of that size.
  SubsetMesh sparse(vertices, {0, 1, 2}, {0x7FFFFFF0});
  EXPECT_EQ(sparse.SubsetCount(), 1);
  EXPECT_EQ(sparse.SubsetFaceCount(0x7FFFFFF0), 1u);
}

}  // namespace

namespace {

TEST(VertexCache, WeldsByFloatEqualityWithinTheGroupOnly) {
  VertexCache cache(nullptr, false, 2.0f, 64);
  LitVertex zero{};
  LitVertex negativeZero{};
  negativeZero.x = -0.0f;  // equal to 0 as a float: the same vertex
  LitVertex nan{};
  nan.y = std::nanf("");   // equal to nothing, itself included
  for (const LitVertex& v : {zero, negativeZero, nan, nan, zero, zero}) cache.AddVertex(v);
  cache.mWeldStart = cache.mVertexCount;  // a new group shares nothing with the last
  cache.mCurrentGroup = 1;
  for (const LitVertex& v : {zero, zero, negativeZero}) cache.AddVertex(v);
  EXPECT_EQ(cache.mVertexCount, 4);
  const std::vector<uint32_t> indices(cache.mIndices.begin(), cache.mIndices.begin() + 9);
  EXPECT_EQ(indices, (std::vector<uint32_t>{0, 0, 1, 2, 0, 0, 3, 3, 3}));
  EXPECT_EQ(cache.mFaceGroups[0], 0);
  EXPECT_EQ(cache.mFaceGroups[2], 1);
}

}  // namespace
