// The GL device's textures and buffers: textures are GL texture objects,
// vertex and index buffers stay in memory.

#include "platform/render/GlRenderDevice.h"

#include <cstring>

namespace plat::gl {

// A texture owns a GL object whose levels are all allocated at construction. Pixels reach it in
// two steps: Lock hands out a staging vector, and Unlock uploads that vector and frees it. The
// device's Set calls make no GL call and only store unowned pointers in a Bindings object. That
// object is shared with the textures, so a texture can still clear its own entry if it outlives
// the device.
GlTexture::GlTexture(std::shared_ptr<Bindings> bindings, uint32_t width, uint32_t height,
                     uint32_t levels, uint32_t format)
    : mBindings(std::move(bindings)), mWidth(width), mHeight(height), mLevels(levels),
      mFormat(format) {
  glGenTextures(1, &mId);
  glBindTexture(GL_TEXTURE_2D, mId);
  // Null data reserves storage without filling it. Unlock depends on this, because glTexSubImage2D
  // can only write to a level that already exists.
  for (uint32_t i = 0; i < levels; ++i) {
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8,
                 static_cast<GLsizei>(LevelWidth(i)), static_cast<GLsizei>(LevelHeight(i)),
                 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  // GL's default maximum level is 1000, so a short chain would count as incomplete under a mipmap
  // filter. Three levels give a maximum of 2; `levels` must be at least 1, which CreateTexture
  // ensures.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
  mLocked.resize(levels);
}

GlTexture::~GlTexture() {
  // Another texture may be bound by now, so the entry is cleared only if it still points here.
  if (mBindings->texture == this) mBindings->texture = nullptr;
  glDeleteTextures(1, &mId);
}

uint32_t* GlTexture::Lock(uint32_t level, uint32_t* pitch) {
  if (level >= mLevels) return nullptr;
  std::vector<uint32_t>& pixels = mLocked[level];
  // Each Lock starts from opaque white, not from the level's current pixels. Unlock sends the
  // whole level, so pixels the caller leaves alone become white.
  pixels.assign(static_cast<size_t>(LevelWidth(level)) * LevelHeight(level), 0xFFFFFFFFu);
  if (pitch) *pitch = LevelWidth(level) * 4;
  return pixels.data();
}

void GlTexture::Unlock(uint32_t level) {
  // An empty vector means the level is not locked, so a second Unlock does nothing.
  if (level >= mLevels || mLocked[level].empty()) return;
  GLint previous = 0;
  // The earlier binding is put back after the upload, so an Unlock between draws does not change
  // which texture GL has bound.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, mId);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0,
                  static_cast<GLsizei>(LevelWidth(level)), static_cast<GLsizei>(LevelHeight(level)),
                  GL_BGRA, GL_UNSIGNED_BYTE, mLocked[level].data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  // Swapping with a temporary releases the memory, where clear() would keep the capacity.
  std::vector<uint32_t>().swap(mLocked[level]);
}

void GlRenderDevice::SetTexture(uint32_t stage, DeviceTexture* texture) {
  if (stage == 0) mBind->texture = static_cast<GlTexture*>(texture);
}

std::unique_ptr<DeviceBuffer> GlRenderDevice::CreateVertexBuffer(uint32_t bytes, uint32_t usage,
                                                                 uint32_t fvf) {
  if (bytes == 0) return nullptr;
  return std::make_unique<MemoryBuffer>(mBind, bytes);
}

std::unique_ptr<DeviceBuffer> GlRenderDevice::CreateIndexBuffer(uint32_t bytes, uint32_t usage,
                                                                IndexFormat format) {
  if (bytes == 0) return nullptr;
  return std::make_unique<MemoryBuffer>(mBind, bytes, format);
}

void GlRenderDevice::SetStreamSource(DeviceBuffer* buffer, uint32_t stride) {
  mBind->stream = static_cast<MemoryBuffer*>(buffer);
  mStreamStride = stride;
}

void GlRenderDevice::SetIndices(DeviceBuffer* buffer, uint32_t baseVertexIndex) {
  mBind->indices = static_cast<MemoryBuffer*>(buffer);
  mBaseVertex = baseVertexIndex;
}

std::unique_ptr<DeviceTexture> GlRenderDevice::CreateTexture(uint32_t width, uint32_t height,
                                                             uint32_t levels, uint32_t format) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width == 0 || height == 0 || width > static_cast<uint32_t>(maxSize) ||
      height > static_cast<uint32_t>(maxSize)) {
    return nullptr;
  }
  uint32_t full = 1;
  // 64x16 takes six halvings to reach width 1, so `full` is 7. The shorter side may drop to 0 on
  // the way without harm, as the loop follows the longer one.
  for (uint32_t w = width, h = height; w > 1 || h > 1; w /= 2, h /= 2) ++full;
  if (levels == 0 || levels > full) levels = full;
  auto texture = std::make_unique<GlTexture>(mBind, width, height, levels, format);
  // Creating a texture binds it: bind the current stage texture again.
  mBoundTexture = ~0u;
  return texture;
}

}  // namespace plat::gl
