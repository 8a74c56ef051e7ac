// Graphics on the recording device: device creation, the format and depth
// choices, the state caches, the viewport, mirror, fog and the settings.
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/util/MatrixMath.h"
#include "tests/engine/graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using plat::RecordedCall;
using testing_gfx::GraphicsRig;

// Picks the best 32-bit and the best 16-bit format from the listed display modes. X8R8G8B8 ranks
// above A8R8G8B8 and X1R5G5B5 above A4R4G4B4; with nothing listed for a depth, its default stays,
// R8G8B8 or R5G6B5.
TEST(GraphicsDevice, RanksDisplayFormats) {
  struct Case {
    const char* name;
    std::vector<uint32_t> formats;
    uint32_t best32, best16;
  };
  const Case cases[] = {
      {"X8R8G8B8 and R5G6B5", {plat::kFmtX8R8G8B8, plat::kFmtR5G6B5}, plat::kFmtX8R8G8B8, plat::kFmtR5G6B5},
      {"no 16-bit mode keeps R5G6B5", {plat::kFmtA8R8G8B8}, plat::kFmtA8R8G8B8, plat::kFmtR5G6B5},
      {"higher rank replaces", {plat::kFmtA8R8G8B8, plat::kFmtX8R8G8B8, plat::kFmtA4R4G4B4, plat::kFmtX1R5G5B5},
       plat::kFmtX8R8G8B8, plat::kFmtX1R5G5B5},
      {"nothing listed", {}, plat::kFmtR8G8B8, plat::kFmtR5G6B5},
  };
  for (const Case& c : cases) {
    GraphicsRig rig(640, 480);
    rig.system->mModes.clear();
    // The list has to be filled before Start, which is when the modes are examined.
    for (uint32_t f : c.formats) rig.system->mModes.push_back(plat::DisplayMode{800, 600, 60, f});
    rig.Start();
    EXPECT_EQ(rig.graphics->mBest32, c.best32) << c.name;
    EXPECT_EQ(rig.graphics->mBest16, c.best16) << c.name;
    // Every mode made here is 800 x 600, so the flag depends only on whether there is a mode at
    // all.
    EXPECT_EQ(rig.graphics->mHas800x600, !c.formats.empty()) << c.name;
    EXPECT_FALSE(rig.graphics->mHas1024x768) << c.name;
  }
}

// A full-screen start takes the 16-bit format although a 32-bit one is listed, while the windowed
// parameters keep the 32-bit format. The depth format chosen then decides whether Clear includes
// the stencil.
TEST(GraphicsDevice, ColorModeChoosesTheFullScreenFormatAndDepthTheStencil) {
  GraphicsRig rig(640, 480);
  rig.system->mModes = {plat::DisplayMode{640, 480, 60, plat::kFmtX8R8G8B8},
                        plat::DisplayMode{640, 480, 60, plat::kFmtR5G6B5}};
  rig.system->mDepthFormats = {plat::kFmtD16, plat::kFmtD24S8};
  rig.Start(true);
  ASSERT_TRUE(rig.device);
  EXPECT_EQ(rig.device->Params().backBufferFormat, plat::kFmtR5G6B5) << "colour mode 1: 16-bit";
  EXPECT_EQ(rig.graphics->mWindowedParams.backBufferFormat, plat::kFmtX8R8G8B8) << "the desktop's";
  EXPECT_EQ(rig.device->Params().autoDepthStencilFormat, plat::kFmtD16);
  EXPECT_FALSE(rig.graphics->mStencilPresent);
  rig.device->ClearLog();
  rig.graphics->Clear(0, 0, 0);
  // The last log entry is the clear, with its flags in a. Direct3D rejects a clear that names a
  // stencil the surface does not have, so the flag must be left out here.
  EXPECT_EQ(rig.device->Log().back().a, plat::kClearTarget | plat::kClearZBuffer);

  GraphicsRig stencil(640, 480);
  // With D24S8 as the only choice a stencil is there, and it has to be cleared along with the
  // depth.
  stencil.system->mDepthFormats = {plat::kFmtD24S8};
  stencil.Start();
  EXPECT_TRUE(stencil.graphics->mStencilPresent);
  stencil.device->ClearLog();
  stencil.graphics->Clear(0, 0, 0);
  EXPECT_EQ(stencil.device->Log().back().a, plat::kClearTarget | plat::kClearZBuffer | plat::kClearStencil);
}

// Device creation falls back from hardware to mixed to software vertex processing, and only when
// all three fail is the failure recorded and shown.
TEST(GraphicsDevice, TriesEachVertexProcessingThenReportsFailure) {
  GraphicsRig rig(640, 480);
  // The first two attempts fail and the third succeeds, so the behaviour that is kept must be the
  // software one, without any message.
  rig.system->mFailCreations = 2;
  rig.Start();
  EXPECT_EQ(rig.system->mCreationAttempts,
            (std::vector<uint32_t>{plat::kVpHardware, plat::kVpMixed, plat::kVpSoftware}));
  EXPECT_EQ(rig.graphics->mBehavior, plat::kVpSoftware);
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());

  GraphicsRig none(640, 480);
  // One failure for each of the three kinds, so no device comes out.
  none.system->mFailCreations = 3;
  none.Start();
  EXPECT_TRUE(none.graphics->mFailed);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, "Graphics::Initialize");
  // Without a device nothing draws, nothing crashes.
  none.graphics->Begin2D(false);
  none.graphics->FillRect(0, 0, 10, 10, Color(1, 1, 1, 1));
  // Present must return true without a device: false is what it returns after a lost device.
  EXPECT_FALSE(none.graphics->Present() == false);

  GraphicsRig noMode(640, 480);
  noMode.system->mHasDisplayMode = false;
  noMode.Start();
  EXPECT_TRUE(noMode.graphics->mFailed);
  // Takes the newest box, as the one from the failed creation above can still be in the list.
  EXPECT_EQ(plat::RecordedMessageBoxes().back().caption, "DirectX Error");
}

// Graphics remembers what it last sent and skips repeats. The tests clear the log after a first
// call and look at what the second one still sends.
TEST(GraphicsStates, CachesSendOnlyChanges) {
  GraphicsRig rig(800, 600);
  rig.Start();
  rig.graphics->Begin2D(false);
  rig.device->ClearLog();
  rig.graphics->Begin2D(false);
  EXPECT_TRUE(rig.device->Log().empty()) << "a second Begin2D sends nothing";

  rig.graphics->Begin3D();
  EXPECT_EQ(rig.device->VertexFormat(), plat::kFvfLitVertex);
  EXPECT_EQ(rig.device->GetRenderState(plat::kRsLighting), 1u);
  EXPECT_EQ(rig.device->GetRenderState(plat::kRsCullMode), plat::kCullCcw);
  rig.device->ClearLog();
  rig.graphics->Begin3D();
  EXPECT_TRUE(rig.device->Log().empty());

  // A textured, translucent material: blending and the texture go out once.
  Texture texture(rig.graphics.get(), "none-such.png");
  // Puts a device texture in place directly, as no file stands behind the name; the material then
  // has something to bind.
  texture.mDeviceTexture = rig.device->CreateTexture(4, 4, 1, plat::kFmtA8R8G8B8);
  Material m;
  m.mTexture = &texture;
  m.mTranslucent = true;
  rig.graphics->ApplyMaterial(&m);
  EXPECT_EQ(rig.device->GetRenderState(plat::kRsAlphaBlendEnable), 1u);
  EXPECT_EQ(rig.device->GetTextureStageState(0, plat::kTssAlphaOp), plat::kTopModulate);
  EXPECT_EQ(rig.device->BoundTexture(), texture.DeviceTexture());
  rig.device->ClearLog();
  const int32_t before = rig.graphics->mStateChanges;
  rig.graphics->ApplyMaterial(&m);
  EXPECT_EQ(rig.device->Count(RecordedCall::RenderState, plat::kRsAlphaBlendEnable), 0u);
  EXPECT_EQ(rig.device->Count(RecordedCall::Texture), 0u);
  EXPECT_EQ(rig.device->Count(RecordedCall::StageState), 0u);
  // The material itself is sent on each call; only blending, texture and stage states are held
  // back when unchanged.
  EXPECT_EQ(rig.device->Count(RecordedCall::Material), 1u);
  // The counter rises although the cached states were not sent, so it counts calls, not the
  // changes that reach the device.
  EXPECT_EQ(rig.graphics->mStateChanges, before + 1) << "one per ApplyMaterial";

  // A fill with alpha 0 sends nothing at all.
  rig.device->ClearLog();
  rig.graphics->FillRect(0, 0, 10, 10, Color(1, 1, 1, 0));
  rig.graphics->FillTriangle(0, 0, 10, 0, 0, 10, Color(1, 1, 1, 0));
  EXPECT_TRUE(rig.device->Log().empty());
  // Leaves the shared list empty for tests that run later in the same process.
  plat::ClearRecordedMessageBoxes();
}

// A filled triangle may need another cull mode for its own draw, so the mode found before has to
// be there again afterwards.
TEST(GraphicsStates, FillTriangleRestoresTheCullModeItRead) {
  GraphicsRig rig(800, 600);
  rig.Start();
  rig.graphics->Begin3D();
  rig.graphics->FillTriangle(0, 0, 10, 0, 0, 10, Color(1, 0, 0, 1));
  EXPECT_EQ(rig.device->GetRenderState(plat::kRsCullMode), plat::kCullCcw) << "the 3D cull it read";
  // Set on the device itself, past the cache in Graphics. The mode to restore therefore has to be
  // read from the device; a remembered value would bring back counter-clockwise.
  rig.device->SetRenderState(plat::kRsCullMode, plat::kCullCw);
  rig.graphics->FillTriangle(0, 0, 10, 0, 0, 10, Color(1, 0, 0, 1));
  EXPECT_EQ(rig.device->GetRenderState(plat::kRsCullMode), plat::kCullCw);
}

// The first argument picks the right half for 1, the left half for -1 and the full width for 0.
// The projection has to follow the shape of the viewport, or the picture in a half would be
// squeezed.
TEST(GraphicsViewport, HalvesForTheSplitScreen) {
  GraphicsRig rig(800, 600);
  rig.Start();
  rig.graphics->SetViewport(1, 0);
  plat::Viewport v = rig.device->GetViewport();
  EXPECT_EQ(v.x, 400u);
  EXPECT_EQ(v.y, 0u);
  EXPECT_EQ(v.width, 400u);
  EXPECT_EQ(v.height, 600u);
  // 22.5 degrees is half of a 45 degree field of view, and the cotangent is about 2.414. The first
  // matrix element divides it by width / height: 2.414 / (400 / 600) = 3.621 for a half, 2.414 /
  // (800 / 600) = 1.811 for the whole screen.
  const float cot = 1.0f / std::tan(22.5f * 3.1415927f / 180.0f);
  EXPECT_NEAR(rig.graphics->mProjection.At(0, 0), cot / (400.0f / 600.0f), 1e-4f);
  rig.graphics->SetViewport(-1, 0);
  EXPECT_EQ(rig.device->GetViewport().x, 0u);
  EXPECT_EQ(rig.device->GetViewport().width, 400u);
  // Returning to the full screen must also bring back the projection, not just the rectangle.
  rig.graphics->SetViewport(0, 0);
  v = rig.device->GetViewport();
  EXPECT_EQ(v.width, 800u);
  EXPECT_EQ(v.height, 600u);
  EXPECT_NEAR(rig.graphics->mProjection.At(0, 0), cot / (800.0f / 600.0f), 1e-4f);
}

// Mirroring flips x, which turns the winding of each triangle around; the cull mode therefore has
// to be exchanged along with it, or the wrong sides would vanish.
TEST(GraphicsMirror, ExchangesCullingAndNegatesTheViewUntilAReset) {
  GraphicsRig rig(800, 600);
  rig.Start();
  rig.graphics->SetMirror(true);
  rig.graphics->SetCullMode(kCullSettingCcw);
  EXPECT_EQ(rig.device->GetRenderState(plat::kRsCullMode), plat::kCullCw);
  const float view[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
  rig.graphics->SetViewMatrix(view);
  float sent[16];
  rig.device->GetTransform(plat::kTransformView, sent);
  for (int row = 0; row < 4; ++row) {
    // With row vectors the first column makes the x of the result, so its sign is changed in all
    // four rows, the translation included: 10 is sent as -10.
    EXPECT_EQ(sent[row * 4], -view[row * 4]) << row;
    EXPECT_EQ(sent[row * 4 + 1], view[row * 4 + 1]) << row;
  }
  // Switching the drawing mode sets the cull again, and that path has to apply the exchange too.
  rig.graphics->Begin3DColored();
  EXPECT_EQ(rig.device->GetRenderState(plat::kRsCullMode), plat::kCullCw);

  // Makes one Present find the device lost. That call resets the device and returns false, and the
  // reset restores the states without the mirror.
  rig.device->mLostPresents = 1;
  EXPECT_FALSE(rig.graphics->Present());
  EXPECT_EQ(rig.device->Count(RecordedCall::Reset), 1u);
  EXPECT_FALSE(rig.graphics->mMirror) << "off until the App sets it again";
  EXPECT_EQ(rig.device->GetRenderState(plat::kRsCullMode), plat::kCullCcw);
}

TEST(GraphicsSettings, LodBiasFollowsTextureQuality) {
  struct Case { float quality, bias; };
  // The three points lie on (quality - 0.5) x 4: 0 gives -2, 0.5 gives 0 and 1 gives 2.
  for (const Case& c : {Case{0.5f, 0.0f}, Case{0.0f, -2.0f}, Case{1.0f, 2.0f}}) {
    GraphicsRig rig(640, 480);
    rig.Start();
    rig.graphics->mTextureQuality = c.quality;
    // The quality was changed after Start, so the states have to be sent again before the new bias
    // can be seen.
    rig.graphics->RestoreState();
    // Stage states are 32-bit integers; the bias travels as the bits of a float and is turned back
    // for the comparison.
    EXPECT_EQ(plat::BitsFloat(rig.device->GetTextureStageState(0, plat::kTssMipMapLodBias)), c.bias)
        << c.quality;
  }
}

// Table fog is preferred, vertex fog is used in safe mode or without table fog, and with no fog
// support neither mode is sent. The first flag of the caps stands for table fog, the second for
// w-fog and the last for vertex fog.
TEST(GraphicsFog, ModeFollowsCapsAndSafeMode) {
  struct Case {
    const char* name;
    plat::DeviceCaps caps;
    bool safeMode;
    uint32_t table, vertex;
    float start;  // as sent for SetFog(1010, 2000) with near 10, far 5000
  };
  // With w-fog or vertex fog the start is sent as the distance 1010. With z-fog only, it is scaled
  // to the depth range: (1010 - 10) / (5000 - 10) = 1000 / 4990, about 0.2.
  const Case cases[] = {
      {"table with w-fog", {true, true, true, true}, false, plat::kFogLinear, plat::kFogNone, 1010.0f},
      {"table with z-fog only", {true, false, true, true}, false, plat::kFogLinear, plat::kFogNone,
       1000.0f / 4990.0f},
      {"safe mode: vertex fog", {true, true, true, true}, true, plat::kFogNone, plat::kFogLinear, 1010.0f},
      {"no table fog: vertex fog", {false, false, false, true}, false, plat::kFogNone, plat::kFogLinear, 1010.0f},
  };
  for (const Case& c : cases) {
    GraphicsRig rig(640, 480);
    rig.system->mCaps = c.caps;
    rig.Start();
    // Can be set after Start, as SetFog is where the choice is made.
    rig.graphics->mSafeMode = c.safeMode;
    rig.graphics->SetFog(1010.0f, 2000.0f);
    EXPECT_EQ(rig.device->GetRenderState(plat::kRsFogTableMode), c.table) << c.name;
    EXPECT_EQ(rig.device->GetRenderState(plat::kRsFogVertexMode), c.vertex) << c.name;
    EXPECT_FLOAT_EQ(plat::BitsFloat(rig.device->GetRenderState(plat::kRsFogStart)), c.start) << c.name;
  }
  GraphicsRig bare(640, 480);
  // The counts start from a cleared log, so a fog mode sent while starting up does not disturb
  // them.
  bare.system->mCaps = plat::DeviceCaps{false, false, false, false};
  bare.Start();
  bare.device->ClearLog();
  bare.graphics->SetFog(100.0f, 200.0f);
  EXPECT_EQ(bare.device->Count(RecordedCall::RenderState, plat::kRsFogTableMode), 0u);
  EXPECT_EQ(bare.device->Count(RecordedCall::RenderState, plat::kRsFogVertexMode), 0u);
}

TEST(GraphicsColor, PacksChannelsTruncated) {
  GraphicsRig rig(640, 480);
  rig.Start();
  rig.graphics->SetFogColor(1.0f, 0.5f, 0.0f);
  // 0.5 x 255 = 127.5 is cut to 0x7F, where rounding would give 0x80; alpha is full.
  EXPECT_EQ(rig.graphics->mFogColor, 0xFFFF7F00u);
  EXPECT_STREQ(Graphics::FormatName(23), "D3DFMT_R5G6B5");
  EXPECT_STREQ(Graphics::FormatName(99), "(unknown)");
}

}  // namespace

namespace {

// Projects points of the ground plane y = 0 to the screen and picks them back. This works without
// setting a plane, because the picking plane starts out as y = 0.
TEST(GraphicsPicking, ProjectAndPickAreInverse) {
  GraphicsRig rig(800, 600);
  rig.Start();
  Matrix view;  // eye at (0, 500, -500) looking at the origin
  MatrixLookAtLH(view, Vec3(0, 500, -500), Vec3(0, 0, 0), Vec3(0, 1, 0));
  rig.graphics->SetViewMatrix(view.Data());
  // The point looked at falls on the middle of an 800 x 600 screen; its depth lies between 0 and 1
  // because it is between the near and the far plane.
  const Vec3 centre = rig.graphics->ProjectToScreen(Vec3(0, 0, 0));
  EXPECT_NEAR(centre.x, 400.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 300.0f, 1e-3f);
  EXPECT_GT(centre.z, 0.0f);
  EXPECT_LT(centre.z, 1.0f);
  for (const Vec3& p : {Vec3(120, 0, 40), Vec3(-200, 0, 300), Vec3(10, 0, -150)}) {
    const Vec3 s = rig.graphics->ProjectToScreen(p);
    Vec3 back;
    // The tolerance of 0.05 leaves room for float error in the way to the screen and back.
    ASSERT_TRUE(rig.graphics->PickOnPlane(s.x, s.y, &back));
    EXPECT_NEAR(back.x, p.x, 0.05f);
    EXPECT_NEAR(back.y, 0.0f, 0.05f);
    EXPECT_NEAR(back.z, p.z, 0.05f);
  }
  // A line of sight parallel to the picking plane finds nothing.
  rig.graphics->SetPickPlane(Vec3(0, 0, 100), Vec3(1, 0, 100), Vec3(0, 1, 100));
  Matrix level;
  // The eye looks along +x, and the plane is z = 100, given by three of its points. Only the
  // middle of the screen gives a line exactly parallel to it, so the pick below has to use (400,
  // 300).
  MatrixLookAtLH(level, Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0));
  rig.graphics->SetViewMatrix(level.Data());
  // The 7 is a mark: a pick that finds nothing must leave the caller's point unchanged.
  Vec3 none(7, 7, 7);
  EXPECT_FALSE(rig.graphics->PickOnPlane(400, 300, &none));
  EXPECT_EQ(none.x, 7.0f);
}

}  // namespace
