// The ".meshworld" reader and the world object: round trip of the test
// level, the MaterialRecord rules of world files, refusal of truncated and
// corrupt files with "COULD NOT LOAD", the lookups, finalising into one
// subset mesh, instances, the draw passes and the blob shadow's selection.
#include "MeshFixture.h"

#include "engine/graphics/Light.h"
#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/Path.h"
#include "engine/mesh/Spot.h"
#include "engine/mesh/SubsetMesh.h"
#include "engine/util/BoundingBox.h"
#include "engine/util/Matrix.h"
#include "tools/gen/WorldWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using plat::RecordedCall;

gen::WorldGroupModel Group(const char* name, gen::MaterialModel material = {}) {
  gen::WorldGroupModel group;
  group.name = name;
  group.material = material;
  return group;
}

// A one-leaf world with the record rules a reader must keep apart.
gen::WorldModel RulesWorld() {
  gen::WorldModel w;
  gen::SpotModel plain;
  plain.name = "SAFESPOT";
  plain.position[0] = 5.0f;
  plain.rotation[1] = 90.0f;
  w.spots.push_back(plain);
  gen::SpotModel flagged;
  flagged.name = "FLAG";
  flagged.hasMaterial = 1;
  flagged.material = gen::MaterialModel::Colour(1, 1, 1);
  flagged.material.reflect = 2;     // a world file's reflect flag is any value but 0
  flagged.material.hasTexture = 2;  // ... and only 1 names a texture: none follows
  flagged.material.texture = "unused.png";
  w.spots.push_back(flagged);
  gen::PathModel path;
  path.name = "CAMERALOCUS";
  path.keys.resize(2);
  path.keys[1].x = 10.0f;
  path.keys[1].y = 99.0f;
  w.paths.push_back(path);
  gen::LightModel other;
  other.type = 1;  // no data follows a light of another type
  w.lights.push_back(other);
  w.lights.push_back(gen::LightModel{});
  gen::MaterialModel textured = gen::MaterialModel::Colour(1, 1, 1);
  textured.SetTexture("greenchecker.bmp");  // has-texture 1: the name follows
  gen::WorldGroupModel floor = Group("FLOOR", textured);
  gen::AddFloor(w, floor, 0, 0, 100, 100, 0);
  gen::WorldGroupModel glass = Group("t:glass", gen::MaterialModel::Colour(1, 1, 1, 0.5f));
  gen::AddFloor(w, glass, 0, 0, 10, 10, 20);
  gen::WorldGroupModel lower = Group("N:GOAL (noshadow)");
  gen::AddFloor(w, lower, 20, 20, 30, 30, 0);
  w.root.groups = {floor, glass, lower};
  gen::ComputeWorldBoxes(w);
  return w;
}

bool ReadWorld(MeshWorld& world, const std::vector<uint8_t>& bytes) {
  return world.ReadBytes(bytes.data(), bytes.size(), "Levels\\Rules.meshworld");
}

TEST(MeshWorldFile, RoundTripKeepsSpotsPathsLightsColoursAndGroupFlags) {
  meshtest::Rig rig;
  MeshWorld world(rig.graphics.get());
  ASSERT_TRUE(ReadWorld(world, gen::WriteWorld(RulesWorld())));
  MeshWorldShared* level = world.Level();
  EXPECT_STREQ(level->mCacheFileName.Text(), "Levels\\Rules.cached");
  ASSERT_EQ(level->mSpots.Count(), 2);
  auto* plain = static_cast<Spot*>(level->mSpots.At(0));
  auto* flagged = static_cast<Spot*>(level->mSpots.At(1));
  EXPECT_FALSE(plain->mHasMaterial);
  EXPECT_EQ(plain->mRotation[1], 90.0f);
  EXPECT_EQ(plain->mScale[0], 1.0f);
  ASSERT_TRUE(flagged->mHasMaterial);
  EXPECT_TRUE(flagged->mMaterial->mReflect);
  EXPECT_EQ(flagged->mMaterial->mTexture, nullptr);

  Path* path = world.FindPath("cameralocus");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->PointAt(1.0f).x, 10.0f);
  EXPECT_EQ(path->PointAt(1.0f).y, 0.0f);
  EXPECT_EQ(level->mLights.Count(), 1);
  EXPECT_EQ(level->mFogColor.r, 0.5f);
  EXPECT_EQ(level->mFogColor.a, 255.0f);
  EXPECT_EQ(level->mPoolCount, 12);
  EXPECT_EQ(level->mTotalTriangles, 6);

  ASSERT_EQ(world.mData->GroupCount(), 3);
  EXPECT_NE(world.mData->MaterialAt(0)->mTexture, nullptr);
  EXPECT_EQ(world.mData->MaterialAt(1)->mTexture, nullptr);
  MeshGroup* glass = world.mData->Group(1);
  MeshGroup* goal = world.mData->Group(2);
  EXPECT_TRUE(glass->mKeepMaterialFlag);  // prefixes ignore case
  EXPECT_FALSE(goal->mNoShadowFlag);      // the tag does not
  EXPECT_EQ(goal->Batch(0)->mFirstVertex, 8);
}

TEST(MeshWorldFile, LookupsFollowTheirCaseRules) {
  MeshWorld world(static_cast<Graphics*>(nullptr));
  ASSERT_TRUE(ReadWorld(world, gen::WriteWorld(RulesWorld())));
  bool found = false;
  EXPECT_EQ(world.FindSpot("safespot", &found).x, 5.0f);
  EXPECT_TRUE(found);
  EXPECT_EQ(world.FindSpot("NOWHERE", &found).x, 0.0f);
  EXPECT_FALSE(found);
  PointerList groups;
  world.FindGroups("N:GOAL (noshadow)", &groups);
  EXPECT_EQ(groups.Count(), 1);
  groups.Clear();
  world.FindGroups("n:goal (noshadow)", &groups);
  EXPECT_EQ(groups.Count(), 0);
  EXPECT_EQ(world.FindPath("NOPATH"), nullptr);
}

TEST(MeshWorldFile, EveryTruncationIsRefused) {
  const std::vector<uint8_t> bytes = gen::WriteWorld(gen::MakeTestWorld());
  for (size_t size = 0; size < bytes.size(); size += 3) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
    MeshWorld world(static_cast<Graphics*>(nullptr));
    EXPECT_FALSE(ReadWorld(world, cut)) << "cut at " << size;
  }
}

// Found by fuzzing: an empty vertex pool was read into no memory at all.
TEST(MeshWorldFile, AWorldOfNothingReads) {
  gen::WorldModel empty;
  gen::ComputeWorldBoxes(empty);
  MeshWorld world(static_cast<Graphics*>(nullptr));
  EXPECT_TRUE(ReadWorld(world, gen::WriteWorld(empty)));
}

TEST(MeshWorldFile, CorruptCountsAndStripsAreRefused) {
  // A minimal world: no spots, paths or lights; 3 pool vertices; one leaf
  // with one group "G" and one one-triangle strip.
  gen::WorldModel w;
  gen::WorldGroupModel g = Group("G");
  gen::AddStrip(w, g, {gen::VertexModel{}, gen::VertexModel{}, gen::VertexModel{}});
  w.root.groups = {g};
  const std::vector<uint8_t> good = gen::WriteWorld(w);
  ASSERT_EQ(good.size(), 262u);  // 260 + the name's 2 bytes
  struct Corruption {
    const char* name;
    size_t offset;
    int32_t value;
  };
  // Offsets: spots 0, paths 4, lights 8, pool count 36, node box 136, child
  // count 160, group count 164, name length 168, batch count 248, strip 252.
  const Corruption cases[] = {
      {"huge spot count", 0, 0x7FFFFFFF},
      {"negative path count", 4, -2},
      {"huge light count", 8, 0x10000000},
      {"pool larger than the file", 36, 0x01000000},
      {"huge child count", 160, 0x40000000},
      {"group name over 256 bytes", 168, 257},
      {"strip past the pool's end", 256, 1},
      {"strip of no triangles", 252, 0},
      {"negative first vertex", 256, -1},
  };
  MeshWorld check(static_cast<Graphics*>(nullptr));
  ASSERT_TRUE(ReadWorld(check, good));
  for (const Corruption& c : cases) {
    std::vector<uint8_t> bytes = good;
    std::memcpy(bytes.data() + c.offset, &c.value, 4);
    MeshWorld world(static_cast<Graphics*>(nullptr));
    EXPECT_FALSE(ReadWorld(world, bytes)) << c.name;
  }
}

TEST(MeshWorldFile, StripsThatTogetherNeedMoreThanThePoolAreRefused) {
  // Two one-triangle strips of one group over a pool of 6. Each strip alone
  // may lie anywhere inside the pool; stretched to four triangles, the first
  // strip would share the second's vertices, and finalising such a world
  // wrote past the vertex cache's index arrays.
  gen::WorldModel w;
  gen::WorldGroupModel g = Group("G");
  gen::AddStrip(w, g, {gen::VertexModel{}, gen::VertexModel{}, gen::VertexModel{}});
  gen::AddStrip(w, g, {gen::VertexModel{}, gen::VertexModel{}, gen::VertexModel{}});
  w.root.groups = {g};
  std::vector<uint8_t> bytes = gen::WriteWorld(w);
  MeshWorld good(static_cast<Graphics*>(nullptr));
  ASSERT_TRUE(ReadWorld(good, bytes));
  good.Finalize();
  // The group's two batches (triangles, first vertex): 1, 0 and 1, 3.
  const int32_t batches[4] = {1, 0, 1, 3};
  size_t firstBatch = 0;
  while (firstBatch + sizeof batches <= bytes.size() &&
         std::memcmp(bytes.data() + firstBatch, batches, sizeof batches) != 0) {
    ++firstBatch;
  }
  ASSERT_LE(firstBatch + sizeof batches, bytes.size());
  const int32_t stretched = 4;
  std::memcpy(bytes.data() + firstBatch, &stretched, 4);
  MeshWorld world(static_cast<Graphics*>(nullptr));
  EXPECT_FALSE(ReadWorld(world, bytes));
}

TEST(MeshWorldFile, DamagedOrMissingWorldShowsCouldNotLoad) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("broken");
  std::vector<uint8_t> bytes = gen::WriteWorld(gen::MakeTestWorld());
  bytes.resize(bytes.size() - 10);
  ASSERT_TRUE(tree.Write("Level.meshworld", bytes));
  for (const char* name : {"Level", "Missing"}) {
    plat::ClearRecordedMessageBoxes();
    MeshWorld world(rig.graphics.get());
    world.mExitOnLoadFailure = false;
    const std::string path = meshtest::GamePath("broken", name);
    EXPECT_FALSE(world.Load(path.c_str())) << name;
    int shown = 0;
    for (const plat::MessageBoxRecord& box : plat::RecordedMessageBoxes()) {
      if (box.caption != "COULD NOT LOAD") continue;
      ++shown;
      EXPECT_EQ(box.text, path);
    }
    EXPECT_EQ(shown, 1) << name;
    EXPECT_EQ(world.ChildCount(), 0);
  }
}

// ---------------------------------------------------------------------------

TEST(MeshWorldTree, FinaliseNumbersGroupsChildrenFirstAndInstancesShare) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("tree");
  ASSERT_TRUE(gen::WriteWorldFile(tree, "Level", gen::MakeTestWorld()));
  MeshWorld world(rig.graphics.get(), meshtest::GamePath("tree", "Level").c_str());
  ASSERT_EQ(world.ChildCount(), 2);
  MeshWorld* left = world.Child(0);
  MeshWorld* right = world.Child(1);
  EXPECT_EQ(left->mMatrix, world.mMatrix);
  EXPECT_EQ(right->mRoot, &world);
  EXPECT_EQ(left->mData->Group(1)->mAttributeId, 1);   // RAMP
  EXPECT_EQ(right->mData->Group(0)->mAttributeId, 2);  // N:GOAL
  const SubsetMesh* mesh = world.Level()->mOptimisedMesh.get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->SubsetCount(), 6);
  EXPECT_EQ(mesh->SubsetFaceCount(0), 2u);   // the floor quad
  EXPECT_EQ(mesh->SubsetFaceCount(3), 12u);  // the E: box

  MeshWorld instance(&world);
  ASSERT_EQ(instance.ChildCount(), 2);
  EXPECT_NE(instance.mMatrix, world.mMatrix);
  EXPECT_EQ(instance.Child(0)->mMatrix, instance.mMatrix);
  EXPECT_EQ(instance.Child(0)->mData, left->mData);
  Matrix move;
  move.Translate(0, 50, 0);
  instance.MultiplyTransform(move);
  EXPECT_EQ(instance.mMatrix->At(3, 1), 50.0f);
  EXPECT_EQ(world.mMatrix->At(3, 1), 0.0f);
  instance.Level()->mHidden = true;  // one record for the world and its instances
  EXPECT_TRUE(world.Level()->mHidden);
}

TEST(MeshWorldTree, TrianglesInBoxPointsIntoThePool) {
  MeshWorld world(static_cast<Graphics*>(nullptr));
  ASSERT_TRUE(ReadWorld(world, gen::WriteWorld(RulesWorld())));
  PointerList corners;
  world.TrianglesInBox(BoundingBox(Vec3(-1, -1, -1), Vec3(0, 1, 0)), &corners);
  // The floor corner (0, 0, 0) belongs to its strip's first triangle only;
  // the "t:" group lies at y = 20, outside.
  ASSERT_EQ(corners.Count(), 1);
  auto* vertex = static_cast<LitVertex*>(corners.At(0));
  EXPECT_EQ(vertex, &world.Level()->mPool[0]);
}

// ---------------------------------------------------------------------------

class WorldDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    gen::DataTree tree = meshtest::FreshTree("draw");
    ASSERT_TRUE(gen::WriteWorldFile(tree, "Level", gen::MakeTestWorld()));
    world = std::make_unique<MeshWorld>(rig.graphics.get(),
                                        meshtest::GamePath("draw", "Level").c_str());
    rig.device->ClearLog();
  }

  size_t SubsetDraws() const { return rig.device->Count(RecordedCall::DrawIndexed); }

  meshtest::Rig rig;
  std::unique_ptr<MeshWorld> world;
};

TEST_F(WorldDraw, PassesRouteEventOverlayAndTranslucentGroups) {
  world->Draw(true, 2);
  // FLOOR, RAMP and N:GOAL in the normal pass, "T:GLASS" in the translucent
  // pass; "E:JUMP" never, "O:SIGN" only with the overlays.
  EXPECT_EQ(SubsetDraws(), 4u);
  EXPECT_EQ(world->mTranslucentList.Count(), 1);
  ASSERT_EQ(world->mOverlayList.Count(), 1);
  EXPECT_EQ(rig.device->Count(RecordedCall::RenderState, plat::kRsStencilPass), 2u);
  rig.device->ClearLog();
  world->DrawOverlays();
  EXPECT_EQ(SubsetDraws(), 1u);

  rig.device->ClearLog();
  world->Level()->mHidden = true;
  world->Draw(true, 2);
  EXPECT_EQ(SubsetDraws(), 0u);
}

TEST_F(WorldDraw, BlobShadowFadesWithHeightAndSkipsNoShadowGroups) {
  // The floor lies at y = 0; a ball at heights 65, 102.5 and 140 above it.
  struct Height {
    float y;
    uint32_t alpha;
  };
  for (const Height& h : {Height{65.0f, 255}, Height{102.5f, 127}, Height{140.0f, 0}}) {
    rig.device->ClearLog();
    world->DrawShadow(Vec3(-100, h.y, 0), 23, nullptr, 1.0f, true);
    const plat::RecordedEntry* draw = rig.device->LastDraw();
    ASSERT_NE(draw, nullptr) << h.y;
    ASSERT_EQ(draw->b, 2u) << h.y;  // the floor quad's two triangles under the ball
    ColoredVertex first;
    std::memcpy(&first, draw->vertices.data(), sizeof(first));
    EXPECT_EQ(first.color >> 24, h.alpha) << h.y;
  }
  // Over the overlay sign (NOSHADOW) and the goal at y = 100: only the goal.
  rig.device->ClearLog();
  world->DrawShadow(Vec3(500, 150, 0), 23, nullptr, 1.0f, true);
  ASSERT_NE(rig.device->LastDraw(), nullptr);
  EXPECT_EQ(rig.device->LastDraw()->b, 2u);
  // The pass puts the stage-0 alpha argument back: texture, not its
  // complement.
  uint32_t alphaArgument = 0;
  for (const plat::RecordedEntry& e : rig.device->Log()) {
    if (e.call == RecordedCall::StageState && e.b == plat::kTssAlphaArg1) alphaArgument = e.c;
  }
  EXPECT_EQ(alphaArgument, plat::kTaTexture | plat::kTaAlphaReplicate);
}

TEST_F(WorldDraw, LightsFillTheSlotsInFileOrder) {
  world->ApplyLights();
  ASSERT_NE(rig.graphics->mLights[0], nullptr);
  EXPECT_EQ(rig.graphics->mLights[0]->mSlot, 0);
  EXPECT_TRUE(rig.device->LightOn(0));
  EXPECT_FLOAT_EQ(rig.device->Light(0).specular[0], 0.75f);
  EXPECT_EQ(rig.graphics->mLights[1], nullptr);
}

}  // namespace
