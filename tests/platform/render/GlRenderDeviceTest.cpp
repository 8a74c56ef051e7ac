// The GL device on the offscreen driver: one small scene per convention that
// the GL mapping could get wrong, checked on read-back pixels.
#include "platform/image/ImageDecoder.h"
#include "platform/render/RenderDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace plat {
namespace {

constexpr uint32_t kSize = 64;

// These structs are handed to the device as raw bytes with sizeof as the stride, so their field
// order and size must agree with the vertex format set before each draw.
struct Lit { float x, y, z, nx, ny, nz, u, v; };
struct Colored { float x, y, z, nx, ny, nz; uint32_t color; float u, v; };
struct Screen { float x, y, z, rhw; uint32_t color; float u, v; };

class GlDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    mSystem = CreateGlRenderSystem();
    ASSERT_TRUE(mSystem);
    PresentParams p;
    p.backBufferWidth = kSize;
    p.backBufferHeight = kSize;
    p.windowed = true;
    uint32_t result = 0;
    mDevice = mSystem->CreateDevice(kVpHardware, p, &result);
    ASSERT_TRUE(mDevice) << RenderResultText(result);
    // With lighting off, vertex colours reach the pixels unchanged, which the exact colour checks
    // rely on; the directional light test turns it on again.
    mDevice->SetRenderState(kRsLighting, 0);
    mDevice->Clear(kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
  }

  uint32_t Pixel(uint32_t x, uint32_t y) { return mDevice->ReadPixels(x, y, 1, 1).at(0); }

  // A triangle in clip space (identity matrices), `clockwise` on the screen.
  void DrawTriangle(bool clockwise, uint32_t color, float z = 0.5f) {
    Colored v[3] = {{-0.8f, -0.8f, z, 0, 0, -1, color, 0, 0},
                    {0.0f, 0.8f, z, 0, 0, -1, color, 0, 0},
                    {0.8f, -0.8f, z, 0, 0, -1, color, 0, 0}};
    // Swapping two corners reverses the winding but covers the same pixels, so only culling can
    // change the result.
    if (!clockwise) std::swap(v[1], v[2]);
    mDevice->SetVertexFormat(kFvfColoredVertex);
    mDevice->DrawPrimitiveUP(kPrimTriangleList, 1, v, sizeof(Colored));
  }

  // A 2D rectangle of pre-transformed vertices.
  void DrawRect(float x0, float y0, float x1, float y1, uint32_t color, float u1 = 1, float v1 = 1) {
    // The corners run in strip order: top left, top right, bottom left, bottom right. Their depth
    // of 1 equals the cleared depth, so they pass the less-or-equal test on a fresh target.
    Screen v[4] = {{x0, y0, 1, 1, color, 0, 0}, {x1, y0, 1, 1, color, u1, 0},
                   {x0, y1, 1, 1, color, 0, v1}, {x1, y1, 1, 1, color, u1, v1}};
    mDevice->SetVertexFormat(kFvfScreenVertex);
    mDevice->DrawPrimitiveUP(kPrimTriangleStrip, 2, v, sizeof(Screen));
  }

  // The device is declared after the system, so it is destroyed first.
  std::unique_ptr<RenderSystem> mSystem;
  std::unique_ptr<RenderDevice> mDevice;
};

// Picks one 8-bit channel out of an ARGB value: shift 16 is red, 8 is green and 0 is blue.
int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

TEST_F(GlDevice, CullsByScreenWinding) {
  struct Case { const char* name; uint32_t cull; bool clockwise; bool drawn; };
  const Case cases[] = {
      {"ccw cull keeps clockwise", kCullCcw, true, true},
      {"ccw cull drops counter-clockwise", kCullCcw, false, false},
      {"cw cull drops clockwise", kCullCw, true, false},
      {"cw cull keeps counter-clockwise", kCullCw, false, true},
      {"none keeps both", kCullNone, false, true},
  };
  for (const Case& c : cases) {
    // Without a clear for each case, white left by an earlier triangle would make a culled one
    // look drawn.
    mDevice->Clear(kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
    mDevice->SetRenderState(kRsCullMode, c.cull);
    DrawTriangle(c.clockwise, 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2) == 0xFFFFFFFFu, c.drawn) << c.name;
  }
  // The triangle's apex points up on the screen (y grows downwards).
  EXPECT_EQ(Pixel(kSize / 2, 10), 0xFFFFFFFFu);
  // The last case left a triangle on the target. Its base at y = -0.8 falls at 1.8 * 32 = 57.6
  // pixels from the top, so row 60 is still background.
  EXPECT_EQ(Pixel(kSize / 2, kSize - 4), 0xFF000000u);
}

TEST_F(GlDevice, DepthTestIsLessOrEqualAndFollowsTheDepthRange) {
  mDevice->SetRenderState(kRsCullMode, kCullNone);
  // The draws in this test build on each other's depth values, so there is no clear between them.
  DrawTriangle(true, 0xFFFF0000u, 0.5f);
  DrawTriangle(true, 0xFF00FF00u, 0.5f);  // same depth: passes
  EXPECT_EQ(Pixel(kSize / 2, kSize / 2), 0xFF00FF00u);
  DrawTriangle(true, 0xFF0000FFu, 0.6f);  // behind: fails
  EXPECT_EQ(Pixel(kSize / 2, kSize / 2), 0xFF00FF00u);
  DrawTriangle(true, 0xFF0000FFu, 0.4f);
  EXPECT_EQ(Pixel(kSize / 2, kSize / 2), 0xFF0000FFu);
}

TEST_F(GlDevice, ViewportOriginIsTopLeft) {
  mDevice->SetRenderState(kRsCullMode, kCullNone);
  mDevice->SetViewport(Viewport{0, 0, kSize / 2, kSize / 2, 0.0f, 1.0f});
  // The quad spans the whole of clip space, so it fills exactly the 32 by 32 viewport. Were the
  // origin at the bottom left, pixel (4, 60) would be lit instead of (4, 4).
  Colored quad[4] = {{-1, 1, 0.5f, 0, 0, -1, 0xFFFFFFFFu, 0, 0}, {1, 1, 0.5f, 0, 0, -1, 0xFFFFFFFFu, 0, 0},
                     {-1, -1, 0.5f, 0, 0, -1, 0xFFFFFFFFu, 0, 0}, {1, -1, 0.5f, 0, 0, -1, 0xFFFFFFFFu, 0, 0}};
  mDevice->SetVertexFormat(kFvfColoredVertex);
  mDevice->DrawPrimitiveUP(kPrimTriangleStrip, 2, quad, sizeof(Colored));
  EXPECT_EQ(Pixel(4, 4), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(kSize - 4, kSize - 4), 0xFF000000u);
  EXPECT_EQ(Pixel(4, kSize - 4), 0xFF000000u);
  // A clear covers the viewport only.
  mDevice->Clear(kClearTarget, 0xFFFF0000u, 1.0f, 0);
  EXPECT_EQ(Pixel(4, 4), 0xFFFF0000u);
  EXPECT_EQ(Pixel(kSize - 4, kSize - 4), 0xFF000000u);
}

TEST_F(GlDevice, PreTransformedPixelCentresAreWholeCoordinates) {
  // A rectangle from (10, 10) to (20, 20) covers pixels 10..19 exactly.
  DrawRect(10, 10, 20, 20, 0xFFFFFFFFu);
  // The left and top edges are included and the right and bottom ones are not: 20 - 10 gives ten
  // pixels each way, with 9 and 20 left black.
  EXPECT_EQ(Pixel(10, 10), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(19, 19), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(9, 10), 0xFF000000u);
  EXPECT_EQ(Pixel(20, 19), 0xFF000000u);
  EXPECT_EQ(Pixel(19, 20), 0xFF000000u);
}

TEST_F(GlDevice, PointSampledTextureLandsTexelForTexel) {
  auto texture = mDevice->CreateTexture(4, 4, 1, kFmtA8R8G8B8);
  ASSERT_TRUE(texture);
  uint32_t pitch = 0;
  uint32_t* p = texture->Lock(0, &pitch);
  // Each texel gets its own colour, so a shifted, flipped or swapped lookup shows. Texel 5 has red
  // 80 and blue 175, which is 0xFF5000AF.
  for (uint32_t i = 0; i < 16; ++i) p[i] = 0xFF000000u | (i * 16u) << 16 | (255 - i * 16u);
  texture->Unlock(0);
  mDevice->SetTexture(0, texture.get());
  // Point filtering keeps neighbouring texels from mixing, so the colours can be compared exactly.
  mDevice->SetTextureStageState(0, kTssMagFilter, kTexfPoint);
  mDevice->SetTextureStageState(0, kTssMinFilter, kTexfPoint);
  // Four pixels each way span texture coordinates 0 to 1 over four texels, so each pixel shows one
  // texel.
  DrawRect(8, 8, 12, 12, 0xFFFFFFFFu);
  for (uint32_t y = 0; y < 4; ++y) {
    for (uint32_t x = 0; x < 4; ++x) {
      const uint32_t i = y * 4 + x;
      EXPECT_EQ(Pixel(8 + x, 8 + y), 0xFF000000u | (i * 16u) << 16 | (255 - i * 16u)) << x << "," << y;
    }
  }
}

TEST_F(GlDevice, StageOperationsModulateOrSelect) {
  auto texture = mDevice->CreateTexture(1, 1, 1, kFmtX8R8G8B8);
  ASSERT_TRUE(texture);
  *texture->Lock(0, nullptr) = 0xFF8080FFu;
  texture->Unlock(0);
  struct Case { const char* name; uint32_t op; bool textured; uint32_t expect; };
  // Modulate multiplies channels as fractions of 255: 0x80 * 0x80 / 255 is about 0x40, and the
  // texture's blue 0xFF times the diffuse 0 is 0. An empty stage multiplies by white, which leaves
  // the diffuse colour as it was.
  const Case cases[] = {
      {"modulate", kTopModulate, true, 0xFF404000u},
      {"select texture", kTopSelectArg1, true, 0xFF8080FFu},
      {"select diffuse", kTopSelectArg2, true, 0xFF808000u},
      {"empty stage is white", kTopModulate, false, 0xFF808000u},
  };
  for (const Case& c : cases) {
    mDevice->SetTexture(0, c.textured ? texture.get() : nullptr);
    mDevice->SetTextureStageState(0, kTssColorOp, c.op);
    DrawRect(0, 0, 8, 8, 0xFF808000u);
    const uint32_t got = Pixel(4, 4);
    for (int shift : {16, 8, 0}) {
      // The tolerance of 1 allows for rounding in the multiplication.
      EXPECT_NEAR(Channel(got, shift), Channel(c.expect, shift), 1) << c.name;
    }
  }
}

TEST_F(GlDevice, AlphaBlendAndAlphaTest) {
  mDevice->SetRenderState(kRsAlphaBlendEnable, 1);
  mDevice->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
  mDevice->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
  mDevice->SetTextureStageState(0, kTssAlphaOp, kTopModulate);
  mDevice->SetTextureStageState(0, kTssAlphaArg1, kTaTexture | kTaAlphaReplicate);
  mDevice->SetTextureStageState(0, kTssAlphaArg2, kTaDiffuse);
  // White at alpha 128 over black gives 255 * 128 / 255 = 128. The stage has no texture and counts
  // as white, so the alpha is the vertex's own.
  DrawRect(0, 0, 8, 8, 0x80FFFFFFu);
  EXPECT_NEAR(Channel(Pixel(4, 4), 16), 128, 1);

  // Blending goes off so that a pixel that passes the alpha test is written at full strength.
  // Alpha 0x7F is 127, just under the reference of 128, and 0x80 meets it exactly.
  mDevice->SetRenderState(kRsAlphaBlendEnable, 0);
  mDevice->SetRenderState(kRsAlphaTestEnable, 1);
  mDevice->SetRenderState(kRsAlphaFunc, kCmpGreaterEqual);
  mDevice->SetRenderState(kRsAlphaRef, 128);
  DrawRect(10, 0, 18, 8, 0x7FFFFFFFu);
  DrawRect(20, 0, 28, 8, 0x80FFFFFFu);
  EXPECT_EQ(Pixel(14, 4), 0xFF000000u);
  EXPECT_EQ(Channel(Pixel(24, 4), 16), 255);
}

// The engine's left-handed perspective: 45 degrees, aspect 1, near 1, far 1000.
void Perspective(float m[16]) {
  std::memset(m, 0, sizeof(float) * 16);
  // The angle is half of the 45 degree field of view, which gives a scale of about 2.414.
  const float cot = 1.0f / std::tan(22.5f * 3.14159265f / 180.0f);
  const float n = 1.0f, f = 1000.0f;
  m[0] = cot;
  m[5] = cot;
  // Together with m[14] this maps depth 1 to 0 and depth 1000 to 1 after the divide by w; m[11]
  // copies the eye depth into w.
  m[10] = f / (f - n);
  m[11] = 1.0f;
  m[14] = -n * f / (f - n);
}

TEST_F(GlDevice, LinearFogFollowsEyeDistance) {
  float projection[16];
  Perspective(projection);
  mDevice->SetTransform(kTransformProjection, projection);
  mDevice->SetRenderState(kRsCullMode, kCullNone);
  mDevice->SetRenderState(kRsFogEnable, 1);
  mDevice->SetRenderState(kRsFogColor, 0xFFFF0000u);
  mDevice->SetRenderState(kRsFogVertexMode, kFogLinear);
  // Render states take 32-bit integers, so the fog distances are passed as the bit patterns of
  // their floats.
  mDevice->SetRenderState(kRsFogStart, FloatBits(0.0f));
  mDevice->SetRenderState(kRsFogEnd, FloatBits(100.0f));
  struct Case { float distance; int red, green; };
  // White fades to red, so red stays at 255 and green falls as 255 * (1 - d / 100): about 191 at
  // 25 and 128 at 50. Beyond the fog end it is held at 0.
  for (const Case& c : {Case{25.0f, 255, 191}, Case{50.0f, 255, 128}, Case{150.0f, 255, 0}}) {
    // The quads are drawn from near to far, so without clearing the depth each later one would
    // fail behind the one before.
    mDevice->Clear(kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
    // Half the quad's width equals its distance, so its edges project to about 2.4 times the edge
    // of the view and the centre pixel is covered at every depth.
    const float d = c.distance, s = d;  // a quad filling the view at depth d
    Colored quad[4] = {{-s, s, d, 0, 0, -1, 0xFFFFFFFFu, 0, 0}, {s, s, d, 0, 0, -1, 0xFFFFFFFFu, 0, 0},
                       {-s, -s, d, 0, 0, -1, 0xFFFFFFFFu, 0, 0}, {s, -s, d, 0, 0, -1, 0xFFFFFFFFu, 0, 0}};
    mDevice->SetVertexFormat(kFvfColoredVertex);
    mDevice->DrawPrimitiveUP(kPrimTriangleStrip, 2, quad, sizeof(Colored));
    const uint32_t got = Pixel(kSize / 2, kSize / 2);
    EXPECT_EQ(Channel(got, 16), c.red) << d;
    EXPECT_NEAR(Channel(got, 8), c.green, 2) << d;
  }
}

TEST_F(GlDevice, DirectionalLightLightsFacesTowardIt) {
  float projection[16];
  Perspective(projection);
  mDevice->SetTransform(kTransformProjection, projection);
  mDevice->SetRenderState(kRsCullMode, kCullNone);
  mDevice->SetRenderState(kRsLighting, 1);
  DeviceMaterial m;
  m.diffuse[0] = m.diffuse[1] = m.diffuse[2] = m.diffuse[3] = 1.0f;
  mDevice->SetMaterial(m);
  DeviceLight light;
  light.type = kLightDirectional;
  // Only green is set and the material is white, so a fully lit face comes out pure green.
  light.diffuse[1] = 1.0f;
  light.direction[0] = 0.0f;
  light.direction[1] = 0.0f;
  light.direction[2] = 1.0f;  // shining away from the eye, onto faces that look at it
  mDevice->SetLight(0, light);
  mDevice->LightEnable(0, true);
  // A view that looks down +z from the origin, set after the light: the
  // light must follow the world, not the eye.
  float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  mDevice->SetTransform(kTransformView, view);
  // A normal of -1 points straight against the light's direction and gets full intensity; +1
  // points along it and gets none. Culling is off, so the normal alone decides.
  for (float nz : {-1.0f, 1.0f}) {
    mDevice->Clear(kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
    Lit quad[4] = {{-50, 50, 50, 0, 0, nz, 0, 0}, {50, 50, 50, 0, 0, nz, 0, 0},
                   {-50, -50, 50, 0, 0, nz, 0, 0}, {50, -50, 50, 0, 0, nz, 0, 0}};
    mDevice->SetVertexFormat(kFvfLitVertex);
    mDevice->DrawPrimitiveUP(kPrimTriangleStrip, 2, quad, sizeof(Lit));
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2), nz < 0 ? 0xFF00FF00u : 0xFF000000u) << nz;
  }
}

TEST_F(GlDevice, DrawsFromVertexAndIndexBuffers) {
  mDevice->SetRenderState(kRsCullMode, kCullNone);
  auto vb = mDevice->CreateVertexBuffer(4 * sizeof(Colored), kUsageWriteOnly, kFvfColoredVertex);
  auto ib = mDevice->CreateIndexBuffer(6 * 2, kUsageWriteOnly, kIndex16);
  ASSERT_TRUE(vb && ib);
  auto* v = static_cast<Colored*>(vb->Lock());
  // The quad spans x from -1 to 0 and y from 0 to 1, which is pixels 0 to 31 each way.
  const Colored quad[4] = {{-1, 1, 0.5f, 0, 0, -1, 0xFF00FF00u, 0, 0}, {0, 1, 0.5f, 0, 0, -1, 0xFF00FF00u, 0, 0},
                           {-1, 0, 0.5f, 0, 0, -1, 0xFF00FF00u, 0, 0}, {0, 0, 0.5f, 0, 0, -1, 0xFF00FF00u, 0, 0}};
  std::memcpy(v, quad, sizeof quad);
  vb->Unlock();
  auto* idx = static_cast<uint16_t*>(ib->Lock());
  // Two triangles share the edge between corners 1 and 2; with culling off their winding does not
  // matter.
  const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
  std::memcpy(idx, indices, sizeof indices);
  ib->Unlock();
  mDevice->SetVertexFormat(kFvfColoredVertex);
  mDevice->SetStreamSource(vb.get(), sizeof(Colored));
  mDevice->SetIndices(ib.get(), 0);
  mDevice->DrawIndexedPrimitive(kPrimTriangleList, 0, 4, 0, 2);
  EXPECT_EQ(Pixel(8, 8), 0xFF00FF00u) << "the top-left quarter";
  EXPECT_EQ(Pixel(kSize - 8, kSize - 8), 0xFF000000u);

  // Draws that would read past a buffer are dropped, not sent.
  mDevice->Clear(kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
  idx = static_cast<uint16_t*>(ib->Lock());
  idx[5] = 4000;
  ib->Unlock();
  // The first triangle's indices are still valid and it covers pixel (8, 8), so black there shows
  // that one bad index drops the whole draw.
  mDevice->DrawIndexedPrimitive(kPrimTriangleList, 0, 4, 0, 2);
  // Starting at index 3, two triangles need indices 3 to 8, but the buffer holds six.
  mDevice->DrawIndexedPrimitive(kPrimTriangleList, 0, 4, 3, 2);
  // A strip of two triangles from vertex 1 needs vertices 1 to 4, and the last one is 3.
  mDevice->DrawPrimitive(kPrimTriangleStrip, 1, 2);
  EXPECT_EQ(Pixel(8, 8), 0xFF000000u);
  // The same stream still draws when the range fits, so the black pixel came from the dropped
  // draws and not from lost state.
  mDevice->DrawPrimitive(kPrimTriangleStrip, 0, 2);
  EXPECT_EQ(Pixel(8, 8), 0xFF00FF00u);
}

TEST_F(GlDevice, ATextureOrBufferDestroyedWhileBoundIsUnbound) {
  auto texture = mDevice->CreateTexture(1, 1, 1, kFmtX8R8G8B8);
  *texture->Lock(0, nullptr) = 0xFFFF0000u;
  texture->Unlock(0);
  mDevice->SetTexture(0, texture.get());
  auto vb = mDevice->CreateVertexBuffer(4 * sizeof(Screen), kUsageWriteOnly, kFvfScreenVertex);
  mDevice->SetVertexFormat(kFvfScreenVertex);
  mDevice->SetStreamSource(vb.get(), sizeof(Screen));
  // Both objects are destroyed while the device still has them bound, so the draws below must not
  // reach for them.
  texture.reset();
  vb.reset();
  mDevice->DrawPrimitive(kPrimTriangleStrip, 0, 2);  // no stream any more: nothing
  DrawRect(0, 0, 8, 8, 0xFF00FF00u);                  // and an empty stage: white
  EXPECT_EQ(Pixel(4, 4), 0xFF00FF00u);
}

}  // namespace
}  // namespace plat
