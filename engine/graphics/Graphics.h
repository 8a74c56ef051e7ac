#pragma once
// Graphics: the one render-device wrapper of the framework. The App creates
// it (App::CreateGraphics), calls Initialize during App::Initialize,
// brackets every drawn frame with BeginScene/EndScene/Present and deletes it
// in its destructor. Everything that draws reaches the device through this
// object: it chooses the display and depth formats, keeps a cache of the
// render and texture-stage states that change often (a state is sent only
// when it changes), switches between three render modes (2D screen space,
// lit 3D, coloured 3D), holds the world, view and projection matrices, fog,
// clip distances, the viewport (whole screen or one half for the split
// screen), mirror mode, a global tint, eight light slots, the picking plane
// and the list of shared textures. Its settings "Texture Quality",
// "ColorMode" and "SafeMode" are read when the device is created and written
// when the object is destroyed.
//
// Without a device (before Initialize, or after it failed) every operation
// that would reach the device does nothing.
//
// The render system comes from the owner (the App hands it the platform's)
// or a test, with SetRenderSystem before Initialize; without one Initialize
// fails as a device that cannot be created.

#include "engine/graphics/GraphicsHost.h"
#include "engine/graphics/Vertices.h"
#include "engine/mesh/Material.h"
#include "engine/util/Color.h"
#include "engine/util/Matrix.h"
#include "engine/util/PointerList.h"
#include "engine/util/Vec3.h"
#include "platform/render/RenderDevice.h"
#include "platform/window/WindowSystem.h"

#include <cstdint>
#include <memory>
#include <string>

class Camera;
class Frustum;
class Light;
class Texture;

// The render-mode cache.
enum GraphicsMode : int32_t {
  kModeNone = -1,         // after the default states: nothing set yet
  kMode2D = 0,
  kModeLit3D = 1,
  kModeColored3D = 2,
  kModeConstructed = 3,   // at construction
};

// Cull settings (the device's numbers).
enum CullSetting : int32_t { kCullSettingNone = 1, kCullSettingCw = 2, kCullSettingCcw = 3 };

// Texture addressing cache.
enum AddressSetting : int32_t {
  kAddressWrap = 0, kAddressMirror = 1, kAddressClamp = 2, kAddressConstructed = 3,
};

class Graphics {
 public:
  // `host` is the owner (the App); null draws unscaled with no settings.
  explicit Graphics(GraphicsHost* host);
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  virtual ~Graphics();

  // The render system Initialize uses (tests: a recording one). Call before
  // Initialize; without one Initialize fails.
  void SetRenderSystem(std::unique_ptr<plat::RenderSystem> system);

  // --- construction and device ---
  void Initialize(plat::WindowHandle window, int32_t width, int32_t height, bool fullScreen);
  // Rebuilds both presentations for a new size or window mode and resets
  // the device with the one in use; a failure shows "Graphics::Reset" and
  // ends the program.
  void Reset(plat::WindowHandle window, int32_t width, int32_t height, bool fullScreen);
  // Resets the device with the presentation in use (re-activation).
  void ResetDevice();
  void RestoreState();
  void LoadSettings();
  void SaveSettings();
  void SetOptionText(const char* text);
  // The name of a surface format for the crash report, "(unknown)" else.
  static const char* FormatName(uint32_t format);

  // --- render modes and states ---
  void Begin2D(bool zTest);
  void Begin3D();
  void Begin3DColored();
  // The single point where per-draw material states are set. Null applies
  // an all-zero material.
  void ApplyMaterial(const Material* material);
  void SetTextureWrap();
  void SetTextureClamp();
  void SetTextureMirror();
  void SetZWrite(bool on);
  // Renormalised normals for meshes drawn with a scaled world matrix (the
  // scaled machines turn it on around their own draw and off again).
  void SetNormalizeNormals(bool on);
  void SetAlphaBlend(bool on);
  void SetCullMode(int32_t mode);
  void ApplyCullMode();
  void SetMirror(bool on);
  void SetOverrideMaterial(const Material* material);
  void SetTint(float r, float g, float b, float a);
  void SetTintAlpha(float a);
  void ClearTint();
  void SetFogEnabled(bool on);
  void SetFogColor(float r, float g, float b);
  void SetFog(float start, float end);
  void Clear(float r, float g, float b);
  // The same with a packed colour (the App clears each frame to mFogColor).
  void ClearArgb(uint32_t argb);
  // Point or linear magnification and minification (cached). Used by
  // ApplyMaterial and by the mesh drawing that binds textures itself.
  void SetPointFilter(bool point);
  // Stage 0's texture (none: untextured).
  void SetTexture(const Texture* texture);

  // --- matrices, clip distances, viewport ---
  void SetWorldMatrix(const Matrix* matrix);
  void SetViewMatrix(const float values[16]);
  void SetCamera(Camera* camera);
  void SetProjection(float nearDistance, float farDistance);
  void ShiftClipPlanesOut();
  void ShiftClipPlanesIn();
  void SetViewport(int32_t horizontal, int32_t vertical);
  void SetPickPlane(const Vec3& p1, const Vec3& p2, const Vec3& p3);
  // The point of the picking plane under a screen position; false when the
  // line of sight is parallel to the plane (`out` unchanged).
  bool PickOnPlane(float screenX, float screenY, Vec3* out) const;
  // Screen x, y and depth of a world point.
  Vec3 ProjectToScreen(const Vec3& point) const;
  // Shared or own texture by name (see Texture).
  Texture* LoadTexture(const char* name, bool shared);

  // --- 2D filled shapes (logical-screen coordinates; no viewport offset) ---
  void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, const Color& color);
  void FillColorRect(float x, float y, float width, float height, const Color& color);
  void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, const Color& color);

  // --- the frame, for the App ---
  void BeginScene();
  void EndScene();
  // Presents the frame. A lost device is reset with the presentation in use
  // and RestoreState runs; returns false then.
  bool Present();
  // Counts a state change (callers that set device states themselves).
  void CountStateChange() { ++mStateChanges; }

  // --- access for the drawing code of the engine ---
  plat::RenderDevice* Device() const { return mDevice.get(); }
  bool HasDevice() const { return mDevice != nullptr; }
  GraphicsHost* Host() const { return mHost; }
  // The owner's real / logical scale per axis (1 without an owner).
  float ScaleX() const { return mHost ? mHost->ScreenScaleX() : 1.0f; }
  float ScaleY() const { return mHost ? mHost->ScreenScaleY() : 1.0f; }
  const char* OptionText() const { return mOptionText ? mOptionText->c_str() : nullptr; }
  // The device-material record of a Material's colours and power.
  static plat::DeviceMaterial ToDeviceMaterial(const Material& material);
  // Draws from memory with the current mode's vertex format.
  void DrawUP(plat::PrimitiveType type, uint32_t count, const void* vertices, uint32_t stride);
  // The textures shared by name; Texture removes itself when released.
  void RemoveTexture(Texture* texture);
  // A device image is about to go: the stage-0 cache must not match it (a
  // new image could later be made at the same address).
  void ForgetImage(const plat::DeviceTexture* image);

 private:
  void SetDefaultStates();
  void BuildPresentations(plat::WindowHandle window, int32_t width, int32_t height, bool fullScreen);
  void PickDepthFormat(uint32_t backBufferFormat, uint32_t* depthFormat, bool* hasStencil);
  void ApplyAlphaState();
  void SendBlend(bool on);
  void SetAddressing(int32_t mode);
  void UpdateFrustum();
  void RestoreLights();
  void SendViewport();
  void DeviceState(plat::RenderState state, uint32_t value);
  void StageState(plat::TextureStageState state, uint32_t value);
  uint32_t PackColor(float r, float g, float b) const;
  void FillQuad(const ScreenVertex* vertices, uint32_t triangles, const Color& color);

 public:
  // --- fields, in the order of the data model; drawing code reads them ---
  bool mPointFilter = false;               // filter cache: point filtering in force
  Material mCurrentMaterial;               // copy of the last applied material
  GraphicsHost* mHost;                     // the owner (the App); not owned
  bool mFailed = false;                    // Initialize failed: no device
  plat::WindowHandle mWindow = 0;          // arguments of the last Initialize or Reset
  int32_t mBackBufferWidth = 0;            // pixels
  int32_t mBackBufferHeight = 0;           // pixels
  bool mFullScreen = false;
  std::unique_ptr<plat::RenderSystem> mSystem;  // owned
  plat::DeviceCaps mCaps;                  // read after creation
  std::unique_ptr<plat::RenderDevice> mDevice;  // owned; null without a device
  plat::DisplayMode mDesktopMode;          // the adapter's current mode
  uint32_t mFullScreenFormat = plat::kFmtUnknown;  // chosen full-screen format
  uint32_t mBest16 = plat::kFmtR5G6B5;     // best 16-bit format found
  uint32_t mBest32 = plat::kFmtR8G8B8;     // best 32-bit format found
  bool mWindowedStencil = false;           // the windowed depth format has stencil
  bool mFullScreenStencil = false;         // the full-screen depth format has stencil
  bool mStencilPresent = false;            // the one in use
  float mTextureQuality = 0.5f;            // 0..1: mip bias = quality * 4 - 2
  float mViewDistance = 1.0f;              // far-plane factor of the boards; never changed
  bool mColorMode = true;                  // true: 16-bit full-screen formats
  plat::PresentParams* mPresent = nullptr; // one of the two below
  plat::PresentParams mWindowedParams;
  plat::PresentParams mFullScreenParams;
  float mPickPlane[4] = {0, 1, 0, 0};      // a, b, c, d of the picking plane
  plat::Viewport mViewport;                // current device viewport
  Matrix mWorld;                           // as handed to the device
  Matrix mView;
  Matrix mProjection;
  PointerList mTextures;                   // Texture*, creation order; not owned
  int32_t mMode = kModeConstructed;        // render-mode cache
  bool mAlphaBlend = false;                // alpha-blend cache
  int32_t mAddressing = kAddressConstructed;  // texture-addressing cache
  int32_t mCullSetting = kCullSettingNone; // 1 none, 2 clockwise, 3 counter-clockwise
  bool mZWrite = false;                    // z-write cache
  bool mZTest = false;                     // z-test cache
  Light* mLights[8] = {};                  // light slots; not owned
  uint32_t mAmbient = 0;                   // packed ambient colour
  bool mFogOn = false;                     // fog enable flag
  uint32_t mFogColor = 0xFF000000u;        // packed fog colour
  float mFogStart = 0.0f;                  // world units
  float mFogEnd = 0.0f;
  Camera* mCamera = nullptr;               // last given to SetCamera; not owned
  Frustum* mFrustum = nullptr;             // owned
  Matrix mDefaultMatrix;                   // the identity
  float mNear = 10.0f;                     // clip distances, world units
  float mFar = 5000.0f;
  int32_t mViewportX = 0;                  // viewport origin, pixels
  int32_t mViewportY = 0;
  float mViewportWidth = 0.0f;             // pixels
  float mViewportHeight = 0.0f;
  bool mTintOn = false;
  Color mTint{1.0f, 1.0f, 1.0f, 1.0f};
  const Material* mOverrideMaterial = nullptr;  // not owned
  int32_t mFrameCounter = 0;               // +1 per drawn frame
  int32_t mStateChanges = 0;               // statistics, cleared per frame
  int32_t mDraws = 0;
  bool mWorldMeshBuild = false;            // set around a level load
  bool mMeshCache = false;                 // vertex-cache files in use
  bool mMirror = false;
  bool mHas640x480 = false;                // display modes offered
  bool mHas800x600 = false;
  bool mHas1024x768 = false;
  bool mHas1280x1024 = false;
  bool mSafeMode = false;                  // never table fog
  std::unique_ptr<std::string> mOptionText;  // command-line texture folder; null when none
  uint32_t mBehavior = 0;                  // vertex processing the device was made with
  bool mTextureBound = false;              // mBoundImage is what stage 0 holds
  plat::DeviceTexture* mBoundImage = nullptr;  // stage 0's image (null: none); not owned
  uint32_t mFvf = 0;                       // vertex format of the current mode
};
