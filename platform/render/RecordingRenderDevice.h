#pragma once
// The recording render device: keeps every state it is given and a log of
// the calls, draws nothing. Tests check what the engine sent (a state cache
// that sends only changes, the vertices of a sprite) without a display.
// RecordingRenderSystem plays the adapter: its modes, depth formats, fog
// caps and creation failures are set by the test.

#include "platform/render/RenderDevice.h"

#include <array>
#include <set>

namespace plat {

enum class RecordedCall {
  Reset, BeginScene, EndScene, Present, Clear,
  RenderState, StageState, Texture, Material, Transform, Viewport, Light, LightEnable,
  VertexFormat, DrawUP, DrawIndexedUP, StreamSource, Indices, Draw, DrawIndexed,
};

struct RecordedEntry {
  RecordedCall call;
  uint32_t a = 0;  // the state, stage, kind, index or primitive type
  uint32_t b = 0;  // the value, or the primitive count
  uint32_t c = 0;  // a stage state's value; a draw's stride
  std::vector<uint8_t> vertices;  // DrawUP and DrawIndexedUP: the vertex bytes
};

class RecordingRenderDevice final : public RenderDevice {
 public:
  explicit RecordingRenderDevice(const PresentParams& params, uint32_t behavior = kVpHardware);

  uint32_t Reset(const PresentParams& params) override;
  uint32_t BeginScene() override;
  uint32_t EndScene() override;
  uint32_t Present() override;
  uint32_t Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
  const PresentParams& Params() const override { return mParams; }
  DeviceCaps Caps() const override { return mCaps; }
  void SetRenderState(RenderState state, uint32_t value) override;
  uint32_t GetRenderState(RenderState state) const override;
  void SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override;
  uint32_t GetTextureStageState(uint32_t stage, TextureStageState state) const override;
  void SetTexture(uint32_t stage, DeviceTexture* texture) override;
  void SetMaterial(const DeviceMaterial& material) override;
  void SetTransform(TransformKind kind, const float matrix[16]) override;
  void GetTransform(TransformKind kind, float matrix[16]) const override;
  void SetViewport(const Viewport& viewport) override;
  Viewport GetViewport() const override { return mViewport; }
  void SetLight(uint32_t index, const DeviceLight& light) override;
  void LightEnable(uint32_t index, bool on) override;
  void SetVertexFormat(uint32_t fvf) override;
  void DrawPrimitiveUP(PrimitiveType type, uint32_t count, const void* vertices,
                       uint32_t stride) override;
  void DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                              uint32_t count, const void* indices, IndexFormat indexFormat,
                              const void* vertices, uint32_t stride) override;
  std::unique_ptr<DeviceBuffer> CreateVertexBuffer(uint32_t bytes, uint32_t usage,
                                                   uint32_t fvf) override;
  std::unique_ptr<DeviceBuffer> CreateIndexBuffer(uint32_t bytes, uint32_t usage,
                                                  IndexFormat format) override;
  void SetStreamSource(DeviceBuffer* buffer, uint32_t stride) override;
  void SetIndices(DeviceBuffer* buffer, uint32_t baseVertexIndex) override;
  void DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t count) override;
  void DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                            uint32_t startIndex, uint32_t count) override;
  std::unique_ptr<DeviceTexture> CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                               uint32_t format) override;
  std::vector<uint32_t> ReadPixels(uint32_t, uint32_t, uint32_t, uint32_t) override { return {}; }
  uint32_t Behavior() const override { return mBehavior; }

  // What the test reads.
  const std::vector<RecordedEntry>& Log() const { return mLog; }
  void ClearLog() { mLog.clear(); }
  // Calls of one kind (and, with `a`, of one state or index) since ClearLog.
  size_t Count(RecordedCall call) const;
  size_t Count(RecordedCall call, uint32_t a) const;
  // The last DrawUP or DrawIndexedUP entry; nullptr when there is none.
  const RecordedEntry* LastDraw() const;
  const DeviceMaterial& Material() const { return mMaterial; }
  DeviceTexture* BoundTexture() const { return mTexture; }
  const DeviceLight& Light(uint32_t i) const { return mLights[i]; }
  bool LightOn(uint32_t i) const { return mLightOn[i]; }
  uint32_t VertexFormat() const { return mFvf; }
  // Present answers this while above 0, counting down.
  uint32_t mLostPresents = 0;
  DeviceCaps mCaps;  // what Caps answers

 private:
  void Add(RecordedCall call, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0);

  PresentParams mParams;                 // the presentation in use
  uint32_t mBehavior;                    // VertexProcessing
  std::array<uint32_t, 256> mRs{};       // render states
  std::array<std::array<uint32_t, 32>, 2> mTss{};  // stage states
  DeviceTexture* mTexture = nullptr;     // stage 0 (not owned)
  DeviceMaterial mMaterial;              // as set
  float mMatrices[3][16];                // world, view, projection
  Viewport mViewport;                    // as set
  std::array<DeviceLight, 8> mLights{};  // as set
  std::array<bool, 8> mLightOn{};        // as set
  uint32_t mFvf = 0;                     // as set
  DeviceBuffer* mStream = nullptr;       // not owned
  uint32_t mStride = 0;                  // bytes
  std::vector<RecordedEntry> mLog;       // every call since ClearLog
};

class RecordingRenderSystem final : public RenderSystem {
 public:
  RecordingRenderSystem();

  bool GetAdapterDisplayMode(DisplayMode* mode) override;
  uint32_t GetAdapterModeCount() override;
  bool EnumAdapterModes(uint32_t index, DisplayMode* mode) override;
  bool CheckDepthStencilMatch(uint32_t adapterFormat, uint32_t targetFormat,
                              uint32_t depthFormat) override;
  DeviceCaps Caps() override { return mCaps; }
  std::unique_ptr<RenderDevice> CreateDevice(uint32_t behavior, const PresentParams& params,
                                             uint32_t* result) override;

  // The adapter, as the test sets it.
  bool mHasDisplayMode = true;           // GetAdapterDisplayMode succeeds
  DisplayMode mDesktop;                  // 1024x768 X8R8G8B8
  std::vector<DisplayMode> mModes;       // the listed modes
  std::set<uint32_t> mUnlistable;        // mode indices EnumAdapterModes refuses
  std::set<uint32_t> mDepthFormats;      // accepted depth formats (D24X8, D24S8)
  DeviceCaps mCaps;                      // all fog kinds
  uint32_t mFailCreations = 0;           // CreateDevice fails this many times first
  std::vector<uint32_t> mCreationAttempts;  // behaviours asked for, in order
  RecordingRenderDevice* mLastDevice = nullptr;  // the device made last (owned by the caller)
};

}  // namespace plat
