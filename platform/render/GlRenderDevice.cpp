// The OpenGL render device: the fixed-function device of RenderDevice.h over
// an OpenGL 2.1 compatibility context made by SDL.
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

#include "platform/window/SdlWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace plat {
namespace {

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

  bool Load() {
    ActiveTexture = reinterpret_cast<PFNGLACTIVETEXTUREPROC>(SDL_GL_GetProcAddress("glActiveTexture"));
    GenFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glGenFramebuffers"));
    DeleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteFramebuffers"));
    BindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    FramebufferRenderbuffer = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(SDL_GL_GetProcAddress("glFramebufferRenderbuffer"));
    CheckFramebufferStatus = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(SDL_GL_GetProcAddress("glCheckFramebufferStatus"));
    GenRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(SDL_GL_GetProcAddress("glGenRenderbuffers"));
    DeleteRenderbuffers = reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteRenderbuffers"));
    BindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(SDL_GL_GetProcAddress("glBindRenderbuffer"));
    RenderbufferStorage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(SDL_GL_GetProcAddress("glRenderbufferStorage"));
    BlitFramebuffer = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBlitFramebuffer"));
    return ActiveTexture && GenFramebuffers && DeleteFramebuffers && BindFramebuffer &&
           FramebufferRenderbuffer && CheckFramebufferStatus && GenRenderbuffers &&
           DeleteRenderbuffers && BindRenderbuffer && RenderbufferStorage && BlitFramebuffer;
  }
};

// Row-vector product a x b of two row-major 4x4 matrices.
void Multiply(const float a[16], const float b[16], float out[16]) {
  float r[16];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a[i * 4 + k] * b[k * 4 + j];
      r[i * 4 + j] = s;
    }
  }
  std::memcpy(out, r, sizeof r);
}

void Identity(float m[16]) {
  std::memset(m, 0, sizeof(float) * 16);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void ArgbToFloats(uint32_t argb, float out[4]) {
  out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
  out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
  out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
  out[3] = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
}

GLenum GlCompare(uint32_t v) {
  switch (v) {
    case kCmpNever: return GL_NEVER;
    case kCmpLess: return GL_LESS;
    case kCmpEqual: return GL_EQUAL;
    case kCmpLessEqual: return GL_LEQUAL;
    case kCmpGreater: return GL_GREATER;
    case kCmpNotEqual: return GL_NOTEQUAL;
    case kCmpGreaterEqual: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

GLenum GlBlend(uint32_t v) {
  switch (v) {
    case kBlendZero: return GL_ZERO;
    case kBlendOne: return GL_ONE;
    case kBlendSrcColor: return GL_SRC_COLOR;
    case kBlendInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case kBlendSrcAlpha: return GL_SRC_ALPHA;
    case kBlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case kBlendDestAlpha: return GL_DST_ALPHA;
    case kBlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case kBlendDestColor: return GL_DST_COLOR;
    case kBlendInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

GLenum GlStencilOp(uint32_t v) {
  switch (v) {
    case kStencilZero: return GL_ZERO;
    case kStencilReplace: return GL_REPLACE;
    case kStencilIncrSat: return GL_INCR;
    case kStencilDecrSat: return GL_DECR;
    case kStencilInvert: return GL_INVERT;
    case kStencilIncr: return GL_INCR_WRAP;
    case kStencilDecr: return GL_DECR_WRAP;
    default: return GL_KEEP;
  }
}

GLenum GlPrimitive(PrimitiveType type) {
  switch (type) {
    case kPrimPointList: return GL_POINTS;
    case kPrimLineList: return GL_LINES;
    case kPrimLineStrip: return GL_LINE_STRIP;
    case kPrimTriangleList: return GL_TRIANGLES;
    case kPrimTriangleStrip: return GL_TRIANGLE_STRIP;
    case kPrimTriangleFan: return GL_TRIANGLE_FAN;
  }
  return GL_TRIANGLES;
}

GLenum GlWrap(uint32_t v) {
  switch (v) {
    case kTaddMirror: return GL_MIRRORED_REPEAT;
    case kTaddClamp: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
  }
}

void SetEnabled(GLenum cap, bool on) {
  if (on) glEnable(cap); else glDisable(cap);
}

// ---------------------------------------------------------------------------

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
            uint32_t format)
      : mBindings(std::move(bindings)), mWidth(width), mHeight(height), mLevels(levels), mFormat(format) {
    glGenTextures(1, &mId);
    glBindTexture(GL_TEXTURE_2D, mId);
    for (uint32_t i = 0; i < levels; ++i) {
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8,
                   static_cast<GLsizei>(LevelWidth(i)), static_cast<GLsizei>(LevelHeight(i)),
                   0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
    mLocked.resize(levels);
  }
  ~GlTexture() override {
    if (mBindings->texture == this) mBindings->texture = nullptr;
    glDeleteTextures(1, &mId);
  }

  uint32_t Width() const override { return mWidth; }
  uint32_t Height() const override { return mHeight; }
  uint32_t Levels() const override { return mLevels; }
  uint32_t Format() const override { return mFormat; }

  uint32_t* Lock(uint32_t level, uint32_t* pitch) override {
    if (level >= mLevels) return nullptr;
    std::vector<uint32_t>& pixels = mLocked[level];
    pixels.assign(static_cast<size_t>(LevelWidth(level)) * LevelHeight(level), 0xFFFFFFFFu);
    if (pitch) *pitch = LevelWidth(level) * 4;
    return pixels.data();
  }

  void Unlock(uint32_t level) override {
    if (level >= mLevels || mLocked[level].empty()) return;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, mId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0,
                    static_cast<GLsizei>(LevelWidth(level)), static_cast<GLsizei>(LevelHeight(level)),
                    GL_BGRA, GL_UNSIGNED_BYTE, mLocked[level].data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    std::vector<uint32_t>().swap(mLocked[level]);
  }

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

// ---------------------------------------------------------------------------

class GlRenderDevice final : public RenderDevice {
 public:
  GlRenderDevice(SDL_Window* window, bool ownsWindow, SDL_GLContext context, const GlExtra& gl,
                 uint32_t behavior, const PresentParams& params)
      : mWindow(window), mOwnsWindow(ownsWindow), mContext(context), mGl(gl),
        mBehavior(behavior), mParams(params) {
    SetDefaults();
    ApplyWindowMode();
    CreateBackBuffer();
    InitGl();
  }

  ~GlRenderDevice() override {
    SDL_GL_MakeCurrent(mWindow, mContext);
    glDeleteTextures(1, &mWhite);
    DestroyBackBuffer();
    SDL_GL_DeleteContext(mContext);
    if (mOwnsWindow) SDL_DestroyWindow(mWindow);
  }

  uint32_t Reset(const PresentParams& params) override {
    mParams = params;
    ApplyWindowMode();
    DestroyBackBuffer();
    CreateBackBuffer();
    SetDefaults();
    InitGl();
    return kRenderOk;
  }

  uint32_t BeginScene() override { return kRenderOk; }
  uint32_t EndScene() override { return kRenderOk; }

  uint32_t Present() override {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(mWindow, &dw, &dh);
    const int bw = static_cast<int>(mParams.backBufferWidth);
    const int bh = static_cast<int>(mParams.backBufferHeight);
    // Letterbox: the largest rectangle of the back buffer's shape.
    int w = dw, h = dh;
    if (static_cast<int64_t>(dw) * bh > static_cast<int64_t>(dh) * bw) {
      w = bh ? dh * bw / bh : dw;
    } else {
      h = bw ? dw * bh / bw : dh;
    }
    const int x = (dw - w) / 2, y = (dh - h) / 2;
    glDisable(GL_SCISSOR_TEST);
    mGl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mGl.BindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    mGl.BlitFramebuffer(0, 0, bw, bh, x, y + h, x + w, y, GL_COLOR_BUFFER_BIT,
                        (w == bw && h == bh) ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(mWindow);
    mGl.BindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glEnable(GL_SCISSOR_TEST);
    return kRenderOk;
  }

  uint32_t Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override {
    GLbitfield bits = 0;
    ApplyViewportScissor();
    if (flags & kClearTarget) {
      float c[4];
      ArgbToFloats(argb, c);
      glClearColor(c[0], c[1], c[2], c[3]);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kClearZBuffer) {
      glClearDepth(z);
      glDepthMask(GL_TRUE);
      bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kClearStencil) {
      glClearStencil(static_cast<GLint>(stencil));
      glStencilMask(0xFF);
      bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    // The masks follow the states again at the next draw.
    glDepthMask(mRs[kRsZWriteEnable] ? GL_TRUE : GL_FALSE);
    glStencilMask(mRs[kRsStencilWriteMask] & 0xFF);
    return kRenderOk;
  }

  const PresentParams& Params() const override { return mParams; }
  DeviceCaps Caps() const override { return DeviceCaps{}; }

  void SetRenderState(RenderState state, uint32_t value) override {
    if (state < kStateCount) mRs[state] = value;
  }
  uint32_t GetRenderState(RenderState state) const override {
    return state < kStateCount ? mRs[state] : 0;
  }
  void SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override {
    if (stage < 2 && state < kStageStateCount) mTss[stage][state] = value;
  }
  uint32_t GetTextureStageState(uint32_t stage, TextureStageState state) const override {
    return (stage < 2 && state < kStageStateCount) ? mTss[stage][state] : 0;
  }
  void SetTexture(uint32_t stage, DeviceTexture* texture) override {
    if (stage == 0) mBind->texture = static_cast<GlTexture*>(texture);
  }
  void SetMaterial(const DeviceMaterial& material) override { mMaterial = material; }

  void SetTransform(TransformKind kind, const float matrix[16]) override {
    switch (kind) {
      case kTransformWorld: std::memcpy(mWorld, matrix, sizeof mWorld); break;
      case kTransformView:
        std::memcpy(mView, matrix, sizeof mView);
        mLightsDirty = true;
        break;
      case kTransformProjection: std::memcpy(mProjection, matrix, sizeof mProjection); break;
    }
    mMatricesDirty = true;
  }
  void GetTransform(TransformKind kind, float matrix[16]) const override {
    const float* m = kind == kTransformWorld ? mWorld : kind == kTransformView ? mView : mProjection;
    std::memcpy(matrix, m, sizeof(float) * 16);
  }

  void SetViewport(const Viewport& viewport) override {
    mViewport = viewport;
    mMatricesDirty = true;
  }
  Viewport GetViewport() const override { return mViewport; }

  void SetLight(uint32_t index, const DeviceLight& light) override {
    if (index >= kLightCount) return;
    mLights[index] = light;
    mLightsDirty = true;
  }
  void LightEnable(uint32_t index, bool on) override {
    if (index >= kLightCount) return;
    mLightOn[index] = on;
    mLightsDirty = true;
  }
  void SetVertexFormat(uint32_t fvf) override { mFvf = fvf; }

  void DrawPrimitiveUP(PrimitiveType type, uint32_t count, const void* vertices,
                       uint32_t stride) override {
    const uint32_t n = PrimitiveVertexCount(type, count);
    if (n == 0 || !vertices) return;
    Prepare(static_cast<const uint8_t*>(vertices), stride);
    glDrawArrays(GlPrimitive(type), 0, static_cast<GLsizei>(n));
  }

  void DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                              uint32_t count, const void* indices, IndexFormat indexFormat,
                              const void* vertices, uint32_t stride) override {
    const uint32_t n = PrimitiveVertexCount(type, count);
    if (n == 0 || !vertices || !indices) return;
    Prepare(static_cast<const uint8_t*>(vertices), stride);
    glDrawElements(GlPrimitive(type), static_cast<GLsizei>(n),
                   indexFormat == kIndex32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, indices);
  }

  std::unique_ptr<DeviceBuffer> CreateVertexBuffer(uint32_t bytes, uint32_t usage,
                                                   uint32_t fvf) override {
    if (bytes == 0) return nullptr;
    return std::make_unique<MemoryBuffer>(mBind, bytes);
  }
  std::unique_ptr<DeviceBuffer> CreateIndexBuffer(uint32_t bytes, uint32_t usage,
                                                  IndexFormat format) override {
    if (bytes == 0) return nullptr;
    return std::make_unique<MemoryBuffer>(mBind, bytes, format);
  }
  void SetStreamSource(DeviceBuffer* buffer, uint32_t stride) override {
    mBind->stream = static_cast<MemoryBuffer*>(buffer);
    mStreamStride = stride;
  }
  void SetIndices(DeviceBuffer* buffer, uint32_t baseVertexIndex) override {
    mBind->indices = static_cast<MemoryBuffer*>(buffer);
    mBaseVertex = baseVertexIndex;
  }

  void DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t count) override {
    const uint32_t n = PrimitiveVertexCount(type, count);
    if (n == 0 || !mBind->stream || mStreamStride == 0) return;
    const uint64_t end = (static_cast<uint64_t>(startVertex) + n) * mStreamStride;
    if (end > mBind->stream->Size()) return;  // past the buffer: drawn by nobody
    Prepare(mBind->stream->Data() + static_cast<size_t>(startVertex) * mStreamStride, mStreamStride);
    glDrawArrays(GlPrimitive(type), 0, static_cast<GLsizei>(n));
  }

  void DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                            uint32_t startIndex, uint32_t count) override {
    const uint32_t n = PrimitiveVertexCount(type, count);
    if (n == 0 || !mBind->stream || !mBind->indices || mStreamStride == 0) return;
    const uint32_t indexBytes = mBind->indices->Format() == kIndex32 ? 4 : 2;
    if ((static_cast<uint64_t>(startIndex) + n) * indexBytes > mBind->indices->Size()) return;
    // Every vertex the indices reach must lie inside the stream: a bad
    // index would make GL read past the buffer.
    const uint8_t* first = mBind->indices->Data() + static_cast<size_t>(startIndex) * indexBytes;
    uint32_t maxIndex = 0;
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t index;
      if (indexBytes == 4) {
        std::memcpy(&index, first + i * 4u, 4);
      } else {
        uint16_t shortIndex;
        std::memcpy(&shortIndex, first + i * 2u, 2);
        index = shortIndex;
      }
      maxIndex = std::max(maxIndex, index);
    }
    const uint64_t vertexBytes = static_cast<uint64_t>(mBaseVertex) * mStreamStride;
    if (vertexBytes + (static_cast<uint64_t>(maxIndex) + 1) * mStreamStride > mBind->stream->Size()) return;
    Prepare(mBind->stream->Data() + vertexBytes, mStreamStride);
    glDrawElements(GlPrimitive(type), static_cast<GLsizei>(n),
                   indexBytes == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                   first);
  }

  std::unique_ptr<DeviceTexture> CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                               uint32_t format) override {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width == 0 || height == 0 || width > static_cast<uint32_t>(maxSize) ||
        height > static_cast<uint32_t>(maxSize)) {
      return nullptr;
    }
    uint32_t full = 1;
    for (uint32_t w = width, h = height; w > 1 || h > 1; w /= 2, h /= 2) ++full;
    if (levels == 0 || levels > full) levels = full;
    auto texture = std::make_unique<GlTexture>(mBind, width, height, levels, format);
    // Creating a texture binds it: bind the current stage texture again.
    mBoundTexture = ~0u;
    return texture;
  }

  std::vector<uint32_t> ReadPixels(uint32_t x, uint32_t y, uint32_t width,
                                   uint32_t height) override {
    if (width == 0 || height == 0 || x + width > mParams.backBufferWidth ||
        y + height > mParams.backBufferHeight) {
      return {};
    }
    glFinish();
    std::vector<uint32_t> rows(static_cast<size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    mGl.BindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    return rows;
  }

  uint32_t Behavior() const override { return mBehavior; }

 private:
  // The device's default states.
  void SetDefaults() {
    mRs.fill(0);
    for (auto& stage : mTss) stage.fill(0);
    mRs[kRsZEnable] = 1;
    mRs[kRsFillMode] = kFillSolid;
    mRs[kRsShadeMode] = kShadeGouraud;
    mRs[kRsZWriteEnable] = 1;
    mRs[kRsSrcBlend] = kBlendOne;
    mRs[kRsDestBlend] = kBlendZero;
    mRs[kRsCullMode] = kCullCcw;
    mRs[kRsZFunc] = kCmpLessEqual;
    mRs[kRsAlphaFunc] = kCmpAlways;
    mRs[kRsFogStart] = FloatBits(0.0f);
    mRs[kRsFogEnd] = FloatBits(1.0f);
    mRs[kRsStencilFail] = kStencilKeep;
    mRs[kRsStencilZFail] = kStencilKeep;
    mRs[kRsStencilPass] = kStencilKeep;
    mRs[kRsStencilFunc] = kCmpAlways;
    mRs[kRsStencilMask] = 0xFFFFFFFFu;
    mRs[kRsStencilWriteMask] = 0xFFFFFFFFu;
    mRs[kRsTextureFactor] = 0xFFFFFFFFu;
    mRs[kRsClipping] = 1;
    mRs[kRsLighting] = 1;
    mRs[kRsColorVertex] = 1;
    mRs[kRsLocalViewer] = 1;
    mRs[kRsDiffuseMaterialSource] = kMcsColor1;
    mRs[kRsSpecularMaterialSource] = kMcsColor2;
    mRs[kRsAmbientMaterialSource] = kMcsMaterial;
    mRs[kRsEmissiveMaterialSource] = kMcsMaterial;
    for (auto& stage : mTss) {
      stage[kTssColorOp] = kTopDisable;
      stage[kTssColorArg1] = kTaTexture;
      stage[kTssColorArg2] = kTaCurrent;
      stage[kTssAlphaOp] = kTopDisable;
      stage[kTssAlphaArg1] = kTaTexture;
      stage[kTssAlphaArg2] = kTaCurrent;
      stage[kTssAddressU] = kTaddWrap;
      stage[kTssAddressV] = kTaddWrap;
      stage[kTssMagFilter] = kTexfPoint;
      stage[kTssMinFilter] = kTexfPoint;
      stage[kTssMipFilter] = kTexfNone;
      stage[kTssMipMapLodBias] = FloatBits(0.0f);
    }
    mTss[0][kTssColorOp] = kTopModulate;
    mTss[0][kTssAlphaOp] = kTopSelectArg1;
    Identity(mWorld);
    Identity(mView);
    Identity(mProjection);
    mViewport = Viewport{0, 0, mParams.backBufferWidth, mParams.backBufferHeight, 0.0f, 1.0f};
    mMaterial = DeviceMaterial{};
    for (auto& light : mLights) light = DeviceLight{};
    mLightOn.fill(false);
    mBind->texture = nullptr;
    mBind->stream = nullptr;
    mBind->indices = nullptr;
    mFvf = 0;
    mMatricesDirty = true;
    mLightsDirty = true;
    mDrawing2D = false;
    mBoundTexture = ~0u;
    mAppliedValid = false;
    mCombinerValid = false;
  }

  void ApplyWindowMode() {
    const int w = static_cast<int>(mParams.backBufferWidth);
    const int h = static_cast<int>(mParams.backBufferHeight);
    if (mParams.windowed) {
      SDL_SetWindowFullscreen(mWindow, 0);
      int cw = 0, ch = 0;
      SDL_GetWindowSize(mWindow, &cw, &ch);
      if (cw != w || ch != h) SDL_SetWindowSize(mWindow, w, h);
    } else {
      SDL_DisplayMode want{};
      want.w = w;
      want.h = h;
      SDL_DisplayMode got{};
      const int display = std::max(0, SDL_GetWindowDisplayIndex(mWindow));
      if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(mWindow, &got);
      SDL_SetWindowSize(mWindow, w, h);
      SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN);
    }
    SDL_GL_SetSwapInterval(mParams.presentationInterval == 1 ? 1 : 0);
  }

  void CreateBackBuffer() {
    const GLsizei w = static_cast<GLsizei>(std::max(1u, mParams.backBufferWidth));
    const GLsizei h = static_cast<GLsizei>(std::max(1u, mParams.backBufferHeight));
    mGl.GenFramebuffers(1, &mFramebuffer);
    mGl.BindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    mGl.GenRenderbuffers(1, &mColorBuffer);
    mGl.BindRenderbuffer(GL_RENDERBUFFER, mColorBuffer);
    mGl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    mGl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColorBuffer);
    mGl.GenRenderbuffers(1, &mDepthBuffer);
    mGl.BindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
    mGl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    mGl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
    mGl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
    if (mGl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      std::fprintf(stderr, "render: the back buffer (%dx%d) is incomplete\n", w, h);
    }
  }

  void DestroyBackBuffer() {
    mGl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (mFramebuffer) mGl.DeleteFramebuffers(1, &mFramebuffer);
    if (mColorBuffer) mGl.DeleteRenderbuffers(1, &mColorBuffer);
    if (mDepthBuffer) mGl.DeleteRenderbuffers(1, &mDepthBuffer);
    mFramebuffer = mColorBuffer = mDepthBuffer = 0;
  }

  // GL's own defaults that differ from the device's, set once.
  void InitGl() {
    mGl.BindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glEnable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glDisable(GL_NORMALIZE);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (mWhite == 0) {
      glGenTextures(1, &mWhite);
      glBindTexture(GL_TEXTURE_2D, mWhite);
      const uint32_t white = 0xFFFFFFFFu;
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    for (uint32_t i = 0; i < kLightCount; ++i) {
      const float zero[4] = {0, 0, 0, 0};
      glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, zero);
      glLightfv(GL_LIGHT0 + i, GL_SPECULAR, zero);
      glLightfv(GL_LIGHT0 + i, GL_AMBIENT, zero);
      glDisable(GL_LIGHT0 + i);
    }
    mBoundTexture = ~0u;
  }

  void ApplyViewportScissor() {
    glScissor(static_cast<GLint>(mViewport.x), static_cast<GLint>(mViewport.y),
              static_cast<GLsizei>(mViewport.width),
              static_cast<GLsizei>(mViewport.height));
  }

  void ApplyMatrices(bool pretransformed) {
    if (pretransformed) {
      if (mDrawing2D && !mMatricesDirty) return;
      glViewport(0, 0, static_cast<GLsizei>(mParams.backBufferWidth),
                 static_cast<GLsizei>(mParams.backBufferHeight));
      glDepthRange(0.0, 1.0);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      // Pixel centres at whole coordinates; y down; depth z -> window z.
      // The picture is nudged a little toward the top-left, so a pixel centre
      // on a texel edge samples the texel to its right and below, as the
      // whole-coordinate rule means, not whichever one rounding picks.
      const double w = mParams.backBufferWidth, h = mParams.backBufferHeight;
      glOrtho(-0.5 + kPixelNudge, w - 0.5 + kPixelNudge, -0.5 + kPixelNudge, h - 0.5 + kPixelNudge,
              0.0, -1.0);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      ApplyViewportScissor();
      mDrawing2D = true;
      mMatricesDirty = true;  // the 3D matrices must be loaded again
      return;
    }
    if (!mDrawing2D && !mMatricesDirty) return;
    glViewport(static_cast<GLint>(mViewport.x), static_cast<GLint>(mViewport.y),
               static_cast<GLsizei>(mViewport.width),
               static_cast<GLsizei>(mViewport.height));
    glDepthRange(mViewport.minZ, mViewport.maxZ);
    ApplyViewportScissor();
    float p[16];
    std::memcpy(p, mProjection, sizeof p);
    for (int c = 0; c < 4; ++c) p[8 + c] = -p[8 + c];  // S x P: row 2 negated
    for (int r = 0; r < 4; ++r) {
      p[r * 4 + 1] = -p[r * 4 + 1];                       // the upside-down back buffer
      p[r * 4 + 2] = 2.0f * p[r * 4 + 2] - p[r * 4 + 3];  // x Z
    }
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(p);
    glMatrixMode(GL_MODELVIEW);
    if (mLightsDirty) ApplyLights();
    float mv[16];
    Multiply(mWorld, mView, mv);
    for (int r = 0; r < 4; ++r) mv[r * 4 + 2] = -mv[r * 4 + 2];  // x S: column 2 negated
    glLoadMatrixf(mv);
    mDrawing2D = false;
    mMatricesDirty = false;
  }

  void ApplyLights() {
    float v[16];
    std::memcpy(v, mView, sizeof v);
    for (int r = 0; r < 4; ++r) v[r * 4 + 2] = -v[r * 4 + 2];
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(v);
    for (uint32_t i = 0; i < kLightCount; ++i) {
      const GLenum id = GL_LIGHT0 + i;
      if (!mLightOn[i]) {
        glDisable(id);
        continue;
      }
      const DeviceLight& l = mLights[i];
      glLightfv(id, GL_DIFFUSE, l.diffuse);
      glLightfv(id, GL_SPECULAR, l.specular);
      glLightfv(id, GL_AMBIENT, l.ambient);
      if (l.type == kLightDirectional) {
        const float pos[4] = {-l.direction[0], -l.direction[1], -l.direction[2], 0.0f};
        glLightfv(id, GL_POSITION, pos);
        glLightf(id, GL_SPOT_CUTOFF, 180.0f);
        glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
        glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
        glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
      } else {
        const float pos[4] = {l.position[0], l.position[1], l.position[2], 1.0f};
        glLightfv(id, GL_POSITION, pos);
        glLightf(id, GL_CONSTANT_ATTENUATION, l.attenuation0);
        glLightf(id, GL_LINEAR_ATTENUATION, l.attenuation1);
        glLightf(id, GL_QUADRATIC_ATTENUATION, l.attenuation2);
        if (l.type == kLightSpot) {
          glLightfv(id, GL_SPOT_DIRECTION, l.direction);
          glLightf(id, GL_SPOT_CUTOFF, std::min(90.0f, l.phi * 0.5f * 57.29578f));
          glLightf(id, GL_SPOT_EXPONENT, std::clamp(l.falloff, 0.0f, 128.0f));
        } else {
          glLightf(id, GL_SPOT_CUTOFF, 180.0f);
        }
      }
      glEnable(id);
    }
    mLightsDirty = false;
  }

  // The colour or alpha combiner of stage 0 from the stage's operation and
  // arguments. `alpha` picks the alpha half.
  void ApplyCombiner(bool alpha) {
    const uint32_t op = mTss[0][alpha ? kTssAlphaOp : kTssColorOp];
    uint32_t arg1 = mTss[0][alpha ? kTssAlphaArg1 : kTssColorArg1];
    uint32_t arg2 = mTss[0][alpha ? kTssAlphaArg2 : kTssColorArg2];
    GLenum mode = GL_MODULATE;
    float scale = 1.0f;
    switch (op) {
      case kTopDisable: mode = GL_REPLACE; arg1 = kTaDiffuse; break;
      case kTopSelectArg1: mode = GL_REPLACE; break;
      case kTopSelectArg2: mode = GL_REPLACE; arg1 = arg2; break;
      case kTopModulate2x: scale = 2.0f; break;
      case kTopModulate4x: scale = 4.0f; break;
      case kTopAdd: mode = GL_ADD; break;
      case kTopAddSigned: mode = GL_ADD_SIGNED; break;
      case kTopSubtract: mode = GL_SUBTRACT; break;
      default: break;
    }
    auto source = [](uint32_t arg) -> GLenum {
      switch (arg & kTaSelectMask) {
        case kTaTexture: return GL_TEXTURE;
        case kTaTFactor: return GL_CONSTANT;
        default: return GL_PRIMARY_COLOR;  // diffuse; "current" on stage 0 is the diffuse
      }
    };
    auto operand = [alpha](uint32_t arg) -> GLenum {
      const bool complement = (arg & kTaComplement) != 0;
      if (alpha || (arg & kTaAlphaReplicate)) return complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
      return complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
    };
    if (alpha) {
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, mode);
      glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, source(arg1));
      glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, operand(arg1));
      glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, source(arg2));
      glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, operand(arg2));
      glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, scale);
    } else {
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, mode);
      glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, source(arg1));
      glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, operand(arg1));
      glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, source(arg2));
      glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, operand(arg2));
      glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, scale);
    }
  }

  void ApplyTexture() {
    GlTexture* t = mBind->texture;
    const GLuint id = t ? t->Id() : mWhite;
    if (id != mBoundTexture) {
      glBindTexture(GL_TEXTURE_2D, id);
      mBoundTexture = id;
    }
    if (!mCombinerValid || mTss[0] != mAppliedStage) {
      float factor[4];
      ArgbToFloats(mRs[kRsTextureFactor], factor);
      glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
      ApplyCombiner(false);
      ApplyCombiner(true);
      mAppliedStage = mTss[0];
      mCombinerValid = true;
    }
    if (!t) return;
    const uint32_t* s = mTss[0].data();
    const uint32_t u = s[kTssAddressU], v = s[kTssAddressV];
    if (t->mAppliedU != u) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GlWrap(u)));
      t->mAppliedU = u;
    }
    if (t->mAppliedV != v) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GlWrap(v)));
      t->mAppliedV = v;
    }
    const uint32_t mag = s[kTssMagFilter];
    if (t->mAppliedMag != mag) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag == kTexfPoint ? GL_NEAREST : GL_LINEAR);
      t->mAppliedMag = mag;
    }
    // A mip filter only on textures that have their levels; otherwise GL
    // would find the texture incomplete.
    const uint32_t min = s[kTssMinFilter];
    const uint32_t mip = t->Levels() > 1 ? s[kTssMipFilter] : kTexfNone;
    if (t->mAppliedMin != min || t->mAppliedMip != mip) {
      GLint filter;
      const bool point = min == kTexfPoint;
      if (mip == kTexfNone) {
        filter = point ? GL_NEAREST : GL_LINEAR;
      } else if (mip == kTexfPoint) {
        filter = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
      } else {
        filter = point ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
      }
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      t->mAppliedMin = min;
      t->mAppliedMip = mip;
    }
    const float bias = BitsFloat(s[kTssMipMapLodBias]);
    if (t->mAppliedBias != bias) {
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, bias);
      t->mAppliedBias = bias;
    }
  }

  void ApplyStates(bool pretransformed, bool hasDiffuse, bool hasNormal) {
    const uint32_t* rs = mRs.data();
    SetEnabled(GL_DEPTH_TEST, rs[kRsZEnable] != 0);
    glDepthFunc(GlCompare(rs[kRsZFunc]));
    glDepthMask(rs[kRsZWriteEnable] ? GL_TRUE : GL_FALSE);
    SetEnabled(GL_ALPHA_TEST, rs[kRsAlphaTestEnable] != 0);
    glAlphaFunc(GlCompare(rs[kRsAlphaFunc]), static_cast<float>(rs[kRsAlphaRef] & 0xFF) / 255.0f);
    SetEnabled(GL_BLEND, rs[kRsAlphaBlendEnable] != 0);
    glBlendFunc(GlBlend(rs[kRsSrcBlend]), GlBlend(rs[kRsDestBlend]));
    const uint32_t cull = rs[kRsCullMode];
    SetEnabled(GL_CULL_FACE, cull == kCullCw || cull == kCullCcw);
    // Front faces are clockwise: culling counter-clockwise culls the back.
    glCullFace(cull == kCullCw ? GL_FRONT : GL_BACK);
    glShadeModel(rs[kRsShadeMode] == kShadeFlat ? GL_FLAT : GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, rs[kRsFillMode] == kFillWireframe ? GL_LINE
                                     : rs[kRsFillMode] == kFillPoint   ? GL_POINT
                                                                       : GL_FILL);
    SetEnabled(GL_DITHER, rs[kRsDitherEnable] != 0);
    SetEnabled(GL_STENCIL_TEST, rs[kRsStencilEnable] != 0);
    glStencilFunc(GlCompare(rs[kRsStencilFunc]), static_cast<GLint>(rs[kRsStencilRef] & 0xFF),
                  rs[kRsStencilMask] & 0xFF);
    glStencilOp(GlStencilOp(rs[kRsStencilFail]), GlStencilOp(rs[kRsStencilZFail]),
                GlStencilOp(rs[kRsStencilPass]));
    glStencilMask(rs[kRsStencilWriteMask] & 0xFF);

    // Fog: linear (or exponential) on the eye distance; per pixel for the
    // table mode, per vertex otherwise. Never on pre-transformed vertices.
    const uint32_t fogMode = rs[kRsFogTableMode] != kFogNone ? rs[kRsFogTableMode] : rs[kRsFogVertexMode];
    const bool fog = rs[kRsFogEnable] && fogMode != kFogNone && !pretransformed;
    SetEnabled(GL_FOG, fog);
    if (fog) {
      glFogi(GL_FOG_MODE, fogMode == kFogExp ? GL_EXP : fogMode == kFogExp2 ? GL_EXP2 : GL_LINEAR);
      glFogf(GL_FOG_START, BitsFloat(rs[kRsFogStart]));
      glFogf(GL_FOG_END, BitsFloat(rs[kRsFogEnd]));
      float c[4];
      ArgbToFloats(rs[kRsFogColor], c);
      glFogfv(GL_FOG_COLOR, c);
      glHint(GL_FOG_HINT, rs[kRsFogTableMode] != kFogNone ? GL_NICEST : GL_FASTEST);
    }

    // Lighting needs normals; without lighting the vertex colour (or white)
    // is used as it is.
    const bool lighting = rs[kRsLighting] && hasNormal && !pretransformed;
    SetEnabled(GL_LIGHTING, lighting);
    if (lighting) {
      float ambient[4];
      ArgbToFloats(rs[kRsAmbient], ambient);
      glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
      glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[kRsLocalViewer] ? GL_TRUE : GL_FALSE);
      SetEnabled(GL_NORMALIZE, rs[kRsNormalizeNormals] != 0);
      const DeviceMaterial& m = mMaterial;
      glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
      glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emissive);
      // Specular only when enabled and with a positive power (a power of 0
      // would light every face fully); GL takes powers up to 128.
      const float zero[4] = {0, 0, 0, 0};
      const bool specular = rs[kRsSpecularEnable] && m.power > 0.0f;
      glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular ? m.specular : zero);
      glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
      const bool colorVertex = rs[kRsColorVertex] && hasDiffuse;
      const bool diffuseFromVertex = colorVertex && rs[kRsDiffuseMaterialSource] == kMcsColor1;
      const bool ambientFromVertex = colorVertex && rs[kRsAmbientMaterialSource] == kMcsColor1;
      if (diffuseFromVertex || ambientFromVertex) {
        glColorMaterial(GL_FRONT_AND_BACK, diffuseFromVertex && ambientFromVertex ? GL_AMBIENT_AND_DIFFUSE
                                           : diffuseFromVertex                    ? GL_DIFFUSE
                                                                                  : GL_AMBIENT);
        glEnable(GL_COLOR_MATERIAL);
      } else {
        glDisable(GL_COLOR_MATERIAL);
      }
    } else {
      glDisable(GL_COLOR_MATERIAL);
    }
  }

  // Everything a draw needs: states, matrices, texture and vertex arrays.
  void Prepare(const uint8_t* base, uint32_t stride) {
    const uint32_t fvf = mFvf;
    const bool pretransformed = (fvf & kFvfPositionMask) == kFvfXyzRhw;
    const bool hasNormal = (fvf & kFvfNormal) != 0;
    const bool hasDiffuse = (fvf & kFvfDiffuse) != 0;
    ApplyMatrices(pretransformed);
    // The states go to GL only when something differs from the last draw:
    // most draws of a frame repeat the states of the one before.
    const uint32_t kind = (pretransformed ? 1u : 0u) | (hasDiffuse ? 2u : 0u) | (hasNormal ? 4u : 0u);
    if (!mAppliedValid || kind != mAppliedKind || mRs != mAppliedRs ||
        std::memcmp(&mMaterial, &mAppliedMaterial, sizeof mMaterial) != 0) {
      ApplyStates(pretransformed, hasDiffuse, hasNormal);
      mAppliedRs = mRs;
      mAppliedMaterial = mMaterial;
      mAppliedKind = kind;
      mAppliedValid = true;
      mCombinerValid = false;
    }
    ApplyTexture();

    size_t offset = 0;
    glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(stride), base);
    offset += pretransformed ? 16 : 12;
    if (hasNormal) {
      glEnableClientState(GL_NORMAL_ARRAY);
      glNormalPointer(GL_FLOAT, static_cast<GLsizei>(stride), base + offset);
      offset += 12;
    } else {
      glDisableClientState(GL_NORMAL_ARRAY);
      glNormal3f(0.0f, 0.0f, 0.0f);
    }
    if (hasDiffuse) {
      glEnableClientState(GL_COLOR_ARRAY);
      glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride), base + offset);
      offset += 4;
    } else {
      glDisableClientState(GL_COLOR_ARRAY);
      glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (fvf & kFvfSpecular) offset += 4;
    if ((fvf >> 8) & 0xF) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(stride), base + offset);
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoord2f(0.0f, 0.0f);
    }
  }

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

// ---------------------------------------------------------------------------

uint32_t FormatOfSdl(uint32_t sdlFormat) {
  switch (sdlFormat) {
    case SDL_PIXELFORMAT_RGB888: return kFmtX8R8G8B8;
    case SDL_PIXELFORMAT_ARGB8888: return kFmtA8R8G8B8;
    case SDL_PIXELFORMAT_RGB24: return kFmtR8G8B8;
    case SDL_PIXELFORMAT_RGB565: return kFmtR5G6B5;
    case SDL_PIXELFORMAT_RGB555: return kFmtX1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555: return kFmtA1R5G5B5;
    case SDL_PIXELFORMAT_ARGB4444: return kFmtA4R4G4B4;
    default: return SDL_BITSPERPIXEL(sdlFormat) >= 24 ? kFmtX8R8G8B8 : kFmtR5G6B5;
  }
}

class GlRenderSystem final : public RenderSystem {
 public:
  GlRenderSystem() = default;
  ~GlRenderSystem() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  bool GetAdapterDisplayMode(DisplayMode* mode) override {
    SDL_DisplayMode m{};
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return false;
    *mode = Convert(m);
    return true;
  }
  uint32_t GetAdapterModeCount() override {
    const int n = SDL_GetNumDisplayModes(0);
    return n > 0 ? static_cast<uint32_t>(n) : 0;
  }
  bool EnumAdapterModes(uint32_t index, DisplayMode* mode) override {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, static_cast<int>(index), &m) != 0) return false;
    *mode = Convert(m);
    return true;
  }
  // The back buffer has 24 depth bits and 8 stencil bits.
  bool CheckDepthStencilMatch(uint32_t, uint32_t, uint32_t depthFormat) override {
    return depthFormat == kFmtD24X8 || depthFormat == kFmtD24S8;
  }
  DeviceCaps Caps() override { return DeviceCaps{}; }

  std::unique_ptr<RenderDevice> CreateDevice(uint32_t behavior, const PresentParams& params,
                                             uint32_t* result) override {
    uint32_t ignored;
    uint32_t& r = result ? *result : ignored;
    SDL_Window* window = params.deviceWindow ? MainSdlWindow() : nullptr;
    bool owns = false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (!window) {
      window = SDL_CreateWindow("render", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                static_cast<int>(std::max(1u, params.backBufferWidth)),
                                static_cast<int>(std::max(1u, params.backBufferHeight)),
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
      if (!window) {
        std::fprintf(stderr, "render: no window: %s\n", SDL_GetError());
        r = kRenderNotAvailable;
        return nullptr;
      }
      owns = true;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      std::fprintf(stderr, "render: no OpenGL context: %s\n", SDL_GetError());
      if (owns) SDL_DestroyWindow(window);
      r = kRenderNotAvailable;
      return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    GlExtra gl;
    if (!gl.Load()) {
      std::fprintf(stderr, "render: the OpenGL driver lacks framebuffer objects\n");
      SDL_GL_DeleteContext(context);
      if (owns) SDL_DestroyWindow(window);
      r = kRenderNotAvailable;
      return nullptr;
    }
    static bool logged = false;
    if (!logged) {
      logged = true;
      std::fprintf(stderr, "render: OpenGL %s (%s)\n",
                   reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
    PresentParams p = params;
    r = kRenderOk;
    return std::make_unique<GlRenderDevice>(window, owns, context, gl, behavior, p);
  }

 private:
  static DisplayMode Convert(const SDL_DisplayMode& m) {
    DisplayMode mode;
    mode.width = static_cast<uint32_t>(m.w);
    mode.height = static_cast<uint32_t>(m.h);
    mode.refreshRate = static_cast<uint32_t>(m.refresh_rate);
    mode.format = FormatOfSdl(m.format);
    return mode;
  }
};

}  // namespace

std::unique_ptr<RenderSystem> CreateGlRenderSystem() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "render: video unavailable: %s\n", SDL_GetError());
    return nullptr;
  }
  return std::make_unique<GlRenderSystem>();
}

}  // namespace plat
