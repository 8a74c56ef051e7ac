#pragma once
// The OpenGL render device: the fixed-function device of RenderDevice.h over
// an OpenGL 2.1 compatibility context made by SDL. This header is shared by
// the device's source files, one concern each: GlRenderDevice.cpp the
// context, the window and the render system; GlResources.cpp textures and
// buffers; GlRenderStates.cpp the render and stage states; GlTransforms.cpp
// matrices, viewport and lights; GlDrawing.cpp the draw calls; GlPresent.cpp
// the back buffer, clearing, presenting and reading pixels back. Only they
// include it.
//
// How the device's conventions become GL's:
// - The frame is drawn into an off-screen framebuffer of the back-buffer
//   size; Present scales it into the window (letterboxed) and swaps. So the
//   back buffer always has the size asked for, whatever the window or the
//   full-screen mode really got, and pixels can be read back before Present.
// - Matrices are row-major for row vectors, which is the memory layout
//   glLoadMatrixf takes for the same transform. The eye space of the engine
//   is left-handed (looking down +z); the modelview gets a z flip S =
//   diag(1, 1, -1) so GL's eye space is right-handed, and the projection
//   gets S on the other side plus the depth conversion Z (z' = 2z - w), so
//   clip coordinates are unchanged and window depth equals the engine's
//   0..1 depth. Lighting, local viewer and eye-distance fog then work as GL
//   expects them.
// - Lights are world-space: they are sent again, with the view as the
//   modelview, whenever the view or a light changed.
// - The back buffer is kept upside down: GL's window y runs down the screen
//   like the device's (every projection gets a y flip; Present and
//   ReadPixels turn the image over). So viewports and scissors take the
//   device's numbers as they are, and GL's fill rule for edges through pixel
//   centres includes the top and left edges, as the device's rule does.
// - The y flip turns the screen's clockwise into GL's counter-clockwise:
//   front faces are GL_CCW, and "cull counter-clockwise" culls GL's back.
// - Pre-transformed vertices are drawn with an orthographic projection of
//   the whole target shifted by half a pixel (pixel centres at whole
//   coordinates), clipped to the viewport by the scissor.
// - Sampler states belong to the stage here and to the texture object in
//   GL: they are applied to the bound texture before each draw.
// - An empty stage samples white (a 1 by 1 white texture is bound), so the
//   stage's colour and alpha operations work unchanged on untextured draws.

#include "platform/render/RenderDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <array>
#include <memory>
#include <vector>

namespace plat::gl {

constexpr uint32_t kStateCount = 256;
constexpr uint32_t kStageStateCount = 32;
constexpr uint32_t kLightCount = 8;
constexpr double kPixelNudge = 1.0 / 64.0;  // pixels: see the 2D projection

// GL entry points beyond 1.1, looked up from the context.
struct GlExtra {
  PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
  PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
  PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;

  // Looks every entry point up; false when one is missing.
  bool Load();
};

// Row-vector product a x b of two row-major 4x4 matrices.
void Multiply(const float a[16], const float b[16], float out[16]);
void Identity(float m[16]);
void ArgbToFloats(uint32_t argb, float out[4]);
void SetEnabled(GLenum cap, bool on);

class GlTexture;
class MemoryBuffer;

// What the device has bound, shared with the textures and buffers it made:
// one that is destroyed while bound unbinds itself, so the device never
// draws from freed memory (a texture or buffer may also outlive the device).
struct Bindings {
  GlTexture* texture = nullptr;   // stage 0
  MemoryBuffer* stream = nullptr; // stream 0
  MemoryBuffer* indices = nullptr;
};

class GlTexture final : public DeviceTexture {
 public:
  GlTexture(std::shared_ptr<Bindings> bindings, uint32_t width, uint32_t height, uint32_t levels,
            uint32_t format);
  ~GlTexture() override;

  uint32_t Width() const override { return mWidth; }
  uint32_t Height() const override { return mHeight; }
  uint32_t Levels() const override { return mLevels; }
  uint32_t Format() const override { return mFormat; }

  uint32_t* Lock(uint32_t level, uint32_t* pitch) override;
  void Unlock(uint32_t level) override;

  GLuint Id() const { return mId; }

  // The sampler parameters last given to this GL texture object (0 = not
  // yet set), so that a bind re-applies only what differs.
  uint32_t mAppliedU = 0, mAppliedV = 0, mAppliedMag = 0, mAppliedMin = 0, mAppliedMip = ~0u;
  float mAppliedBias = 0.0f;

 private:
  std::shared_ptr<Bindings> mBindings;  // the device's bindings
  GLuint mId = 0;        // GL texture object
  uint32_t mWidth;       // level 0, pixels
  uint32_t mHeight;      // level 0, pixels
  uint32_t mLevels;      // 1..20
  uint32_t mFormat;      // PixelFormat the texture was created with
  std::vector<std::vector<uint32_t>> mLocked;  // per level: the locked copy, empty when unlocked
};

// Vertex and index data stay in memory and are drawn as client arrays.
class MemoryBuffer final : public DeviceBuffer {
 public:
  MemoryBuffer(std::shared_ptr<Bindings> bindings, uint32_t bytes, IndexFormat format = kIndex16)
      : mBindings(std::move(bindings)), mBytes(bytes, 0), mFormat(format) {}
  ~MemoryBuffer() override {
    if (mBindings->stream == this) mBindings->stream = nullptr;
    if (mBindings->indices == this) mBindings->indices = nullptr;
  }
  uint32_t Size() const override { return static_cast<uint32_t>(mBytes.size()); }
  void* Lock() override { return mBytes.data(); }
  void Unlock() override {}
  const uint8_t* Data() const { return mBytes.data(); }
  IndexFormat Format() const { return mFormat; }

 private:
  std::shared_ptr<Bindings> mBindings;  // the device's bindings
  std::vector<uint8_t> mBytes;  // the buffer's contents
  IndexFormat mFormat;          // of an index buffer
};

class GlRenderDevice final : public RenderDevice {
 public:
  // Context and window (GlRenderDevice.cpp).
  GlRenderDevice(SDL_Window* window, bool ownsWindow, SDL_GLContext context, const GlExtra& gl,
                 uint32_t behavior, const PresentParams& params);
  ~GlRenderDevice() override;
  const PresentParams& Params() const override { return mParams; }
  DeviceCaps Caps() const override { return DeviceCaps{}; }
  uint32_t Behavior() const override { return mBehavior; }

  // Presenting (GlPresent.cpp).
  uint32_t Reset(const PresentParams& params) override;
  uint32_t BeginScene() override { return kRenderOk; }
  uint32_t EndScene() override { return kRenderOk; }
  uint32_t Present() override;
  uint32_t Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
  std::vector<uint32_t> ReadPixels(uint32_t x, uint32_t y, uint32_t width,
                                   uint32_t height) override;

  // Render and stage states (GlRenderStates.cpp).
  void SetRenderState(RenderState state, uint32_t value) override;
  uint32_t GetRenderState(RenderState state) const override;
  void SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override;
  uint32_t GetTextureStageState(uint32_t stage, TextureStageState state) const override;
  void SetMaterial(const DeviceMaterial& material) override { mMaterial = material; }
  void SetVertexFormat(uint32_t fvf) override { mFvf = fvf; }

  // Matrices, viewport and lights (GlTransforms.cpp).
  void SetTransform(TransformKind kind, const float matrix[16]) override;
  void GetTransform(TransformKind kind, float matrix[16]) const override;
  void SetViewport(const Viewport& viewport) override;
  Viewport GetViewport() const override { return mViewport; }
  void SetLight(uint32_t index, const DeviceLight& light) override;
  void LightEnable(uint32_t index, bool on) override;

  // Textures and buffers (GlResources.cpp).
  std::unique_ptr<DeviceTexture> CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                               uint32_t format) override;
  void SetTexture(uint32_t stage, DeviceTexture* texture) override;
  std::unique_ptr<DeviceBuffer> CreateVertexBuffer(uint32_t bytes, uint32_t usage,
                                                   uint32_t fvf) override;
  std::unique_ptr<DeviceBuffer> CreateIndexBuffer(uint32_t bytes, uint32_t usage,
                                                  IndexFormat format) override;
  void SetStreamSource(DeviceBuffer* buffer, uint32_t stride) override;
  void SetIndices(DeviceBuffer* buffer, uint32_t baseVertexIndex) override;

  // Drawing (GlDrawing.cpp).
  void DrawPrimitiveUP(PrimitiveType type, uint32_t count, const void* vertices,
                       uint32_t stride) override;
  void DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                              uint32_t count, const void* indices, IndexFormat indexFormat,
                              const void* vertices, uint32_t stride) override;
  void DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t count) override;
  void DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                            uint32_t startIndex, uint32_t count) override;

 private:
  // Full screen or windowed at the back buffer's size, and the swap interval.
  void ApplyWindowMode();
  // The off-screen framebuffer of the back-buffer size that frames are drawn into.
  void CreateBackBuffer();
  void DestroyBackBuffer();
  // The device's default states.
  void SetDefaults();
  // GL's own defaults that differ from the device's, set once.
  void InitGl();
  // The viewport's rectangle as GL's scissor.
  void ApplyViewportScissor();
  // GL's viewport and matrices for a draw of pre-transformed or of 3D vertices.
  void ApplyMatrices(bool pretransformed);
  // The lights, sent with the view as the modelview.
  void ApplyLights();
  // The colour or alpha combiner of stage 0 from the stage's operation and
  // arguments. `alpha` picks the alpha half.
  void ApplyCombiner(bool alpha);
  // Stage 0's texture, combiner and sampler parameters.
  void ApplyTexture();
  // The render states and the material.
  void ApplyStates(bool pretransformed, bool hasDiffuse, bool hasNormal);
  // Everything a draw needs: states, matrices, texture and vertex arrays.
  void Prepare(const uint8_t* base, uint32_t stride);

  SDL_Window* mWindow;                 // the window drawn into
  bool mOwnsWindow;                    // a hidden window made for this device
  SDL_GLContext mContext;              // owned
  GlExtra mGl;                         // entry points
  uint32_t mBehavior;                  // VertexProcessing asked for
  PresentParams mParams;               // the presentation in use
  GLuint mFramebuffer = 0, mColorBuffer = 0, mDepthBuffer = 0;  // the back buffer
  GLuint mWhite = 0;                   // 1x1 white, bound for an empty stage
  GLuint mBoundTexture = ~0u;          // GL texture bound now (~0: unknown)
  std::array<uint32_t, kStateCount> mRs{};                            // render states
  std::array<std::array<uint32_t, kStageStateCount>, 2> mTss{};       // stage states
  float mWorld[16], mView[16], mProjection[16];                       // as set
  bool mMatricesDirty = true;          // GL's matrices differ from the set ones
  bool mDrawing2D = false;             // GL holds the pre-transformed set-up
  Viewport mViewport;                  // as set
  DeviceMaterial mMaterial;            // as set
  std::array<DeviceLight, kLightCount> mLights{};
  std::array<bool, kLightCount> mLightOn{};
  bool mLightsDirty = true;            // lights must be sent again
  std::shared_ptr<Bindings> mBind = std::make_shared<Bindings>();  // stage 0, stream 0, indices
  uint32_t mStreamStride = 0;          // bytes
  uint32_t mBaseVertex = 0;            // added to every index
  uint32_t mFvf = 0;                   // current vertex format
  // What the last draw sent to GL (see Prepare).
  bool mAppliedValid = false;
  uint32_t mAppliedKind = 0;
  std::array<uint32_t, kStateCount> mAppliedRs{};
  DeviceMaterial mAppliedMaterial;
  bool mCombinerValid = false;
  std::array<uint32_t, kStageStateCount> mAppliedStage{};
};

}  // namespace plat::gl
