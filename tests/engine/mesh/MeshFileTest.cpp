// The ".mesh" reader: round trip through the writer, the MaterialRecord
// rules of model files, refusal of truncated and corrupt files, and the
// choice between the model file and the text export.
#include "MeshFixture.h"

#include "engine/graphics/Texture.h"
#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/StripTriangles.h"
#include "engine/util/Matrix.h"
#include "engine/util/OwningList.h"
#include "tools/gen/AseWriter.h"
#include "tools/gen/MeshWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

gen::VertexModel V(float x, float y, float z, float u = 0.0f, float v = 0.0f) {
  gen::VertexModel out;
  out.x = x;
  out.y = y;
  out.z = z;
  out.ny = 1.0f;
  out.u = u;
  out.v = v;
  return out;
}

// Two groups: a named translucent box side with reflect 1 and no texture,
// and an unnamed group with reflect 2 and has-texture 2.
gen::MeshModel TwoGroupModel() {
  gen::MeshModel model;
  gen::MeshGroupModel first;
  first.name = "Box";
  first.position[0] = 1.0f;
  first.position[1] = 2.0f;
  first.position[2] = 3.0f;
  first.material = gen::MaterialModel::Colour(1.0f, 0.0f, 0.0f, 0.5f);
  first.material.reflect = 1;
  first.strips.push_back({V(0, 0, 0), V(0, 0, 10), V(10, 0, 0), V(10, 0, 10)});
  gen::MeshGroupModel second;
  second.hasName = false;
  second.material = gen::MaterialModel::Colour(0.0f, 1.0f, 0.0f);
  second.material.reflect = 2;
  second.material.hasTexture = 2;
  second.material.texture = "redchecker.bmp";
  second.strips.push_back({V(0, 5, 0), V(0, 5, 10), V(10, 5, 0)});
  model.groups = {first, second};
  gen::ComputeMeshBox(model);
  return model;
}

TEST(MeshFile, RoundTripKeepsGroupsMaterialsAndStrips) {
  meshtest::Rig rig;
  const std::vector<uint8_t> bytes = gen::WriteMesh(TwoGroupModel());
  MeshData data(rig.graphics.get());
  ASSERT_TRUE(data.ReadBytes(bytes.data(), bytes.size(), "Meshes\\Thing.mesh"));

  EXPECT_STREQ(data.mCacheFileName.Text(), "Meshes\\Thing.cached");
  ASSERT_EQ(data.GroupCount(), 2);
  MeshGroup* first = data.Group(0);
  MeshGroup* second = data.Group(1);
  EXPECT_STREQ(first->mName.Text(), "Box");
  EXPECT_FALSE(second->HasName());
  EXPECT_EQ(first->mPosition[2], 3.0f);
  EXPECT_TRUE(first->mInStrips);
  EXPECT_EQ(second->mMaterialIndex, 1);

  const Material* m0 = data.MaterialAt(0);
  const Material* m1 = data.MaterialAt(1);
  EXPECT_TRUE(m0->mReflect);         // 1 sets the reflect flag in a model file ...
  EXPECT_FALSE(m1->mReflect);        // ... 2 does not
  EXPECT_TRUE(m0->mTranslucent);     // diffuse alpha 0.5
  EXPECT_FALSE(m1->mTranslucent);
  EXPECT_EQ(m0->mTexture, nullptr);
  ASSERT_NE(m1->mTexture, nullptr);  // has-texture 2 names a texture in a model file

  // The strips moved into the shared array, batch after batch.
  EXPECT_TRUE(data.mSharedBufferFlag);
  EXPECT_EQ(data.mTotalStripVertices, 7);
  ASSERT_EQ(data.mSharedVertices.size(), 7u);
  EXPECT_EQ(second->Batch(0)->mStartVertex, 4);
  EXPECT_EQ(second->Batch(0)->Vertices(), nullptr);
  EXPECT_EQ(data.mSharedVertices[4].y, 5.0f);
  EXPECT_EQ(data.mBox.mMax.y, 5.0f);
  EXPECT_EQ(data.mBox.mMax.x, 10.0f);
}

TEST(MeshFile, EveryTruncationIsRefused) {
  const std::vector<uint8_t> bytes = gen::WriteMesh(TwoGroupModel());
  for (size_t size = 0; size < bytes.size(); ++size) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
    MeshData data(nullptr);
    EXPECT_FALSE(data.ReadBytes(cut.data(), cut.size(), "x.mesh")) << "cut at " << size;
  }
}

TEST(MeshFile, CorruptCountsAndLengthsAreRefused) {
  const std::vector<uint8_t> good = gen::WriteMesh(TwoGroupModel());
  struct Corruption {
    const char* name;
    size_t offset;  // of an int32 in the first group
    int32_t value;
  };
  // Offsets: group count 0, name length 4, name 8, position 12, material
  // 24..99 (reflect 92, has-texture 96), batch count 100, first triangle
  // count 104.
  const Corruption cases[] = {
      {"huge group count", 0, 0x7FFFFFFF},
      {"negative group count", 0, -5},
      {"name longer than the file", 4, 100000},
      {"name without its terminating zero", 4, 3},
      {"texture named but name past the end", 96, 1},
      {"huge batch count", 100, 0x40000000},
      {"negative batch count", 100, -1},
      {"strip of no triangles", 104, 0},
      {"strip longer than the file", 104, 0x10000000},
  };
  for (const Corruption& c : cases) {
    std::vector<uint8_t> bytes = good;
    std::memcpy(bytes.data() + c.offset, &c.value, 4);
    if (std::string(c.name).find("texture") != std::string::npos) {
      // A name length that runs off the end, right after the has-texture word.
      const int32_t length = 0x7FFFFFF0;
      bytes.insert(bytes.begin() + 100, reinterpret_cast<const uint8_t*>(&length),
                   reinterpret_cast<const uint8_t*>(&length) + 4);
    }
    MeshData data(nullptr);
    EXPECT_FALSE(data.ReadBytes(bytes.data(), bytes.size(), "x.mesh")) << c.name;
  }
}

TEST(MeshFile, ModelFileWinsOverTextExportAndMissingFilesFailQuietly) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("prefer");
  ASSERT_TRUE(gen::WriteMeshFile(tree, "Model", TwoGroupModel()));
  gen::AseModel ase;
  ase.materials.resize(1);
  ase.objects.resize(3);  // three groups: a different count from the model file
  ASSERT_TRUE(gen::WriteAseFile(tree, "Model", ase));

  Mesh mesh(rig.graphics.get());
  ASSERT_TRUE(mesh.Load(meshtest::GamePath("prefer", "Model").c_str(), true));
  EXPECT_FALSE(mesh.mFromText);
  EXPECT_EQ(mesh.mData->GroupCount(), 2);
  EXPECT_TRUE(mesh.mHasOptimisedMesh);

  plat::ClearRecordedMessageBoxes();
  Mesh missing(rig.graphics.get());
  EXPECT_FALSE(missing.Load(meshtest::GamePath("prefer", "Nothing").c_str(), true));
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
}

TEST(MeshFile, DamagedModelFileIsRefusedWithoutReadingTheExport) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("damaged");
  std::vector<uint8_t> bytes = gen::WriteMesh(TwoGroupModel());
  bytes.resize(bytes.size() / 2);
  ASSERT_TRUE(tree.Write("Model.mesh", bytes));
  gen::AseModel ase;
  ase.objects.resize(1);
  ASSERT_TRUE(gen::WriteAseFile(tree, "Model", ase));
  Mesh mesh(rig.graphics.get());
  EXPECT_FALSE(mesh.Load(meshtest::GamePath("damaged", "Model").c_str(), true));
  EXPECT_FALSE(mesh.mFromText);
}

TEST(MeshFile, MaterialListReplacesTheGroupsMaterialsInOrder) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("list");
  ASSERT_TRUE(gen::WriteMeshFile(tree, "Model", TwoGroupModel()));
  Mesh mesh(rig.graphics.get());
  ASSERT_TRUE(mesh.Load(meshtest::GamePath("list", "Model").c_str(), true));
  MaterialList materials;
  mesh.CollectMaterials(&materials);
  ASSERT_EQ(materials.Count(), 2);
  materials.Get(1)->mDiffuse = Color(0.0f, 0.0f, 1.0f, 1.0f);
  Matrix identity;
  rig.device->ClearLog();
  mesh.DrawGroupsAt(&identity, &materials);
  EXPECT_EQ(rig.device->Count(plat::RecordedCall::DrawIndexed), 2u);
  EXPECT_EQ(rig.graphics->mCurrentMaterial.mDiffuse.b, 1.0f);  // group 1 drew with entry 1
  // A shorter list leaves the later groups their own materials.
  MaterialList shorter;
  shorter.Add(materials.Get(0));
  mesh.DrawGroupsAt(&identity, &shorter);
  EXPECT_EQ(rig.graphics->mCurrentMaterial.mDiffuse.g, 1.0f);
}

TEST(MeshFile, StripRuleAlternatesTheWinding) {
  LitVertex strip[5] = {};
  for (int i = 0; i < 5; ++i) strip[i].x = static_cast<float>(i);
  const int expected[3][3] = {{0, 1, 2}, {1, 3, 2}, {2, 3, 4}};
  for (int k = 0; k < 3; ++k) {
    const LitVertex* corners[3];
    StripTriangle(strip, k, corners);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(corners[c]->x, expected[k][c]) << k << "," << c;
  }
}

}  // namespace
