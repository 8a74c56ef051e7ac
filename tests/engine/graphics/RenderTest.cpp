// Graphics on the GL device (offscreen): the logical-to-real scale, the
// split-screen halves, mirror mode and the clip-plane shift, on read-back
// pixels.
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tools/gen/ImageWriter.h"

#include <gtest/gtest.h>

namespace {

using testing_gfx::FreshTree;
using testing_gfx::GamePath;
using testing_gfx::GraphicsRig;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class GlGraphics : public ::testing::Test {
 protected:
  void Start(int32_t w, int32_t h, int32_t logicalW, int32_t logicalH) {
    rig = std::make_unique<GraphicsRig>(w, h, true, logicalW, logicalH);
    rig->Start();
    ASSERT_TRUE(rig->graphics->HasDevice());
    rig->graphics->Clear(0, 0, 0);
  }
  std::unique_ptr<GraphicsRig> rig;
};

TEST_F(GlGraphics, LogicalScreenScalesToTheRealOne) {
  Start(640, 480, 800, 600);
  rig->graphics->FillRect(400, 300, 100, 100, Color(1, 1, 1, 1));
  EXPECT_EQ(rig->Pixel(320, 240), kWhite);
  EXPECT_EQ(rig->Pixel(399, 319), kWhite);
  EXPECT_EQ(rig->Pixel(319, 240), kBlack);
  EXPECT_EQ(rig->Pixel(320, 239), kBlack);
  EXPECT_EQ(rig->Pixel(400, 319), kBlack);
  EXPECT_EQ(rig->Pixel(399, 320), kBlack);
}

TEST_F(GlGraphics, SpritesLandInTheirHalfOfTheSplitScreen) {
  gen::DataTree tree = FreshTree("render");
  gen::Image tile(4, 4);
  for (int i = 0; i < 16; ++i) {
    tile.Set(i % 4, i / 4, gen::Rgba{static_cast<uint8_t>(i * 16), 255, static_cast<uint8_t>(255 - i * 16), 255});
  }
  ASSERT_TRUE(tile.WriteTo(tree, "tile.png"));
  Start(800, 600, 800, 600);
  Sprite sprite(rig->graphics.get(), GamePath("render", "tile.png").c_str());
  ASSERT_EQ(sprite.mWidth, 4);
  sprite.GetTexture()->mPointFilter = true;
  auto texel = [](int i) { return 0xFF00FF00u | static_cast<uint32_t>(i * 16) << 16 | static_cast<uint32_t>(255 - i * 16); };

  rig->graphics->SetViewport(1, 0);
  sprite.DrawAt(0, 0);
  rig->graphics->FillRect(402, 2, 2, 2, Color(1, 0, 0, 1));
  EXPECT_EQ(rig->Pixel(399, 0), kBlack);
  // Fills are not offset (and, like every 2D draw, clipped to the viewport).
  EXPECT_EQ(rig->Pixel(402, 2), 0xFFFF0000u);
  EXPECT_EQ(rig->Pixel(401, 1), texel(5));
  for (int i = 0; i < 16; ++i) {
    if (i == 10 || i == 11 || i == 14 || i == 15) continue;  // under the fill
    EXPECT_EQ(rig->Pixel(400 + i % 4, i / 4), texel(i)) << "texel " << i;
  }

  rig->graphics->SetViewport(-1, 0);
  sprite.DrawAt(10, 10);

  EXPECT_EQ(rig->Pixel(10, 10), texel(0));
  EXPECT_EQ(rig->Pixel(13, 13), texel(15));

  // The frame's clear covers both halves, whichever one the viewport holds,
  // and leaves that viewport in place.
  rig->graphics->Clear(0, 0, 1);
  EXPECT_EQ(rig->Pixel(10, 10), 0xFF0000FFu);
  EXPECT_EQ(rig->Pixel(401, 1), 0xFF0000FFu);
  EXPECT_EQ(rig->graphics->Device()->GetViewport().width, 400u);
  rig->graphics->FillRect(500, 10, 4, 4, Color(1, 0, 0, 1));
  EXPECT_EQ(rig->Pixel(501, 11), 0xFF0000FFu) << "still clipped to the left half";
}

// An emissive quad seen from the origin looking down +z, clockwise on the
// screen (a front face), from (x0, y0) to (x1, y1) at depth z.
void DrawQuad(Graphics& g, float x0, float y0, float x1, float y1, float z, const Color& color) {
  Material m;
  m.mEmissive = color;
  m.mDiffuse = Color(0, 0, 0, 1);
  g.Begin3D();
  g.SetWorldMatrix(nullptr);
  g.ApplyMaterial(&m);
  const LitVertex v[4] = {{x0, y1, z, 0, 0, -1, 0, 0}, {x1, y1, z, 0, 0, -1, 1, 0},
                          {x0, y0, z, 0, 0, -1, 0, 1}, {x1, y0, z, 0, 0, -1, 1, 1}};
  g.DrawUP(plat::kPrimTriangleStrip, 2, v, sizeof(LitVertex));
}

TEST_F(GlGraphics, MirrorModeFlipsTheSceneAndKeepsFrontFaces) {
  Start(800, 600, 800, 600);
  Graphics& g = *rig->graphics;
  const Matrix identity;
  g.SetViewMatrix(identity.Data());
  DrawQuad(g, 50, -50, 150, 50, 500, Color(0, 1, 0, 1));
  const Vec3 right = g.ProjectToScreen(Vec3(100, 0, 500));
  ASSERT_GT(right.x, 400.0f);
  const uint32_t rx = static_cast<uint32_t>(right.x), ry = static_cast<uint32_t>(right.y);
  const uint32_t lx = 800 - 1 - rx;
  EXPECT_EQ(rig->Pixel(rx, ry), 0xFF00FF00u);
  EXPECT_EQ(rig->Pixel(lx, ry), kBlack);

  g.Clear(0, 0, 0);
  g.SetMirror(true);
  g.SetViewMatrix(identity.Data());
  g.SetCullMode(kCullSettingCcw);
  DrawQuad(g, 50, -50, 150, 50, 500, Color(0, 1, 0, 1));
  EXPECT_EQ(rig->Pixel(lx, ry), 0xFF00FF00u) << "mirrored, and still a front face";
  EXPECT_EQ(rig->Pixel(rx, ry), kBlack);
}

TEST_F(GlGraphics, ShiftedClipPlanesDrawCoplanarDecalsOnTop) {
  Start(800, 600, 800, 600);
  Graphics& g = *rig->graphics;
  const Matrix identity;
  g.SetViewMatrix(identity.Data());
  // Without the shift a quad slightly behind loses the depth test.
  DrawQuad(g, -40, -40, 40, 40, 100.0f, Color(1, 0, 0, 1));
  DrawQuad(g, -40, -40, 40, 40, 100.5f, Color(0, 0, 1, 1));
  EXPECT_EQ(rig->Pixel(400, 300), 0xFFFF0000u);
  // Near and far pushed out by 0.1: the same quad now passes (less or equal).
  g.ShiftClipPlanesOut();
  DrawQuad(g, -40, -40, 40, 40, 100.5f, Color(0, 1, 0, 1));
  g.ShiftClipPlanesIn();
  EXPECT_EQ(rig->Pixel(400, 300), 0xFF00FF00u);
  EXPECT_FLOAT_EQ(g.mNear, 10.0f);
  EXPECT_FLOAT_EQ(g.mFar, 5000.0f);
}

}  // namespace
