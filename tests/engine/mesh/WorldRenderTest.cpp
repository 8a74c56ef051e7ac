// A world drawn on the real GL device (offscreen): the translucent "T:"
// pass blends over the floor, "O:" groups appear only with the overlays,
// and the blob shadow darkens the floor under the ball.
#include "MeshFixture.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture.h"
#include "engine/mesh/MeshWorld.h"
#include "tools/gen/ImageWriter.h"
#include "tools/gen/WorldWriter.h"

#include <gtest/gtest.h>

namespace {

gen::MaterialModel Glowing(float r, float g, float b, float alpha) {
  gen::MaterialModel m;
  for (float* c : {m.ambient, m.diffuse, m.specular}) c[0] = c[1] = c[2] = 0.0f;
  m.diffuse[3] = alpha;  // drawn only when not 0; translucent when not 1
  m.emissive[0] = r;
  m.emissive[1] = g;
  m.emissive[2] = b;
  return m;
}

gen::WorldModel RenderWorld() {
  gen::WorldModel w;
  gen::WorldGroupModel floor;
  floor.name = "FLOOR";
  floor.material = Glowing(0.8f, 0.8f, 0.8f, 1.0f);
  gen::AddFloor(w, floor, -200, -200, 200, 200, 0);
  gen::WorldGroupModel glass;
  glass.name = "T:GLASS";
  glass.material = Glowing(1.0f, 0.0f, 0.0f, 0.5f);
  gen::AddFloor(w, glass, -200, -100, -100, 100, 20);
  gen::WorldGroupModel sign;
  sign.name = "O:SIGN";
  sign.material = Glowing(0.0f, 0.0f, 1.0f, 1.0f);
  gen::AddFloor(w, sign, 250, -50, 350, 50, 0);
  w.root.groups = {floor, glass, sign};
  gen::ComputeWorldBoxes(w);
  return w;
}

struct Rgb {
  int r, g, b;
};

class WorldRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rig.graphics->HasDevice());
    gen::DataTree tree = meshtest::FreshTree("render");
    ASSERT_TRUE(gen::WriteWorldFile(tree, "Level", RenderWorld()));
    // Opaque at the rim, clear in the middle: complemented, the middle
    // darkens and the clamped rim leaves the floor alone.
    gen::Image shadow(16, 16, gen::Rgba{0, 0, 0, 255});
    shadow.FillRect(4, 4, 8, 8, gen::Rgba{0, 0, 0, 0});
    ASSERT_TRUE(tree.Write("shadow.png", shadow.EncodePng()));
    world = std::make_unique<MeshWorld>(rig.graphics.get(),
                                        meshtest::GamePath("render", "Level").c_str());
    shadowTexture = rig.graphics->LoadTexture(meshtest::GamePath("render", "shadow.png").c_str(), false);
    camera.SetPosition(0, 500, -400);
    camera.SetTarget(50, 0, 0);
    rig.graphics->SetCamera(&camera);
    rig.graphics->BeginScene();
    rig.graphics->Clear(0, 0, 0);
  }

  void TearDown() override {
    if (rig.graphics->HasDevice()) rig.graphics->EndScene();
    if (shadowTexture != nullptr) shadowTexture->Release();
  }

  Rgb At(float x, float y, float z) {
    rig.graphics->SetWorldMatrix(nullptr);
    const Vec3 screen = rig.graphics->ProjectToScreen(Vec3(x, y, z));
    const uint32_t argb = rig.graphics->Device()
                              ->ReadPixels(static_cast<uint32_t>(screen.x),
                                           static_cast<uint32_t>(screen.y), 1, 1)
                              .at(0);
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
  }

  meshtest::Rig rig{true};
  Camera camera;
  std::unique_ptr<MeshWorld> world;
  Texture* shadowTexture = nullptr;
};

TEST_F(WorldRender, TranslucentOverlayAndShadowPasses) {
  world->Draw(true, 1);
  const Rgb floor = At(100, 0, 150);
  EXPECT_NEAR(floor.r, 204, 3);
  EXPECT_NEAR(floor.b, 204, 3);
  const Rgb glass = At(-150, 20, 0);  // half red over the grey floor
  EXPECT_NEAR(glass.r, 229, 4);
  EXPECT_NEAR(glass.g, 102, 4);
  EXPECT_EQ(At(300, 0, 0).b, 0);  // the overlay waits for DrawOverlays

  world->DrawShadow(Vec3(50, 60, 0), 30, shadowTexture, 1.0f, true);
  const Rgb shaded = At(50, 0, 0);
  EXPECT_LT(shaded.r, 40);
  EXPECT_NEAR(At(100, 0, 150).r, 204, 3);  // beyond the shadow's radius

  world->DrawOverlays();
  const Rgb sign = At(300, 0, 0);
  EXPECT_GT(sign.b, 240);
  EXPECT_LT(sign.r, 10);
}

}  // namespace
