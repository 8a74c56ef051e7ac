// The GL device's draw calls, from memory and from buffers: each sets up
// GL's states and client arrays (Prepare) and draws; a draw that would read
// past its buffer is dropped.

#include "platform/render/GlRenderDevice.h"

#include <algorithm>
#include <cstring>

namespace plat::gl {
namespace {

GLenum GlPrimitive(PrimitiveType type) {
  switch (type) {
    case kPrimPointList: return GL_POINTS;
    case kPrimLineList: return GL_LINES;
    case kPrimLineStrip: return GL_LINE_STRIP;
    case kPrimTriangleList: return GL_TRIANGLES;
    case kPrimTriangleStrip: return GL_TRIANGLE_STRIP;
    case kPrimTriangleFan: return GL_TRIANGLE_FAN;
  }
  // Reached only by a value outside the enumerators.
  return GL_TRIANGLES;
}

}  // namespace

// Draws straight from the caller's memory. Its size is unknown here, so unlike DrawPrimitive there
// is no bounds check: the caller must supply n whole vertices of stride bytes each.
void GlRenderDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t count, const void* vertices,
                                     uint32_t stride) {
  const uint32_t n = PrimitiveVertexCount(type, count);
  if (n == 0 || !vertices) return;
  Prepare(static_cast<const uint8_t*>(vertices), stride);
  glDrawArrays(GlPrimitive(type), 0, static_cast<GLsizei>(n));
}

// The indices count from the start of vertices; mBaseVertex plays no part here. Neither array is
// checked for length.
void GlRenderDevice::DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex,
                                            uint32_t vertexCount, uint32_t count,
                                            const void* indices, IndexFormat indexFormat,
                                            const void* vertices, uint32_t stride) {
  const uint32_t n = PrimitiveVertexCount(type, count);
  if (n == 0 || !vertices || !indices) return;
  Prepare(static_cast<const uint8_t*>(vertices), stride);
  glDrawElements(GlPrimitive(type), static_cast<GLsizei>(n),
                 indexFormat == kIndex32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, indices);
}

void GlRenderDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t count) {
  const uint32_t n = PrimitiveVertexCount(type, count);
  if (n == 0 || !mBind->stream || mStreamStride == 0) return;
  // Computed in 64 bits so that large arguments cannot wrap round and pass the test. Start 10 with
  // n 6 and stride 24 needs 16 * 24 = 384 bytes.
  const uint64_t end = (static_cast<uint64_t>(startVertex) + n) * mStreamStride;
  if (end > mBind->stream->Size()) return;  // past the buffer: drawn by nobody
  Prepare(mBind->stream->Data() + static_cast<size_t>(startVertex) * mStreamStride, mStreamStride);
  glDrawArrays(GlPrimitive(type), 0, static_cast<GLsizei>(n));
}

// Checks the index range first, then scans those indices for the highest one and checks the vertex
// it reaches. The scan makes the cost of each call grow with the index count.
void GlRenderDevice::DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex,
                                          uint32_t vertexCount, uint32_t startIndex,
                                          uint32_t count) {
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
      // Copied out bytewise, so the index data needs no particular alignment.
      std::memcpy(&index, first + i * 4u, 4);
    } else {
      uint16_t shortIndex;
      std::memcpy(&shortIndex, first + i * 2u, 2);
      index = shortIndex;
    }
    maxIndex = std::max(maxIndex, index);
  }
  const uint64_t vertexBytes = static_cast<uint64_t>(mBaseVertex) * mStreamStride;
  // The +1 covers the whole of the last vertex. With base vertex 100, highest index 3 and stride
  // 20, the stream must hold 2000 + 80 = 2080 bytes.
  if (vertexBytes + (static_cast<uint64_t>(maxIndex) + 1) * mStreamStride > mBind->stream->Size()) return;
  // The base vertex is applied by moving the array's start, so GL receives the indices unchanged.
  Prepare(mBind->stream->Data() + vertexBytes, mStreamStride);
  glDrawElements(GlPrimitive(type), static_cast<GLsizei>(n),
                 indexBytes == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                 first);
}

// Readies GL for one draw whose first vertex is at base. Fields are located by walking the vertex
// format in its fixed order: position, normal, diffuse, specular, texture coordinates. GL keeps
// only the pointers, so the memory must stay valid until the draw call that follows.
void GlRenderDevice::Prepare(const uint8_t* base, uint32_t stride) {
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
    // Must be cleared before ApplyTexture below, which runs on every draw, even when the states
    // were skipped.
    mCombinerValid = false;
  }
  ApplyTexture();

  size_t offset = 0;
  glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(stride), base);
  // A pretransformed position has a fourth float, which GL is not given but which still has to be
  // stepped over. Position, normal and diffuse put the texture coordinates at 12 + 12 + 4 = 28, or
  // at 32 with specular.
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
    // A colour stored as 0xAARRGGBB lies in little-endian memory as B, G, R, A, hence GL_BGRA.
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride), base + offset);
    offset += 4;
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
    // Set again on each such draw, because GL leaves the current colour undefined after drawing
    // with a colour array.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  }
  // Specular is skipped, not passed to GL; only the offset moves.
  if (fvf & kFvfSpecular) offset += 4;
  // These four bits hold the number of texture coordinate sets; only the first set is used, as two
  // floats.
  if ((fvf >> 8) & 0xF) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(stride), base + offset);
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoord2f(0.0f, 0.0f);
  }
}

}  // namespace plat::gl
