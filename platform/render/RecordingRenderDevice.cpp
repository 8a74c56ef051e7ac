/*
 * State setters update an in-memory copy and append one entry to a log, which Count and LastDraw
 * later search. Draws from caller memory also copy their vertex bytes into the entry, while draws
 * from buffers log only their numbers. Getters and resource creation leave no entry. Textures and
 * buffers are plain vectors, so a test can read back what was written to them. The render system
 * creates the devices and can be told to fail first; it keeps an unowned pointer to the last
 * device it made.
 */
#include "platform/render/RecordingRenderDevice.h"

#include <cstring>

namespace plat {
namespace {

// Lock returns the stored pixels themselves, not a copy, so writes take effect at once, survive a
// later Lock and need nothing from Unlock.
class MemoryTexture final : public DeviceTexture {
 public:
  MemoryTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t format)
      : mWidth(w), mHeight(h), mLevels(levels), mFormat(format), mPixels(levels) {
    for (uint32_t i = 0; i < levels; ++i) {
      // An 8x2 texture with four levels holds 16, 4, 2 and 1 pixels, all starting at 0.
      mPixels[i].assign(static_cast<size_t>(LevelWidth(i)) * LevelHeight(i), 0);
    }
  }
  uint32_t Width() const override { return mWidth; }
  uint32_t Height() const override { return mHeight; }
  uint32_t Levels() const override { return mLevels; }
  uint32_t Format() const override { return mFormat; }
  uint32_t* Lock(uint32_t level, uint32_t* pitch) override {
    if (level >= mLevels) return nullptr;
    if (pitch) *pitch = LevelWidth(level) * 4;
    return mPixels[level].data();
  }
  void Unlock(uint32_t) override {}

 private:
  uint32_t mWidth, mHeight, mLevels, mFormat;    // as created
  std::vector<std::vector<uint32_t>> mPixels;    // per level, 0xAARRGGBB
};

// The size is fixed at creation, so a pointer from Lock stays good for the buffer's lifetime.
// Contents start as zeros.
class MemoryBuffer final : public DeviceBuffer {
 public:
  explicit MemoryBuffer(uint32_t bytes) : mBytes(bytes, 0) {}
  uint32_t Size() const override { return static_cast<uint32_t>(mBytes.size()); }
  void* Lock() override { return mBytes.data(); }
  void Unlock() override {}

 private:
  std::vector<uint8_t> mBytes;  // contents
};

void Identity(float m[16]) {
  std::memset(m, 0, sizeof(float) * 16);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

}  // namespace

// Starting values are written straight to the arrays rather than through the setters, so the log
// begins empty. States not named here start at 0.
RecordingRenderDevice::RecordingRenderDevice(const PresentParams& params, uint32_t behavior)
    : mParams(params), mBehavior(behavior) {
  mRs[kRsZEnable] = 1;
  mRs[kRsZWriteEnable] = 1;
  mRs[kRsCullMode] = kCullCcw;
  mRs[kRsZFunc] = kCmpLessEqual;
  mRs[kRsLighting] = 1;
  mTss[0][kTssColorOp] = kTopModulate;
  mTss[0][kTssAlphaOp] = kTopSelectArg1;
  // The matrix array has no initializer of its own, so GetTransform would otherwise read
  // indeterminate values before the first SetTransform.
  for (auto& m : mMatrices) Identity(m);
  mViewport = Viewport{0, 0, params.backBufferWidth, params.backBufferHeight, 0.0f, 1.0f};
}

// The new entry is always the last one in the log; the draws that copy vertices rely on this to
// find it through mLog.back().
void RecordingRenderDevice::Add(RecordedCall call, uint32_t a, uint32_t b, uint32_t c) {
  RecordedEntry e;
  e.call = call;
  e.a = a;
  e.b = b;
  e.c = c;
  mLog.push_back(std::move(e));
}

// Only the presentation parameters and the viewport are replaced. Render states, stage states,
// matrices, lights and the bound texture keep their values across a reset.
uint32_t RecordingRenderDevice::Reset(const PresentParams& params) {
  mParams = params;
  mViewport = Viewport{0, 0, params.backBufferWidth, params.backBufferHeight, 0.0f, 1.0f};
  Add(RecordedCall::Reset, params.backBufferWidth, params.backBufferHeight, params.windowed);
  return kRenderOk;
}

uint32_t RecordingRenderDevice::BeginScene() { Add(RecordedCall::BeginScene); return kRenderOk; }
uint32_t RecordingRenderDevice::EndScene() { Add(RecordedCall::EndScene); return kRenderOk; }

uint32_t RecordingRenderDevice::Present() {
  Add(RecordedCall::Present);
  // The call is logged even when it reports a loss. With mLostPresents at 2, two calls return
  // kRenderDeviceLost and the third returns kRenderOk.
  if (mLostPresents > 0) {
    --mLostPresents;
    return kRenderDeviceLost;
  }
  return kRenderOk;
}

uint32_t RecordingRenderDevice::Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) {
  // Entries hold only integers, so `z` is not recorded; the stencil value goes into `c`.
  Add(RecordedCall::Clear, flags, argb, stencil);
  return kRenderOk;
}

// Setting a value that is already in place is logged too, which lets a test detect redundant
// calls. A state beyond the array is logged but not stored.
void RecordingRenderDevice::SetRenderState(RenderState state, uint32_t value) {
  if (state < mRs.size()) mRs[state] = value;
  Add(RecordedCall::RenderState, state, value);
}

uint32_t RecordingRenderDevice::GetRenderState(RenderState state) const {
  // An out-of-range state reads as 0, the same as a state that was never set.
  return state < mRs.size() ? mRs[state] : 0;
}

void RecordingRenderDevice::SetTextureStageState(uint32_t stage, TextureStageState state,
                                                 uint32_t value) {
  // These limits match the dimensions of mTss, and the getter applies the same ones.
  if (stage < 2 && state < 32) mTss[stage][state] = value;
  Add(RecordedCall::StageState, stage, state, value);
}

uint32_t RecordingRenderDevice::GetTextureStageState(uint32_t stage, TextureStageState state) const {
  return (stage < 2 && state < 32) ? mTss[stage][state] : 0;
}

// The log records only whether a texture was given. The pointer is kept for stage 0 alone and is
// not owned, so BoundTexture is usable only while that texture lives.
void RecordingRenderDevice::SetTexture(uint32_t stage, DeviceTexture* texture) {
  if (stage == 0) mTexture = texture;
  Add(RecordedCall::Texture, stage, texture ? 1u : 0u);
}

void RecordingRenderDevice::SetMaterial(const DeviceMaterial& material) {
  mMaterial = material;
  Add(RecordedCall::Material);
}

void RecordingRenderDevice::SetTransform(TransformKind kind, const float matrix[16]) {
  // Any kind other than world or view falls into the projection slot. The log gets the kind but
  // not the matrix, which must be read through GetTransform.
  const int i = kind == kTransformWorld ? 0 : kind == kTransformView ? 1 : 2;
  std::memcpy(mMatrices[i], matrix, sizeof(float) * 16);
  Add(RecordedCall::Transform, kind);
}

void RecordingRenderDevice::GetTransform(TransformKind kind, float matrix[16]) const {
  const int i = kind == kTransformWorld ? 0 : kind == kTransformView ? 1 : 2;
  std::memcpy(matrix, mMatrices[i], sizeof(float) * 16);
}

void RecordingRenderDevice::SetViewport(const Viewport& viewport) {
  mViewport = viewport;
  // Only x and width are logged; the other fields come from GetViewport.
  Add(RecordedCall::Viewport, viewport.x, viewport.width);
}

void RecordingRenderDevice::SetLight(uint32_t index, const DeviceLight& light) {
  // An index past the array is logged without being stored.
  if (index < mLights.size()) mLights[index] = light;
  Add(RecordedCall::Light, index);
}

void RecordingRenderDevice::LightEnable(uint32_t index, bool on) {
  if (index < mLightOn.size()) mLightOn[index] = on;
  Add(RecordedCall::LightEnable, index, on);
}

void RecordingRenderDevice::SetVertexFormat(uint32_t fvf) {
  mFvf = fvf;
  Add(RecordedCall::VertexFormat, fvf);
}

void RecordingRenderDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t count,
                                            const void* vertices, uint32_t stride) {
  Add(RecordedCall::DrawUP, type, count, stride);
  // Widening before the multiplication keeps a large draw from overflowing 32 bits. Six vertices
  // with a stride of 28 make 168 bytes.
  const size_t bytes = static_cast<size_t>(PrimitiveVertexCount(type, count)) * stride;
  if (vertices) {
    const uint8_t* p = static_cast<const uint8_t*>(vertices);
    // The bytes are copied because the caller may reuse its memory after the call. With null
    // vertices the entry is kept and its byte list stays empty.
    mLog.back().vertices.assign(p, p + bytes);
  }
}

void RecordingRenderDevice::DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex,
                                                   uint32_t vertexCount, uint32_t count,
                                                   const void* indices, IndexFormat indexFormat,
                                                   const void* vertices, uint32_t stride) {
  Add(RecordedCall::DrawIndexedUP, type, count, stride);
  if (vertices) {
    const uint8_t* p = static_cast<const uint8_t*>(vertices);
    // The copy starts at vertex 0 rather than at minIndex, so index values still match positions
    // in it. With minIndex 4, 8 vertices and a stride of 24, it holds 12 * 24 = 288 bytes. The
    // indices themselves are not recorded.
    mLog.back().vertices.assign(p, p + static_cast<size_t>(minIndex + vertexCount) * stride);
  }
}

std::unique_ptr<DeviceBuffer> RecordingRenderDevice::CreateVertexBuffer(uint32_t bytes, uint32_t,
                                                                        uint32_t) {
  // An empty buffer is refused, as on the GL device, so callers meet the same nullptr in tests.
  if (bytes == 0) return nullptr;
  return std::make_unique<MemoryBuffer>(bytes);
}

std::unique_ptr<DeviceBuffer> RecordingRenderDevice::CreateIndexBuffer(uint32_t bytes, uint32_t,
                                                                       IndexFormat) {
  if (bytes == 0) return nullptr;
  return std::make_unique<MemoryBuffer>(bytes);
}

void RecordingRenderDevice::SetStreamSource(DeviceBuffer* buffer, uint32_t stride) {
  mStream = buffer;
  mStride = stride;
  Add(RecordedCall::StreamSource, buffer ? 1u : 0u, stride);
}

void RecordingRenderDevice::SetIndices(DeviceBuffer* buffer, uint32_t baseVertexIndex) {
  // Unlike the stream, the index buffer is not remembered; only its presence and the base vertex
  // are logged.
  Add(RecordedCall::Indices, buffer ? 1u : 0u, baseVertexIndex);
}

void RecordingRenderDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex,
                                          uint32_t count) {
  // `c` holds the start vertex here, not a stride as in the draws from memory.
  Add(RecordedCall::Draw, type, count, startVertex);
}

void RecordingRenderDevice::DrawIndexedPrimitive(PrimitiveType type, uint32_t, uint32_t,
                                                 uint32_t startIndex, uint32_t count) {
  // The start index goes into `c`; the vertex range is dropped.
  Add(RecordedCall::DrawIndexed, type, count, startIndex);
}

std::unique_ptr<DeviceTexture> RecordingRenderDevice::CreateTexture(uint32_t width,
                                                                    uint32_t height,
                                                                    uint32_t levels,
                                                                    uint32_t format) {
  if (width == 0 || height == 0) return nullptr;
  uint32_t full = 1;
  // 5x3 halves to 2x1 and then stops at width 1, giving three levels. A request for 0 levels, or
  // for more than this, gets the full chain. The GL device's maximum-size check has no counterpart
  // here.
  for (uint32_t w = width, h = height; w > 1 || h > 1; w /= 2, h /= 2) ++full;
  if (levels == 0 || levels > full) levels = full;
  return std::make_unique<MemoryTexture>(width, height, levels, format);
}

size_t RecordingRenderDevice::Count(RecordedCall call) const {
  size_t n = 0;
  for (const RecordedEntry& e : mLog) n += e.call == call;
  return n;
}

size_t RecordingRenderDevice::Count(RecordedCall call, uint32_t a) const {
  size_t n = 0;
  // What `a` means depends on the call: a state for RenderState, a stage for StageState, a
  // primitive type for draws.
  for (const RecordedEntry& e : mLog) n += e.call == call && e.a == a;
  return n;
}

// The search runs from the newest entry back and passes over draws from buffers. The result points
// into the log, so the next recorded call or ClearLog can invalidate it.
const RecordedEntry* RecordingRenderDevice::LastDraw() const {
  for (auto it = mLog.rbegin(); it != mLog.rend(); ++it) {
    if (it->call == RecordedCall::DrawUP || it->call == RecordedCall::DrawIndexedUP) return &*it;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------

RecordingRenderSystem::RecordingRenderSystem() {
  mDesktop = DisplayMode{1024, 768, 60, kFmtX8R8G8B8};
  mModes = {DisplayMode{640, 480, 60, kFmtX8R8G8B8}, DisplayMode{800, 600, 60, kFmtX8R8G8B8},
            DisplayMode{1024, 768, 60, kFmtX8R8G8B8}};
  mDepthFormats = {kFmtD24X8, kFmtD24S8};
}

bool RecordingRenderSystem::GetAdapterDisplayMode(DisplayMode* mode) {
  // On failure `*mode` is left untouched.
  if (!mHasDisplayMode) return false;
  *mode = mDesktop;
  return true;
}

uint32_t RecordingRenderSystem::GetAdapterModeCount() {
  return static_cast<uint32_t>(mModes.size());
}

bool RecordingRenderSystem::EnumAdapterModes(uint32_t index, DisplayMode* mode) {
  // A refused index still counts in GetAdapterModeCount. With the three default modes and index 1
  // refused, the count stays 3 while only 0 and 2 succeed, so a caller must skip failures rather
  // than stop at the first.
  if (index >= mModes.size() || mUnlistable.count(index)) return false;
  *mode = mModes[index];
  return true;
}

// The answer depends on the depth format alone; the adapter and target formats are ignored.
bool RecordingRenderSystem::CheckDepthStencilMatch(uint32_t, uint32_t, uint32_t depthFormat) {
  return mDepthFormats.count(depthFormat) != 0;
}

std::unique_ptr<RenderDevice> RecordingRenderSystem::CreateDevice(uint32_t behavior,
                                                                  const PresentParams& params,
                                                                  uint32_t* result) {
  // Recorded before the failure check, so refused attempts are listed too and a test can follow
  // the order of fallbacks.
  mCreationAttempts.push_back(behavior);
  // With mFailCreations at 2, two calls return nullptr and the third creates a device.
  if (mFailCreations > 0) {
    --mFailCreations;
    if (result) *result = kRenderNotAvailable;
    return nullptr;
  }
  if (result) *result = kRenderOk;
  auto device = std::make_unique<RecordingRenderDevice>(params, behavior);
  // The caps are copied, so changing them on the system later does not affect this device.
  device->mCaps = mCaps;
  // The raw pointer is taken before ownership passes to the caller, and it dangles once the caller
  // destroys the device.
  mLastDevice = device.get();
  return device;
}

}  // namespace plat
