/*
 * Owns the render device and stands between drawing code and the device's states, matrices and 2D
 * fills. Initialize or Reset builds windowed and full-screen parameters, and one of the two sets
 * drives the device. A Begin call then selects the vertex format and its states, ApplyMaterial
 * sets blending, texture and colours, and DrawUP sends the vertices. Members mirror much of the
 * device state so that repeated settings can be skipped, which means that code changing a mirrored
 * state must change the member too. After a device reset, RestoreState sends the defaults first
 * and then the matrices, lights and fog held in the members. A render system has to be supplied
 * before Initialize.
 */
#include "engine/graphics/Graphics.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Texture.h"
#include "engine/util/MatrixMath.h"
#include "engine/util/RegistrySettings.h"
#include "engine/util/SameText.h"
#include "platform/window/MessageBox.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Half of a 45 degree vertical field of view; SetProjection takes its cotangent, about 2.414.
constexpr float kFieldOfViewHalfDegrees = 22.5f;
constexpr float kPi = 3.1415927f;
constexpr float kClipShift = 0.1f;  // the decal trick: near and far moved by this

// The depth formats tried, in order, and whether each has stencil bits.
struct DepthCandidate {
  uint32_t format;
  bool stencil;
};
// The first match wins, so the order is a preference: a stencil buffer is obtained only when D32,
// D16 and D24X8 are all refused.
constexpr DepthCandidate kDepthCandidates[] = {
    {plat::kFmtD32, false},   {plat::kFmtD16, false},     {plat::kFmtD24X8, false},
    {plat::kFmtD24S8, true},  {plat::kFmtD24X4S4, true},  {plat::kFmtD15S1, true},
};

// Rank of a display format in its group (0: not in the group).
int Rank32(uint32_t format) {
  // Ranks are compared within one group only. A rank of 0 can never win, because Initialize starts
  // its best rank at 0 and asks for a strictly greater one.
  switch (format) {
    case plat::kFmtR8G8B8: return 1000;
    case plat::kFmtX8R8G8B8: return 900;
    case plat::kFmtA8R8G8B8: return 800;
    default: return 0;
  }
}

int Rank16(uint32_t format) {
  switch (format) {
    case plat::kFmtR5G6B5: return 1000;
    case plat::kFmtX1R5G5B5: return 900;
    case plat::kFmtA1R5G5B5: return 800;
    case plat::kFmtA4R4G4B4: return 700;
    default: return 0;
  }
}

// p (x, y, z, 1) x m, returning all four components.
void TransformPoint(const float m[16], const float p[3], float out[4]) {
  // Points are row vectors, so the translation sits in m[12] to m[14]. The fourth component is
  // left undivided for the caller to handle.
  for (int c = 0; c < 4; ++c) out[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c];
}


void CopyColor(const Color& c, float out[4]) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

}  // namespace

Graphics::Graphics(GraphicsHost* host) : mHost(host) { mFrustum = new Frustum(this); }

Graphics::~Graphics() {
  // The textures belong to their holders; only the list goes. A texture
  // released after this no longer reaches back into this object.
  for (int i = 0; i < mTextures.Count(); ++i) static_cast<Texture*>(mTextures.At(i))->mGraphics = nullptr;
  mTextures.Clear();
  mOptionText.reset();
  // The device goes before the render system that created it.
  mDevice.reset();
  mSystem.reset();
  delete mFrustum;
  mFrustum = nullptr;
  // Saving goes through mHost, so the host must still be alive when this object is destroyed.
  SaveSettings();
}

void Graphics::SetRenderSystem(std::unique_ptr<plat::RenderSystem> system) {
  mSystem = std::move(system);
}

// ---------------------------------------------------------------------------
// Construction and device

void Graphics::PickDepthFormat(uint32_t backBufferFormat, uint32_t* depthFormat, bool* hasStencil) {
  // The back buffer format also serves as the adapter format in the check. If nothing matches, the
  // caller gets kFmtUnknown and no stencil.
  for (const DepthCandidate& c : kDepthCandidates) {
    if (mSystem->CheckDepthStencilMatch(backBufferFormat, backBufferFormat, c.format)) {
      *depthFormat = c.format;
      *hasStencil = c.stencil;
      return;
    }
  }
  *depthFormat = plat::kFmtUnknown;
  *hasStencil = false;
}

void Graphics::BuildPresentations(plat::WindowHandle window, int32_t width, int32_t height,
                                  bool fullScreen) {
  // mColorMode selects the best 16-bit format, otherwise the 32-bit group's best is used. It is
  // read on each build, so a change takes effect at the next Reset.
  mFullScreenFormat = mColorMode ? mBest16 : mBest32;

  plat::PresentParams& w = mWindowedParams;
  w = plat::PresentParams{};
  w.backBufferWidth = static_cast<uint32_t>(width);
  w.backBufferHeight = static_cast<uint32_t>(height);
  // A windowed back buffer takes the desktop's format, as read once in Initialize; only the
  // full-screen set uses the ranked formats.
  w.backBufferFormat = mDesktopMode.format;
  w.backBufferCount = 0;
  w.swapEffect = plat::kSwapDiscard;
  w.deviceWindow = window;
  w.windowed = true;
  w.enableAutoDepthStencil = true;
  PickDepthFormat(w.backBufferFormat, &w.autoDepthStencilFormat, &mWindowedStencil);

  plat::PresentParams& f = mFullScreenParams;
  f = plat::PresentParams{};
  f.backBufferWidth = static_cast<uint32_t>(width);
  f.backBufferHeight = static_cast<uint32_t>(height);
  f.backBufferFormat = mFullScreenFormat;
  f.backBufferCount = 1;
  f.swapEffect = plat::kSwapFlip;
  f.deviceWindow = window;
  f.windowed = false;
  f.enableAutoDepthStencil = true;
  f.fullScreenRefreshRate = 0;
  f.presentationInterval = 1;
  PickDepthFormat(f.backBufferFormat, &f.autoDepthStencilFormat, &mFullScreenStencil);

  // mPresent points into this object's own members, which later builds overwrite in place.
  // ResetDevice and Present can therefore reuse it at any time after the first build.
  mPresent = fullScreen ? &mFullScreenParams : &mWindowedParams;
  mStencilPresent = fullScreen ? mFullScreenStencil : mWindowedStencil;
}

void Graphics::Initialize(plat::WindowHandle window, int32_t width, int32_t height,
                          bool fullScreen) {
  mWindow = window;
  mBackBufferWidth = width;
  mBackBufferHeight = height;
  mFullScreen = fullScreen;
  mFrameCounter = 0;
  // Settings have to be loaded before BuildPresentations, which reads mColorMode, and before
  // SetDefaultStates, which reads mTextureQuality.
  LoadSettings();

  if (!mSystem) {
    plat::ShowMessageBox("DirectX Error", "Failed: Direct3DCreate8(D3D_SDK_VERSION)");
    mFailed = true;
    return;
  }
  if (!mSystem->GetAdapterDisplayMode(&mDesktopMode)) {
    plat::ShowMessageBox("DirectX Error",
                         "Failed: GetAdapterDisplayMode(D3DADAPTER_DEFAULT,&mDesktopMode)");
    mFailed = true;
    return;
  }

  // Format ranking over the adapter's modes, in its order; a format replaces
  // the best of its group only with a strictly greater rank.
  mBest32 = plat::kFmtR8G8B8;
  mBest16 = plat::kFmtR5G6B5;
  // Example: with modes X8R8G8B8 (900) and then A8R8G8B8 (800), the first beats 0 and the second
  // does not beat 900, so X8R8G8B8 stays. If no mode ranks, the two formats assigned above remain.
  int best32Rank = 0, best16Rank = 0;
  mHas640x480 = mHas800x600 = mHas1024x768 = mHas1280x1024 = false;
  const uint32_t modeCount = mSystem->GetAdapterModeCount();
  for (uint32_t i = 0; i < modeCount; ++i) {
    plat::DisplayMode mode;
    if (!mSystem->EnumAdapterModes(i, &mode)) continue;
    if (mode.width == 640 && mode.height == 480) mHas640x480 = true;
    if (mode.width == 800 && mode.height == 600) mHas800x600 = true;
    if (mode.width == 1024 && mode.height == 768) mHas1024x768 = true;
    if (mode.width == 1280 && mode.height == 1024) mHas1280x1024 = true;
    if (const int r = Rank32(mode.format); r > best32Rank) {
      best32Rank = r;
      mBest32 = mode.format;
    }
    if (const int r = Rank16(mode.format); r > best16Rank) {
      best16Rank = r;
      mBest16 = mode.format;
    }
  }

  BuildPresentations(window, width, height, fullScreen);

  // Hardware, then mixed, then software vertex processing; the GL device is
  // the same for all three, the one that succeeded is kept for the report.
  uint32_t result = plat::kRenderNotAvailable;
  for (uint32_t behavior : {plat::kVpHardware, plat::kVpMixed, plat::kVpSoftware}) {
    mDevice = mSystem->CreateDevice(behavior, *mPresent, &result);
    if (mDevice) {
      mBehavior = behavior;
      break;
    }
  }
  if (!mDevice) {
    char text[255];
    std::snprintf(text, sizeof text, "%s", plat::RenderResultText(result));
    plat::ShowMessageBox("Graphics::Initialize", text);
    mFailed = true;
    return;
  }

  Clear(0.0f, 0.0f, 0.0f);
  mCaps = mDevice->Caps();
  // The viewport comes first because SetProjection takes its aspect ratio from the size stored
  // there. SetViewport already builds a projection from the old clip distances, and the next line
  // replaces it.
  SetViewport(0, 0);
  SetProjection(10.0f, 5000.0f);
  // These three points span the plane y = 0, so picking works on the ground level until another
  // plane is set.
  SetPickPlane(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 1));
  SetDefaultStates();
  StageState(plat::kTssMipMapLodBias, plat::FloatBits(mTextureQuality * 4.0f - 2.0f));
}

// Without a device only the window, size and mode are stored. After a change of size SetViewport
// has to follow, since only it recomputes the viewport size from which the projection's aspect is
// made.
void Graphics::Reset(plat::WindowHandle window, int32_t width, int32_t height, bool fullScreen) {
  mWindow = window;
  mBackBufferWidth = width;
  mBackBufferHeight = height;
  mFullScreen = fullScreen;
  if (!mDevice) return;
  BuildPresentations(window, width, height, fullScreen);
  const uint32_t result = mDevice->Reset(*mPresent);
  if (result != plat::kRenderOk) {
    char text[255];
    std::snprintf(text, sizeof text, "%s", plat::RenderResultText(result));
    plat::ShowMessageBox("Graphics::Reset", text);
    // A device that cannot be reset cannot draw again: the program ends,
    // and says so with its exit code.
    std::exit(1);
  }
  RestoreState();
}

// Resets with the parameters of the last build, so size and window mode stay as they were.
void Graphics::ResetDevice() {
  if (!mDevice || !mPresent) return;
  (void)mDevice->Reset(*mPresent);
  RestoreState();
}

void Graphics::RestoreState() {
  if (!mDevice) return;
  // The defaults go first because they overwrite states that the steps below set again from
  // members. They also clear mMirror, on which the view matrix step depends.
  SetDefaultStates();
  float view[16];
  // A mirrored mView already has its first column negated. With mMirror now false, SetViewMatrix
  // sends it unchanged instead of negating it back. The local copy is needed because SetViewMatrix
  // uses memcpy into mView, and source and target must not overlap.
  std::memcpy(view, mView.Data(), sizeof view);
  SetViewMatrix(view);
  mDevice->SetTransform(plat::kTransformProjection, mProjection.Data());
  UpdateFrustum();
  // SetDefaultStates sent the default matrix to the device but left mWorld alone, so the world
  // transform in use can be sent again here.
  mDevice->SetTransform(plat::kTransformWorld, mWorld.Data());
  UpdateFrustum();
  RestoreLights();
  DeviceState(plat::kRsAmbient, mAmbient);
  DeviceState(plat::kRsFogEnable, mFogOn ? 1u : 0u);
  SetFog(mFogStart, mFogEnd);
  DeviceState(plat::kRsFogColor, mFogColor);
  // The host is told last, so whatever it sets in response lands on top of the restored state.
  if (mHost) mHost->GraphicsRestored();
}

void Graphics::LoadSettings() {
  RegistrySettings* store = mHost ? mHost->SettingsStore() : nullptr;
  if (store == nullptr) return;
  RegistrySettings& r = *store;
  r.Open();
  // Each value is read only if it is stored; a missing one leaves the member as it was.
  if (r.HasValue("Texture Quality")) mTextureQuality = r.GetFraction("Texture Quality", mTextureQuality, 0.0f);
  if (r.HasValue("ColorMode")) mColorMode = r.GetFlag("ColorMode", mColorMode, false);
  if (r.HasValue("SafeMode")) mSafeMode = r.GetFlag("SafeMode", mSafeMode, false);
  r.Close();
}

void Graphics::SaveSettings() {
  RegistrySettings* store = mHost ? mHost->SettingsStore() : nullptr;
  if (store == nullptr) return;
  RegistrySettings& r = *store;
  r.Open();
  (void)r.WriteFraction("Texture Quality", mTextureQuality);
  (void)r.WriteFlag("ColorMode", mColorMode);
  (void)r.WriteFlag("SafeMode", mSafeMode);
  r.Close();
}

// The text is copied, so the caller's buffer may go afterwards; null removes the stored text.
void Graphics::SetOptionText(const char* text) {
  if (text) {
    mOptionText = std::make_unique<std::string>(text);
  } else {
    mOptionText.reset();
  }
}

// The result is a string literal and never null, so it needs no freeing.
const char* Graphics::FormatName(uint32_t format) {
  switch (format) {
    case 20: return "D3DFMT_R8G8B8";
    case 21: return "D3DFMT_A8R8G8B8";
    case 22: return "D3DFMT_X8R8G8B8";
    case 23: return "D3DFMT_R5G6B5";
    case 24: return "D3DFMT_X1R5G5B5";
    case 25: return "D3DFMT_A1R5G5B5";
    case 26: return "D3DFMT_A4R4G4B4";
    case 27: return "D3DFMT_R3G3B2";
    case 28: return "D3DFMT_A8";
    case 29: return "D3DFMT_A8R3G3B2";
    case 30: return "D3DFMT_X4R4G4B4";
    case 31: return "D3DFMT_A2B10G10R10";
    case 34: return "D3DFMT_G16R16";
    case 40: return "D3DFMT_A8P8";
    case 41: return "D3DFMT_P8";
    case 50: return "D3DFMT_L8";
    case 51: return "D3DFMT_A8L8";
    case 52: return "D3DFMT_A4L4";
    default: return "(unknown)";
  }
}

// ---------------------------------------------------------------------------
// States

void Graphics::DeviceState(plat::RenderState state, uint32_t value) {
  // Without a device the value is dropped, which lets setters run before Initialize or after it
  // failed. The mirroring members are not touched here; keeping them in step is up to the caller.
  if (mDevice) mDevice->SetRenderState(state, value);
}

void Graphics::StageState(plat::TextureStageState state, uint32_t value) {
  if (mDevice) mDevice->SetTextureStageState(0, state, value);
}

// With blending on, alpha is texture alpha times diffuse alpha; with it off, the first argument
// passes through alone. mAlphaBlend is not changed, so callers set it themselves.
void Graphics::SendBlend(bool on) {
  DeviceState(plat::kRsAlphaBlendEnable, on ? 1u : 0u);
  StageState(plat::kTssAlphaOp, on ? plat::kTopModulate : plat::kTopSelectArg1);
}

void Graphics::ApplyAlphaState() { SendBlend(mAlphaBlend); }

// Most states are sent without comparing them to the members, because after a reset the device may
// no longer match them. The numbered steps depend on their order: later ones override what earlier
// ones or Begin3D sent.
void Graphics::SetDefaultStates() {
  // 1.
  DeviceState(plat::kRsDitherEnable, 1);
  DeviceState(plat::kRsShadeMode, plat::kShadeGouraud);
  DeviceState(plat::kRsClipping, 1);
  mWorldMeshBuild = false;
  mMirror = false;
  ApplyCullMode();
  DeviceState(plat::kRsFillMode, plat::kFillSolid);
  // The state takes a 32-bit word, so the float travels as its bit pattern. A quality of 0 gives a
  // bias of -2, 0.5 gives 0 and 1 gives +2.
  StageState(plat::kTssMipMapLodBias, plat::FloatBits(mTextureQuality * 4.0f - 2.0f));
  DeviceState(plat::kRsSpecularMaterialSource, plat::kMcsMaterial);
  // 2.
  DeviceState(plat::kRsCullMode, plat::kCullCcw);
  mCullSetting = kCullSettingCcw;
  StageState(plat::kTssMagFilter, plat::kTexfLinear);
  StageState(plat::kTssMinFilter, plat::kTexfLinear);
  mPointFilter = false;
  DeviceState(plat::kRsSrcBlend, plat::kBlendSrcAlpha);
  DeviceState(plat::kRsDestBlend, plat::kBlendInvSrcAlpha);
  StageState(plat::kTssAlphaArg1, plat::kTaTexture | plat::kTaAlphaReplicate);
  StageState(plat::kTssAlphaArg2, plat::kTaDiffuse);
  // 3.
  mMode = kModeNone;
  mOverrideMaterial = nullptr;
  mTintOn = false;
  if (mAlphaBlend) {
    DeviceState(plat::kRsAlphaBlendEnable, 0);
    StageState(plat::kTssAlphaOp, plat::kTopSelectArg1);
  }
  // 4.
  Begin3D();
  // Read back from the device, which after a reset need not hold what SendViewport last sent.
  // Picking and projecting to the screen use this copy.
  if (mDevice) mViewport = mDevice->GetViewport();
  // 5.
  if (mAddressing != kAddressWrap) {
    StageState(plat::kTssAddressU, plat::kTaddWrap);
    StageState(plat::kTssAddressV, plat::kTaddWrap);
    mAddressing = kAddressWrap;
  }
  // 6.
  if (mDevice) mDevice->SetTransform(plat::kTransformWorld, mDefaultMatrix.Data());
  DeviceState(plat::kRsZEnable, 1);
  mZTest = true;
  DeviceState(plat::kRsZWriteEnable, 1);
  mZWrite = true;
  // Begin3D sent the blend state from an mAlphaBlend that was still unchanged, so blending may be
  // on again. Here the device and the member both end up off.
  DeviceState(plat::kRsAlphaBlendEnable, 0);
  mAlphaBlend = false;
  StageState(plat::kTssAlphaOp, plat::kTopSelectArg1);
  // The texture and mip caches follow the device again.
  mBoundImage = nullptr;
  mTextureBound = false;
  if (mDevice) mDevice->SetTexture(0, nullptr);
  StageState(plat::kTssMipFilter, plat::kTexfNone);
}

void Graphics::Begin2D(bool zTest) {
  if (!mDevice) return;
  // Checked ahead of the early return, because two 2D draws in a row may differ in their depth
  // test while the rest of the mode stays the same.
  if (mZTest != zTest) {
    mZTest = zTest;
    DeviceState(plat::kRsZEnable, zTest ? 1u : 0u);
    ++mStateChanges;
  }
  if (mMode == kMode2D) return;
  mMode = kMode2D;
  mFvf = plat::kFvfScreenVertex;
  mDevice->SetVertexFormat(mFvf);
  // Culling and fog are switched off on the device only. mCullSetting and mFogOn keep their
  // values, and Begin3D brings them back from there.
  DeviceState(plat::kRsCullMode, plat::kCullNone);
  DeviceState(plat::kRsSpecularEnable, 0);
  DeviceState(plat::kRsLighting, 0);
  ApplyAlphaState();
  DeviceState(plat::kRsFogEnable, 0);
  DeviceState(plat::kRsStencilEnable, mStencilPresent ? 1u : 0u);
  ++mStateChanges;
}

void Graphics::Begin3D() {
  if (!mDevice) return;
  if (!mZTest) {
    mZTest = true;
    DeviceState(plat::kRsZEnable, 1);
    ++mStateChanges;
  }
  if (mMode == kModeLit3D) return;
  mMode = kModeLit3D;
  mFvf = plat::kFvfLitVertex;
  mDevice->SetVertexFormat(mFvf);
  // Sends the stored cull setting again, since Begin2D may have left culling off.
  ApplyCullMode();
  DeviceState(plat::kRsSpecularEnable, 1);
  DeviceState(plat::kRsZEnable, 1);
  DeviceState(plat::kRsLighting, 1);
  ApplyAlphaState();
  DeviceState(plat::kRsFogEnable, mFogOn ? 1u : 0u);
  DeviceState(plat::kRsStencilEnable, mStencilPresent ? 1u : 0u);
  // With this test and operation, each pixel that passes the depth test writes the stencil
  // reference value. ApplyMaterial sets that to 1 for reflecting materials and 0 for others, so
  // the stencil buffer becomes a mask of the visible reflecting surfaces.
  DeviceState(plat::kRsStencilFunc, plat::kCmpAlways);
  DeviceState(plat::kRsStencilPass, plat::kStencilReplace);
  ++mStateChanges;
}

void Graphics::Begin3DColored() {
  if (!mDevice) return;
  if (mMode == kModeColored3D) return;
  mMode = kModeColored3D;
  mFvf = plat::kFvfColoredVertex;
  mDevice->SetVertexFormat(mFvf);
  // Culling depends on mMirror alone here; mCullSetting is not consulted and returns when Begin3D
  // next switches the mode.
  DeviceState(plat::kRsCullMode, mMirror ? plat::kCullCw : plat::kCullCcw);
  DeviceState(plat::kRsSpecularEnable, 0);
  DeviceState(plat::kRsZEnable, 1);
  mZTest = true;
  DeviceState(plat::kRsLighting, 0);
  DeviceState(plat::kRsFogEnable, mFogOn ? 1u : 0u);
  ApplyAlphaState();
  ++mStateChanges;
}

plat::DeviceMaterial Graphics::ToDeviceMaterial(const Material& material) {
  plat::DeviceMaterial m;
  CopyColor(material.mDiffuse, m.diffuse);
  CopyColor(material.mAmbient, m.ambient);
  CopyColor(material.mSpecular, m.specular);
  CopyColor(material.mEmissive, m.emissive);
  m.power = material.mPower;
  return m;
}

void Graphics::SetTexture(const Texture* texture) {
  if (!mDevice) return;
  // Compared by device image, so a texture whose image was swapped binds anew.
  plat::DeviceTexture* image = texture ? texture->DeviceTexture() : nullptr;
  // mTextureBound tells "null is bound" from "binding unknown". Without it, a first call with null
  // would equal the empty mBoundImage and never reach the device.
  if (mTextureBound && image == mBoundImage) return;
  mBoundImage = image;
  mTextureBound = true;
  mDevice->SetTexture(0, image);
}

void Graphics::SetPointFilter(bool point) {
  if (mPointFilter == point) return;
  mPointFilter = point;
  StageState(plat::kTssMagFilter, point ? plat::kTexfPoint : plat::kTexfLinear);
  StageState(plat::kTssMinFilter, point ? plat::kTexfPoint : plat::kTexfLinear);
  ++mStateChanges;
}

// Turns a material into device state: override and tint are resolved first, then blending,
// texture, filters, colours and stencil reference follow from the result. The Begin functions
// resend the blend state chosen here, so it survives a change of mode.
void Graphics::ApplyMaterial(const Material* material) {
  if (!mDevice) return;
  static const Material kZero;
  // The override wins over the argument, and a null argument falls back to a default-constructed
  // material. A tint is then applied to whichever was chosen.
  const Material* m = mOverrideMaterial ? mOverrideMaterial : (material ? material : &kZero);
  // Declared at function level because m may point into it until the last line.
  std::unique_ptr<Material> tinted;
  if (mTintOn) {
    tinted = m->Tinted(mTint);
    m = tinted.get();
  }
  ++mStateChanges;
  // A texture that is not loaded counts as none, so its alpha and mip flags are not used either.
  const Texture* texture = (m->mTexture && m->mTexture->IsLoaded()) ? m->mTexture : nullptr;
  bool blend;
  uint32_t mip;
  if (texture) {
    blend = texture->mHasAlpha || m->mTranslucent;
    mip = texture->mHandMadeMips ? plat::kTexfLinear : plat::kTexfNone;
  } else {
    blend = m->mTranslucent;
    mip = plat::kTexfNone;
  }
  if (blend != mAlphaBlend) {
    mAlphaBlend = blend;
    SendBlend(blend);
    ++mStateChanges;
  }
  SetTexture(texture);
  if (texture) SetPointFilter(texture->mPointFilter);
  // No member mirrors the mip filter, so the comparison asks the device itself.
  if (mDevice->GetTextureStageState(0, plat::kTssMipFilter) != mip) StageState(plat::kTssMipFilter, mip);
  mDevice->SetMaterial(ToDeviceMaterial(*m));
  DeviceState(plat::kRsStencilRef, m->mReflect ? 1u : 0u);
  // A copy, not a pointer: m may be the tinted temporary or a caller's local, as in FillQuad.
  mCurrentMaterial.CopyFrom(*m);
}

void Graphics::SetAddressing(int32_t mode) {
  if (mAddressing == mode) return;
  mAddressing = mode;
  // A mode other than wrap or mirror is sent as clamp.
  const uint32_t value = mode == kAddressWrap ? plat::kTaddWrap
                         : mode == kAddressMirror ? plat::kTaddMirror
                                                  : plat::kTaddClamp;
  StageState(plat::kTssAddressU, value);
  StageState(plat::kTssAddressV, value);
  ++mStateChanges;
}

void Graphics::SetTextureWrap() { SetAddressing(kAddressWrap); }
void Graphics::SetTextureClamp() { SetAddressing(kAddressClamp); }
void Graphics::SetTextureMirror() { SetAddressing(kAddressMirror); }

void Graphics::SetZWrite(bool on) {
  if (mZWrite == on) return;
  mZWrite = on;
  DeviceState(plat::kRsZWriteEnable, on ? 1u : 0u);
  ++mStateChanges;
}

void Graphics::SetNormalizeNormals(bool on) {
  DeviceState(plat::kRsNormalizeNormals, on ? 1u : 0u);
  ++mStateChanges;
}

void Graphics::SetAlphaBlend(bool on) {
  if (mAlphaBlend == on) return;
  mAlphaBlend = on;
  SendBlend(on);
  ++mStateChanges;
}

void Graphics::SetCullMode(int32_t mode) {
  mCullSetting = mode;
  ApplyCullMode();
}

void Graphics::ApplyCullMode() {
  // The setting holds device cull values directly. Mirroring reverses the winding of triangles on
  // screen, so clockwise and counter-clockwise swap, while no culling stays as it is.
  uint32_t value = static_cast<uint32_t>(mCullSetting);
  if (mMirror) {
    if (value == plat::kCullCw) value = plat::kCullCcw;
    else if (value == plat::kCullCcw) value = plat::kCullCw;
  }
  DeviceState(plat::kRsCullMode, value);
}

// Culling changes at once, but the view matrix is flipped only by the next SetViewMatrix. Call
// this first and then set the view, both when turning mirroring on and when turning it off.
void Graphics::SetMirror(bool on) {
  mMirror = on;
  ApplyCullMode();
}

// Only the pointer is kept, so the material must outlive its use here. Null ends the override, and
// so does SetDefaultStates.
void Graphics::SetOverrideMaterial(const Material* material) { mOverrideMaterial = material; }

// Takes effect with the next ApplyMaterial; a material already on the device is not sent again.
void Graphics::SetTint(float r, float g, float b, float a) {
  mTintOn = true;
  mTint = Color(r, g, b, a);
}

void Graphics::SetTintAlpha(float a) { SetTint(1.0f, 1.0f, 1.0f, a); }
void Graphics::ClearTint() { mTintOn = false; }

void Graphics::SetFogEnabled(bool on) {
  mFogOn = on;
  DeviceState(plat::kRsFogEnable, on ? 1u : 0u);
}

uint32_t Graphics::PackColor(float r, float g, float b) const {
  // Truncates rather than rounds: 0.5 gives 127 and 1.0 gives 255. The mask keeps the low byte
  // without clamping, so inputs must lie in 0 to 1; 1.01 becomes 257 and wraps to 1.
  auto channel = [](float x) { return static_cast<uint32_t>(static_cast<int32_t>(x * 255.0f)) & 0xFFu; };
  return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

void Graphics::SetFogColor(float r, float g, float b) {
  mFogColor = PackColor(r, g, b);
  DeviceState(plat::kRsFogColor, mFogColor);
}

void Graphics::SetFog(float start, float end) {
  mFogStart = start;
  mFogEnd = end;
  DeviceState(plat::kRsRangeFogEnable, 0);
  // Table fog is preferred unless mSafeMode rules it out, then vertex fog is tried. With neither,
  // the distances are only remembered.
  if (mCaps.tableFog && (mCaps.wFog || mCaps.zFog) && !mSafeMode) {
    DeviceState(plat::kRsFogTableMode, plat::kFogLinear);
    DeviceState(plat::kRsFogVertexMode, plat::kFogNone);
    if (mCaps.wFog) {
      DeviceState(plat::kRsFogStart, plat::FloatBits(start));
      DeviceState(plat::kRsFogEnd, plat::FloatBits(end));
    } else {
      // Without w-based fog the distances are scaled to 0 to 1 between the clip planes. With near
      // 10, far 5000 and start 1257.5 this gives 1247.5 / 4990 = 0.25. The result depends on mNear
      // and mFar at this moment, so SetFog must be called again when they change.
      const float span = mFar - mNear;
      DeviceState(plat::kRsFogStart, plat::FloatBits((start - mNear) / span));
      DeviceState(plat::kRsFogEnd, plat::FloatBits((end - mNear) / span));
    }
  } else if (mCaps.vertexFog) {
    DeviceState(plat::kRsFogTableMode, plat::kFogNone);
    DeviceState(plat::kRsFogVertexMode, plat::kFogLinear);
    DeviceState(plat::kRsFogStart, plat::FloatBits(start));
    DeviceState(plat::kRsFogEnd, plat::FloatBits(end));
  }
}

void Graphics::Clear(float r, float g, float b) { ClearArgb(PackColor(r, g, b)); }

void Graphics::ClearArgb(uint32_t argb) {
  if (!mDevice) return;
  uint32_t flags = plat::kClearTarget | plat::kClearZBuffer;
  // Direct3D refuses to clear a stencil buffer that the depth format does not have.
  if (mStencilPresent) flags |= plat::kClearStencil;
  // The device clears its viewport; the frame's clear covers the whole
  // target even while the viewport is one half of the split screen.
  const plat::Viewport current = mDevice->GetViewport();
  // Copied from the current viewport so that its depth range is kept.
  plat::Viewport whole = current;
  whole.x = 0;
  whole.y = 0;
  whole.width = mDevice->Params().backBufferWidth;
  whole.height = mDevice->Params().backBufferHeight;
  const bool partial = current.x != whole.x || current.y != whole.y ||
                       current.width != whole.width || current.height != whole.height;
  if (partial) mDevice->SetViewport(whole);
  mDevice->Clear(flags, argb, 1.0f, 0);
  if (partial) mDevice->SetViewport(current);
}

// ---------------------------------------------------------------------------
// Matrices, clip distances, viewport

void Graphics::SetWorldMatrix(const Matrix* matrix) {
  // Null selects the default matrix. The choice is copied into mWorld, so the caller's matrix is
  // not needed afterwards.
  const Matrix& m = matrix ? *matrix : mDefaultMatrix;
  mWorld = m;
  if (mDevice) mDevice->SetTransform(plat::kTransformWorld, mWorld.Data());
  UpdateFrustum();
}

void Graphics::SetViewMatrix(const float values[16]) {
  std::memcpy(mView.Data(), values, sizeof(float) * 16);
  if (mMirror) {
    // Negating the first column negates x in view space, which flips the picture left to right.
    // ApplyCullMode makes up for the reversed winding.
    for (int row = 0; row < 4; ++row) mView.Set(row, 0, -mView.At(row, 0));
  }
  if (mDevice) mDevice->SetTransform(plat::kTransformView, mView.Data());
  UpdateFrustum();
}

// The two distances must differ, or the depth terms divide by zero. Any change to the viewport's
// size requires this to run again, as SetViewport does.
void Graphics::SetProjection(float nearDistance, float farDistance) {
  mNear = nearDistance;
  mFar = farDistance;
  const float aspect = mViewportHeight != 0.0f ? mViewportWidth / mViewportHeight : 1.0f;
  const float cot = 1.0f / std::tan(kFieldOfViewHalfDegrees * kPi / 180.0f);
  float* p = mProjection.Data();
  std::memset(p, 0, sizeof(float) * 16);
  // For a 640 x 480 viewport the aspect is 1.333, which gives about 1.811 here and 2.414 for y.
  p[0] = cot / aspect;
  p[5] = cot;
  // Depth runs from 0 at the near plane to 1 at the far plane, after division by w, which p[11]
  // makes equal to z. With 10 and 5000, p[10] is about 1.002 and p[14] about -10.02: z = 10 gives
  // 0, and z = 5000 gives 5000 / 5000 = 1.
  p[10] = farDistance / (farDistance - nearDistance);
  p[11] = 1.0f;
  p[14] = -nearDistance * farDistance / (farDistance - nearDistance);
  if (mDevice) mDevice->SetTransform(plat::kTransformProjection, p);
  UpdateFrustum();
}

// Moving both planes out makes the same point come out slightly nearer in depth, so a decal wins
// against the surface it lies on. With planes 10 and 5000, z = 100 goes from about 0.9018 to
// 0.9008. The shift changes mNear and mFar, so each call needs its matching ShiftClipPlanesIn.
void Graphics::ShiftClipPlanesOut() { SetProjection(mNear + kClipShift, mFar + kClipShift); }
void Graphics::ShiftClipPlanesIn() { SetProjection(mNear - kClipShift, mFar - kClipShift); }

// Zero takes the whole extent, a negative value the left or top half, a positive one the right or
// bottom half. On a 1024 x 768 screen, (1, 0) gives x = 512, width 512 and height 768.
void Graphics::SetViewport(int32_t horizontal, int32_t vertical) {
  const int32_t screenW = mHost ? mHost->ScreenWidth() : mBackBufferWidth;
  const int32_t screenH = mHost ? mHost->ScreenHeight() : mBackBufferHeight;
  const int32_t w = horizontal != 0 ? screenW / 2 : screenW;
  const int32_t h = vertical != 0 ? screenH / 2 : screenH;
  mViewportX = horizontal > 0 ? screenW / 2 : 0;
  mViewportY = vertical > 0 ? screenH / 2 : 0;
  mViewportWidth = static_cast<float>(w);
  mViewportHeight = static_cast<float>(h);
  SetProjection(mNear, mFar);
  SendViewport();
  // The world matrix returns to the default, so callers must set their own after changing the
  // viewport.
  SetWorldMatrix(nullptr);
}

void Graphics::SendViewport() {
  plat::Viewport v = mViewport;
  if (mDevice) {
    const plat::Viewport current = mDevice->GetViewport();
    // The device's depth range is carried over; only position and size come from the members.
    v.minZ = current.minZ;
    v.maxZ = current.maxZ;
  }
  v.x = static_cast<uint32_t>(mViewportX);
  v.y = static_cast<uint32_t>(mViewportY);
  v.width = static_cast<uint32_t>(static_cast<int32_t>(mViewportWidth));
  v.height = static_cast<uint32_t>(static_cast<int32_t>(mViewportHeight));
  mViewport = v;
  if (mDevice) mDevice->SetViewport(v);
}

void Graphics::SetPickPlane(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  Vec3 e1, e2, n;
  Vec3Subtract(e1, p2, p1);
  Vec3Subtract(e2, p3, p1);
  // The points must not lie on one line, since the cross product would then be zero and define no
  // plane.
  Vec3Cross(n, e1, e2);
  Vec3Normalize(n);
  mPickPlane[0] = n.x;
  mPickPlane[1] = n.y;
  mPickPlane[2] = n.z;
  mPickPlane[3] = -(n.x * p1.x + n.y * p1.y + n.z * p1.z);
}

// Unprojects the screen point at depths 0 and 1 and intersects the line through both results with
// the pick plane. The inverse includes mWorld, so the plane and the hit are in the space of the
// current world matrix. On false, *out is left untouched.
bool Graphics::PickOnPlane(float screenX, float screenY, Vec3* out) const {
  Matrix wv, wvp, inverse;
  MatrixMultiply(wv, mWorld, mView);
  MatrixMultiply(wvp, wv, mProjection);
  if (!MatrixInverse(inverse, wvp)) return false;
  const float vw = static_cast<float>(mViewport.width), vh = static_cast<float>(mViewport.height);
  if (vw <= 0.0f || vh <= 0.0f) return false;
  Vec3 ends[2];
  for (int i = 0; i < 2; ++i) {
    const float depth = static_cast<float>(i);
    const float span = mViewport.maxZ - mViewport.minZ;
    // Maps viewport pixels to -1 to 1 with y pointing up. In a 640 x 480 viewport at the origin,
    // (320, 0) becomes (0, 1).
    const float ndc[3] = {(screenX - static_cast<float>(mViewport.x)) / vw * 2.0f - 1.0f,
                          1.0f - (screenY - static_cast<float>(mViewport.y)) / vh * 2.0f,
                          span != 0.0f ? (depth - mViewport.minZ) / span : depth};
    float p[4];
    TransformPoint(inverse.Data(), ndc, p);
    if (p[3] == 0.0f) return false;
    ends[i] = Vec3(p[0] / p[3], p[1] / p[3], p[2] / p[3]);
  }
  Vec3 d;
  Vec3Subtract(d, ends[1], ends[0]);
  const float denom = mPickPlane[0] * d.x + mPickPlane[1] * d.y + mPickPlane[2] * d.z;
  // The line runs parallel to the plane, so there is no single hit.
  if (denom == 0.0f) return false;
  // t is 0 at the near end and 1 at the far end but is not limited to that range, so hits outside
  // the clip planes are returned as well.
  const float t = -(mPickPlane[0] * ends[0].x + mPickPlane[1] * ends[0].y +
                    mPickPlane[2] * ends[0].z + mPickPlane[3]) / denom;
  *out = Vec3(ends[0].x + d.x * t, ends[0].y + d.y * t, ends[0].z + d.z * t);
  return true;
}

// The reverse of the mapping in PickOnPlane. A point behind the eye has a negative w and still
// yields coordinates, so callers who care must test for that themselves.
Vec3 Graphics::ProjectToScreen(const Vec3& point) const {
  Matrix wv, wvp;
  MatrixMultiply(wv, mWorld, mView);
  MatrixMultiply(wvp, wv, mProjection);
  const float p3[3] = {point.x, point.y, point.z};
  float c[4];
  TransformPoint(wvp.Data(), p3, c);
  // Avoids a division by zero for a point level with the eye; the coordinates then become very
  // large instead.
  if (c[3] == 0.0f) c[3] = 1e-20f;
  const float nx = c[0] / c[3], ny = c[1] / c[3], nz = c[2] / c[3];
  return Vec3(static_cast<float>(mViewport.x) + (nx + 1.0f) * 0.5f * static_cast<float>(mViewport.width),
              static_cast<float>(mViewport.y) + (1.0f - ny) * 0.5f * static_cast<float>(mViewport.height),
              mViewport.minZ + nz * (mViewport.maxZ - mViewport.minZ));
}

Texture* Graphics::LoadTexture(const char* name, bool shared) {
  if (!name) name = "";
  if (shared) {
    // The search covers every listed texture, including those loaded with shared false, so a
    // private texture can be handed out by a later shared request for its name. A hit adds a
    // reference that its taker has to release.
    for (int i = 0; i < mTextures.Count(); ++i) {
      Texture* t = static_cast<Texture*>(mTextures.At(i));
      if (t->mName && SameText(t->mName->c_str(), name)) {
        ++t->mRefCount;
        return t;
      }
    }
  }
  Texture* t = new Texture(this, name);
  mTextures.Add(t);
  return t;
}

void Graphics::RemoveTexture(Texture* texture) {
  (void)mTextures.Remove(texture);
  // A count of 1 or less means no other holder keeps the device image alive. If it stayed in
  // mBoundImage, a new image at the same address would look already bound and SetTexture would
  // skip it.
  if (texture && texture->mDeviceTexture.use_count() <= 1) ForgetImage(texture->DeviceTexture());
}

void Graphics::ForgetImage(const plat::DeviceTexture* image) {
  if (!image || !mTextureBound || image != mBoundImage) return;
  mBoundImage = nullptr;
  mTextureBound = false;
  if (mDevice) mDevice->SetTexture(0, nullptr);
}

// ---------------------------------------------------------------------------
// 2D filled shapes

void Graphics::FillQuad(const ScreenVertex* vertices, uint32_t triangles, const Color& color) {
  Begin2D(false);
  Material m;
  // Blending is needed only when the colour is not fully opaque. ApplyMaterial still honours an
  // override material or tint, so these affect filled shapes too.
  m.mTranslucent = color.a != 1.0f;
  ApplyMaterial(&m);
  DrawUP(plat::kPrimTriangleStrip, triangles, vertices, sizeof(ScreenVertex));
}

void Graphics::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, const Color& color) {
  if (color.a == 0.0f || !mDevice) return;
  const float sx = ScaleX(), sy = ScaleY();
  const uint32_t argb = color.ToArgb();
  // Edges are scaled rather than widths, so neighbouring rectangles meet exactly: one ending at 10
  // and one starting at 10 both compute 10 * sx.
  const float x0 = static_cast<float>(x) * sx, x1 = static_cast<float>(x + width) * sx;
  const float y0 = static_cast<float>(y) * sy, y1 = static_cast<float>(y + height) * sy;
  // Strip order: top-left, top-right, bottom-left, bottom-right.
  const ScreenVertex v[4] = {{x0, y0, 1, 1, argb, 0, 0}, {x1, y0, 1, 1, argb, 0, 0},
                             {x0, y1, 1, 1, argb, 0, 0}, {x1, y1, 1, 1, argb, 0, 0}};
  FillQuad(v, 2, color);
}

// Each value is truncated separately: x = 1.6 with width 2.6 becomes 1 and 2, so the right edge is
// at 3.
void Graphics::FillColorRect(float x, float y, float width, float height, const Color& color) {
  FillRect(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(width),
           static_cast<int32_t>(height), color);
}

void Graphics::FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3,
                            const Color& color) {
  if (color.a == 0.0f || !mDevice) return;
  const float sx = ScaleX(), sy = ScaleY();
  const uint32_t argb = color.ToArgb();
  const uint32_t cull = mDevice->GetRenderState(plat::kRsCullMode);
  // Begin2D disables culling only when it switches modes, so it is disabled here as well; the
  // corners may then come in either winding.
  DeviceState(plat::kRsCullMode, plat::kCullNone);
  const ScreenVertex v[3] = {{x1 * sx, y1 * sy, 1, 1, argb, 0, 0},
                             {x2 * sx, y2 * sy, 1, 1, argb, 0, 0},
                             {x3 * sx, y3 * sy, 1, 1, argb, 0, 0}};
  FillQuad(v, 1, color);
  DeviceState(plat::kRsCullMode, cull);
}

// ---------------------------------------------------------------------------
// The frame

void Graphics::BeginScene() {
  if (mDevice) (void)mDevice->BeginScene();
}

void Graphics::EndScene() {
  if (mDevice) (void)mDevice->EndScene();
}

// False means the device was lost and a reset was attempted, so this frame was not shown. Other
// results, and having no device at all, return true.
bool Graphics::Present() {
  if (!mDevice) return true;
  if (mDevice->Present() != plat::kRenderDeviceLost) return true;
  if (mPresent) (void)mDevice->Reset(*mPresent);
  RestoreState();
  return false;
}

// count is the number of primitives, not vertices. The vertices must match the format chosen by
// the last Begin call.
void Graphics::DrawUP(plat::PrimitiveType type, uint32_t count, const void* vertices,
                      uint32_t stride) {
  if (!mDevice) return;
  mDevice->DrawPrimitiveUP(type, count, vertices, stride);
}

// ---------------------------------------------------------------------------
// Frustum and lights

void Graphics::UpdateFrustum() {
  if (mFrustum) mFrustum->Update();
}

void Graphics::RestoreLights() {
  // Slots may be null and are skipped.
  for (Light* light : mLights) {
    if (light) light->Apply();
  }
}

void Graphics::SetCamera(Camera* camera) {
  mCamera = camera;
  // The matrix is copied at this moment, with mirroring applied if it is on. A null camera leaves
  // the current view in place.
  if (camera) SetViewMatrix(camera->mView.Data());
}
