// The 3D companions of Graphics: camera vectors, frustum edges, lights that
// are not installed, the mesh chain's copies and the waving flag's cloth.
#include "MeshFixture.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshChain.h"
#include "engine/graphics/WavingFlag.h"
#include "engine/mesh/Mesh.h"
#include "engine/util/Matrix.h"
#include "engine/util/MatrixMath.h"
#include "tools/gen/MeshWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using plat::RecordedCall;

void ExpectVec(const Vec3& v, float x, float y, float z, const char* what) {
  EXPECT_NEAR(v.x, x, 1e-6f) << what;
  EXPECT_NEAR(v.y, y, 1e-6f) << what;
  EXPECT_NEAR(v.z, z, 1e-6f) << what;
}

TEST(Camera, VectorsOfAnEyeBehindTheOrigin) {
  Camera camera;
  camera.SetPosition(0, 0, -10);
  camera.SetTarget(0, 0, 0);
  ExpectVec(camera.mRight, 1, 0, 0, "right");
  ExpectVec(camera.mUp, 0, 1, 0, "up");
  ExpectVec(camera.mBack, 0, 0, -1, "back");
  camera.MoveAlong(Vec3(0, 0, -5), 100);
  ExpectVec(camera.mEye, 0, 0, -100, "eye");
}

TEST(Frustum, SphereTouchingAPlaneFromOutsideIsStillVisible) {
  Matrix view;
  MatrixLookAtLH(view, Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
  Matrix projection;
  MatrixPerspectiveFovLH(projection, 3.14159265f / 4.0f, 1.0f, 10.0f, 5000.0f);
  Frustum frustum(nullptr);
  frustum.UpdateFrom(Matrix(), view, projection);
  // The far plane is z = 5000: a sphere of radius 10 reaching it from
  // outside is visible (up to the rounding of the plane), one a little
  // further is not.
  EXPECT_TRUE(frustum.SphereVisible(0, 0, 5009.9f, 10));
  EXPECT_FALSE(frustum.SphereVisible(0, 0, 5010.5f, 10));
  EXPECT_TRUE(frustum.SphereVisible(0, 0, 100, 1));
  EXPECT_FALSE(frustum.SphereVisible(0, 0, -100, 1));
}

TEST(Light, NotInstalledItOnlyStores) {
  meshtest::Rig rig;
  rig.device->ClearLog();
  Light light(rig.graphics.get());
  light.SetPosition(1, 2, 3);
  light.SetTarget(1, 2, 4);
  light.Enable(false);
  EXPECT_EQ(rig.device->Count(RecordedCall::Light), 0u);
  EXPECT_EQ(rig.device->Count(RecordedCall::LightEnable), 0u);
  light.mSlot = 2;
  rig.graphics->mLights[2] = &light;
  light.Enable(true);
  EXPECT_TRUE(rig.device->LightOn(2));
  EXPECT_FLOAT_EQ(rig.device->Light(2).direction[2], 1.0f);
}  // the destructor empties slot 2

TEST(MeshChain, CopiesAlongTheSegmentAlternateFromTheSecondMatrix) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("chain");
  gen::MeshModel link;
  gen::MeshGroupModel group;
  const float min[3] = {-1, -1, -1};
  const float max[3] = {1, 1, 1};
  group.strips = gen::BoxStrips(min, max);
  link.groups = {group};
  gen::ComputeMeshBox(link);
  ASSERT_TRUE(gen::WriteMeshFile(tree, "Link", link));
  Mesh mesh(rig.graphics.get());
  ASSERT_TRUE(mesh.Load(meshtest::GamePath("chain", "Link").c_str(), true));

  MeshChain chain(rig.graphics.get());
  chain.mFirst.Scale(2.0f);  // tells the copies apart by their world matrix
  rig.device->ClearLog();
  chain.Draw(Vec3(0, 0, 100), Vec3(0, 0, 195), &mesh, 10.0f);
  EXPECT_EQ(rig.device->Count(RecordedCall::DrawIndexed), 9u);  // 95 units at spacing 10
  EXPECT_EQ(rig.graphics->mWorld.At(0, 0), 1.0f);  // the ninth copy uses the second matrix
  EXPECT_EQ(rig.graphics->mWorld.At(3, 2), 180.0f);
  EXPECT_EQ(rig.device->Count(RecordedCall::RenderState, plat::kRsAlphaTestEnable), 2u);
  chain.Draw(Vec3(0, 0, 0), Vec3(0, 0, 25), &mesh, 10.0f);
  EXPECT_EQ(rig.graphics->mWorld.At(0, 0), 2.0f);  // two copies: the second uses the first matrix
  rig.device->ClearLog();
  chain.Draw(Vec3(0, 0, 0), Vec3(0, 0, 5), &mesh, 10.0f);
  EXPECT_EQ(rig.device->Count(RecordedCall::DrawIndexed), 0u);
}

TEST(WavingFlag, ClothStartsAtThePoleKeepsItsLengthAndTapersToAPoint) {
  meshtest::Rig rig;
  WavingFlag flag(rig.graphics.get());
  flag.mTapered = true;
  flag.SetSegments();
  flag.Rebuild();
  const std::vector<LitVertex>& v = flag.mVertices;
  ASSERT_EQ(v.size(), 22u);
  EXPECT_EQ(v[0].x, 0.0f);  // the pole: no sideways offset
  EXPECT_EQ(v[1].x, 0.0f);
  EXPECT_EQ(v[0].z, 0.0f);
  EXPECT_FLOAT_EQ(v[20].y, -37.5f);  // the tip: both at half height
  EXPECT_FLOAT_EQ(v[21].y, -37.5f);
  for (int i = 1; i <= 10; ++i) {
    const float dx = v[static_cast<size_t>(2 * i)].x - v[static_cast<size_t>(2 * i - 2)].x;
    const float dz = v[static_cast<size_t>(2 * i)].z - v[static_cast<size_t>(2 * i - 2)].z;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 10.0f, 1e-3f) << i;
  }
  // One rebuild per frame: a second draw in the same frame leaves edits.
  flag.mVertices[4].x = 123.0f;
  flag.Rebuild();
  EXPECT_EQ(flag.mVertices[4].x, 123.0f);
  ++rig.graphics->mFrameCounter;
  flag.Rebuild();
  EXPECT_NE(flag.mVertices[4].x, 123.0f);
}

TEST(WavingFlag, OutsideTheViewItLeavesTheCullModeAlone) {
  meshtest::Rig rig;
  WavingFlag flag(rig.graphics.get());
  Matrix far;
  far.Translate(0, 0, -100000);
  rig.graphics->SetCullMode(3);
  rig.device->ClearLog();
  flag.Draw(&far, nullptr);
  EXPECT_EQ(rig.device->Count(RecordedCall::RenderState, plat::kRsCullMode), 0u);
}

// The view test is made around the placement's own origin: a flag placed
// well inside the view, far from the world origin, is drawn.
TEST(WavingFlag, IsCulledByWhereItStands) {
  struct Case {
    float x, z;
    bool drawn;
  };
  const Case cases[] = {{0, 3000, true}, {800, 2000, true}, {0, -3000, false}, {0, 7000, false}};
  for (const Case& c : cases) {
    meshtest::Rig rig;
    Camera camera;
    camera.SetPosition(0, 0, 0);
    camera.SetTarget(0, 0, 1);
    rig.graphics->SetViewMatrix(camera.mView.Data());
    WavingFlag flag(rig.graphics.get());
    Matrix placement;
    placement.Translate(c.x, 0, c.z);
    rig.device->ClearLog();
    flag.Draw(&placement, nullptr);
    const size_t draws = rig.device->Count(RecordedCall::Draw) + rig.device->Count(RecordedCall::DrawUP);
    EXPECT_EQ(draws, c.drawn ? 1u : 0u) << c.x << ", " << c.z;
  }
}

}  // namespace
