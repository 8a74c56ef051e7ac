// Sprites on the recording device: cut-out coordinates, the translucent
// rule, placement with the logical scale and the viewport origin, rotation.
#include "engine/graphics/Camera.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "tests/engine/graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

namespace {

using testing_gfx::GraphicsRig;
using testing_gfx::VerticesOf;

// A texture of a given size without an image.
struct FakeTexture {
  // The name has no image behind it, so loading fails and leaves the texture empty. The size is
  // then set by hand, and the recorded failure box is cleared to keep it out of later checks.
  FakeTexture(Graphics* g, int32_t w, int32_t h) : texture(g, "gfx-fixture\\none.png") {
    texture.mWidth = w;
    texture.mHeight = h;
    plat::ClearRecordedMessageBoxes();
  }
  Texture texture;
};

std::vector<ScreenVertex> LastQuad(const GraphicsRig& rig) {
  const plat::RecordedEntry* e = rig.device->LastDraw();
  // Without a draw the result is empty, and the callers' at() then throws instead of reading past
  // the end.
  return e ? VerticesOf<ScreenVertex>(*e) : std::vector<ScreenVertex>{};
}

TEST(SpriteCutOut, FarEdgeIsTheLastTexel) {
  GraphicsRig rig(800, 600);
  rig.Start();
  FakeTexture t(rig.graphics.get(), 256, 256);
  Sprite s(rig.graphics.get(), &t.texture, 0, 0, 64, 32);
  const SpriteRect r = s.GetRect();
  EXPECT_FLOAT_EQ(r.ua, 0.0f);
  EXPECT_FLOAT_EQ(r.va, 0.0f);
  // The cut-out is 64 texels wide, so its far edge is (64 - 1) / 256, while mWidth remains the
  // full 64.
  EXPECT_FLOAT_EQ(r.ub, 63.0f / 256.0f);
  EXPECT_FLOAT_EQ(r.vb, 31.0f / 256.0f);
  EXPECT_EQ(s.mWidth, 64);
  // DrawStretched leaves the sprite's own vertices alone.
  s.DrawStretched(0, 0, 10, 10, 0.5f, 0.5f, 1, 1, Color(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(s.GetRect().ub, 63.0f / 256.0f);
  // The stretched coordinates reached the device, although the sprite's own rectangle did not
  // change.
  EXPECT_FLOAT_EQ(LastQuad(rig).at(0).u, 0.5f);
}

TEST(SpriteDraw, TranslucentFollowsTheColourAlpha) {
  GraphicsRig rig(800, 600);
  rig.Start();
  FakeTexture t(rig.graphics.get(), 32, 32);
  Sprite s(rig.graphics.get(), &t.texture, 0, 0, 32, 32);
  s.Draw(0, 0, Color(1, 1, 1, 0.5f));
  EXPECT_TRUE(s.mMaterial.mTranslucent);
  EXPECT_EQ(rig.device->GetRenderState(plat::kRsAlphaBlendEnable), 1u);
  // The opaque colour comes right after a half-transparent Draw, so a DrawRotated that recomputed
  // the flag would clear it here. The Draw that follows does clear it.
  s.DrawRotated(10, 10, 0, 1, Color(1, 1, 1, 1));
  EXPECT_TRUE(s.mMaterial.mTranslucent) << "DrawRotated leaves the flag";
  s.Draw(0, 0, Color(1, 1, 1, 1));
  EXPECT_FALSE(s.mMaterial.mTranslucent);
  EXPECT_EQ(LastQuad(rig).at(0).color, 0xFFFFFFFFu);
}

TEST(SpriteDraw, ScaledAndOffsetByTheViewportButFillsAreNot) {
  // A real width of 640 for a logical 800 gives the scale 0.8, so 400 lands on 320 and 300 on 240.
  GraphicsRig rig(640, 480, false, 800, 600);
  rig.Start();
  FakeTexture t(rig.graphics.get(), 33, 20);
  Sprite s(rig.graphics.get(), &t.texture, 0, 0, 33, 20);
  s.Draw(400, 300, Color(1, 1, 1, 1));
  std::vector<ScreenVertex> v = LastQuad(rig);
  EXPECT_FLOAT_EQ(v.at(0).x, 320.0f);
  EXPECT_FLOAT_EQ(v.at(0).y, 240.0f);
  // Vertex 3 is the lower right corner. The scale applies to the position and the width together:
  // 433 * 0.8 = 346.4.
  EXPECT_FLOAT_EQ(v.at(3).x, (400.0f + 33.0f) * 0.8f);

  // The second rig has a scale of 1, so the viewport's offset shows up on its own.
  GraphicsRig split(800, 600);
  split.Start();
  FakeTexture t2(split.graphics.get(), 33, 20);
  Sprite s2(split.graphics.get(), &t2.texture, 0, 0, 33, 20);
  split.graphics->SetViewport(1, 0);
  s2.Draw(0, 0, Color(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(LastQuad(split).at(0).x, 400.0f) << "the right half's left edge";
  split.graphics->FillRect(0, 0, 10, 10, Color(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(LastQuad(split).at(0).x, 0.0f) << "fills are not offset";
  s2.DrawCentered(100, 100, Color(1, 1, 1, 1));
  // Half of the odd width is cut to a whole number: 33 / 2 gives 16, and 100 - 16 = 84, to which
  // the right half's 400 is added.
  EXPECT_FLOAT_EQ(LastQuad(split).at(0).x, 400.0f + 84.0f) << "33 pixels centred at 100";
}

TEST(SpriteDraw, RotatedTurnsClockwiseAboutTheCentre) {
  GraphicsRig rig(800, 600);
  rig.Start();
  FakeTexture t(rig.graphics.get(), 40, 20);
  Sprite s(rig.graphics.get(), &t.texture, 0, 0, 40, 20);
  s.DrawCentered(100, 100, Color(1, 1, 1, 1));
  const std::vector<ScreenVertex> centred = LastQuad(rig);
  s.DrawRotated(100, 100, 0, 1, Color(1, 1, 1, 1));
  const std::vector<ScreenVertex> zero = LastQuad(rig);
  // At angle 0 and scale 1 the two calls must agree, which fixes the pivot at the picture's
  // centre. The tolerance leaves room for rounding in the rotation.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(zero.at(i).x, centred.at(i).x, 1e-3f) << i;
    EXPECT_NEAR(zero.at(i).y, centred.at(i).y, 1e-3f) << i;
  }
  // A quarter turn clockwise (y down): the top-left corner goes to the top
  // right of the turned picture.
  s.DrawRotated(100, 100, 90, 1, Color(1, 1, 1, 1));
  const std::vector<ScreenVertex> turned = LastQuad(rig);
  // The top-left corner lies at (-20, -10) from the centre. A clockwise quarter turn with y down
  // maps (x, y) to (-y, x), giving (10, -20) and so (110, 80).
  EXPECT_NEAR(turned.at(0).x, 110.0f, 1e-3f);
  EXPECT_NEAR(turned.at(0).y, 80.0f, 1e-3f);
  EXPECT_NEAR(turned.at(3).x, 90.0f, 1e-3f);
  EXPECT_NEAR(turned.at(3).y, 120.0f, 1e-3f);
}

TEST(SpriteBillboard, FacesTheCameraAndNeedsOne) {
  GraphicsRig rig(800, 600);
  rig.Start();
  FakeTexture t(rig.graphics.get(), 40, 20);
  Sprite s(rig.graphics.get(), &t.texture, 0, 0, 40, 20);
  // Empties the log so that a null LastDraw can only mean that this call drew nothing.
  rig.device->ClearLog();
  s.DrawBillboard(Vec3(0, 0, 0), 1.0f, nullptr);
  EXPECT_EQ(rig.device->LastDraw(), nullptr) << "no camera: nothing drawn";

  Camera camera;
  camera.SetPosition(0, 0, -100);
  camera.SetTarget(0, 0, 0);
  rig.graphics->SetCamera(&camera);
  Material given;
  s.DrawBillboard(Vec3(5, 0, 0), 2.0f, &given);
  ASSERT_NE(rig.device->LastDraw(), nullptr);
  const std::vector<LitVertex> v = VerticesOf<LitVertex>(*rig.device->LastDraw());
  ASSERT_EQ(v.size(), 4u);
  struct Corner { float x, y, u, v; };
  // At scale 2 the 40 by 20 sprite spans 80 by 40 around (5, 0), so x runs from -35 to 45 and y
  // from -20 to 20. The coordinates reach a full 1 here, not the last texel as in GetRect.
  const Corner expect[4] = {{45, -20, 1, 1}, {-35, -20, 0, 1}, {45, 20, 1, 0}, {-35, 20, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[i].x, expect[i].x, 1e-4f) << i;
    EXPECT_NEAR(v[i].y, expect[i].y, 1e-4f) << i;
    EXPECT_EQ(v[i].u, expect[i].u) << i;
    EXPECT_EQ(v[i].v, expect[i].v) << i;
    // The normals point down -z, towards the camera at z = -100.
    EXPECT_EQ(v[i].nz, -1.0f) << i;
  }
  EXPECT_EQ(given.mTexture, &t.texture) << "the given material takes the sprite's texture";
  // The camera is a local declared after the rig and is destroyed before it, so the graphics must
  // let go of the pointer first.
  rig.graphics->SetCamera(nullptr);
}

}  // namespace
