#pragma once
// The fixed-function render device the engine draws through, and the
// render system that lists display modes and creates devices.
//
// Two implementations: the OpenGL one (CreateGlRenderSystem, over an OpenGL
// 2.1 compatibility context made by SDL) and the recording one
// (RecordingRenderSystem.h), which keeps states and draw calls for tests and
// draws nothing.
//
// Conventions of the interface (the GL device converts them):
// - matrices are 16 floats, row-major, for row vectors (p' = p x M),
//   left-handed eye space; the projection maps view depth to 0..1;
// - the viewport's y runs down from the top of the target;
// - pre-transformed vertices are in target pixels with pixel centres at
//   whole coordinates;
// - faces are culled by their winding on the screen; lights are in world
//   space; the depth test is less-or-equal unless set otherwise;
// - colours in vertices and states are packed 0xAARRGGBB.

#include "platform/render/RenderTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// A texture on the device: `levels` images, level 0 of the given size.
// Lock gives a writable copy of one level as 32-bit 0xAARRGGBB pixels,
// rows top first, `pitch` bytes apart; Unlock sends it to the device.
class DeviceTexture {
 public:
  virtual ~DeviceTexture() = default;
  virtual uint32_t Width() const = 0;
  virtual uint32_t Height() const = 0;
  virtual uint32_t Levels() const = 0;
  virtual uint32_t Format() const = 0;
  // Size of one level (halved per level, at least 1).
  uint32_t LevelWidth(uint32_t level) const;
  uint32_t LevelHeight(uint32_t level) const;
  // nullptr when the level does not exist.
  virtual uint32_t* Lock(uint32_t level, uint32_t* pitch) = 0;
  virtual void Unlock(uint32_t level) = 0;
};

// A vertex or index buffer: a block of bytes the device draws from.
class DeviceBuffer {
 public:
  virtual ~DeviceBuffer() = default;
  virtual uint32_t Size() const = 0;  // bytes
  // The whole buffer, writable until Unlock.
  virtual void* Lock() = 0;
  virtual void Unlock() = 0;
};

enum BufferUsage : uint32_t { kUsageStatic = 0, kUsageWriteOnly = 8, kUsageDynamic = 0x200 };
enum IndexFormat : uint32_t { kIndex16 = 101, kIndex32 = 102 };

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Presentation.
  virtual uint32_t Reset(const PresentParams& params) = 0;
  virtual uint32_t BeginScene() = 0;
  virtual uint32_t EndScene() = 0;
  // Shows the frame; kRenderDeviceLost when the device must be reset.
  virtual uint32_t Present() = 0;
  virtual uint32_t Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;
  virtual const PresentParams& Params() const = 0;
  virtual DeviceCaps Caps() const = 0;

  // States.
  virtual void SetRenderState(RenderState state, uint32_t value) = 0;
  virtual uint32_t GetRenderState(RenderState state) const = 0;
  virtual void SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) = 0;
  virtual uint32_t GetTextureStageState(uint32_t stage, TextureStageState state) const = 0;
  virtual void SetTexture(uint32_t stage, DeviceTexture* texture) = 0;
  virtual void SetMaterial(const DeviceMaterial& material) = 0;
  virtual void SetTransform(TransformKind kind, const float matrix[16]) = 0;
  virtual void GetTransform(TransformKind kind, float matrix[16]) const = 0;
  virtual void SetViewport(const Viewport& viewport) = 0;
  virtual Viewport GetViewport() const = 0;
  virtual void SetLight(uint32_t index, const DeviceLight& light) = 0;
  virtual void LightEnable(uint32_t index, bool on) = 0;
  virtual void SetVertexFormat(uint32_t fvf) = 0;

  // Drawing from memory: `vertices` holds the primitives' vertices of the
  // current vertex format, `stride` bytes apart.
  virtual void DrawPrimitiveUP(PrimitiveType type, uint32_t count, const void* vertices,
                               uint32_t stride) = 0;
  virtual void DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex,
                                      uint32_t vertexCount, uint32_t count,
                                      const void* indices, IndexFormat indexFormat,
                                      const void* vertices, uint32_t stride) = 0;

  // Drawing from buffers.
  virtual std::unique_ptr<DeviceBuffer> CreateVertexBuffer(uint32_t bytes, uint32_t usage,
                                                           uint32_t fvf) = 0;
  virtual std::unique_ptr<DeviceBuffer> CreateIndexBuffer(uint32_t bytes, uint32_t usage,
                                                          IndexFormat format) = 0;
  virtual void SetStreamSource(DeviceBuffer* buffer, uint32_t stride) = 0;
  virtual void SetIndices(DeviceBuffer* buffer, uint32_t baseVertexIndex) = 0;
  virtual void DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t count) = 0;
  virtual void DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                                    uint32_t startIndex, uint32_t count) = 0;

  // Textures: nullptr when the device refuses.
  virtual std::unique_ptr<DeviceTexture> CreateTexture(uint32_t width, uint32_t height,
                                                       uint32_t levels, uint32_t format) = 0;

  // The current frame's pixels (0xAARRGGBB, rows top first) of a rectangle
  // of the back buffer, read before Present. Empty on a device without
  // pixels.
  virtual std::vector<uint32_t> ReadPixels(uint32_t x, uint32_t y, uint32_t width,
                                           uint32_t height) = 0;

  // Which vertex processing the device was created with.
  virtual uint32_t Behavior() const = 0;
};

// The render system: the adapter's modes and the creation of devices.
class RenderSystem {
 public:
  virtual ~RenderSystem() = default;
  virtual bool GetAdapterDisplayMode(DisplayMode* mode) = 0;
  virtual uint32_t GetAdapterModeCount() = 0;
  virtual bool EnumAdapterModes(uint32_t index, DisplayMode* mode) = 0;
  // Whether a depth format works with the adapter and target formats.
  virtual bool CheckDepthStencilMatch(uint32_t adapterFormat, uint32_t targetFormat,
                                      uint32_t depthFormat) = 0;
  virtual DeviceCaps Caps() = 0;
  // Creates the device for params.deviceWindow, the App's main window (0,
  // or a window without a screen behind it: a hidden window of the
  // back-buffer size, for tests and benchmarks). `result` receives the
  // failure code.
  virtual std::unique_ptr<RenderDevice> CreateDevice(uint32_t behavior,
                                                     const PresentParams& params,
                                                     uint32_t* result) = 0;
};

// The OpenGL render system; nullptr when the video subsystem cannot start.
std::unique_ptr<RenderSystem> CreateGlRenderSystem();

}  // namespace plat
