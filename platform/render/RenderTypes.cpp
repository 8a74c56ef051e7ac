/*
 * Works out figures from the render device's plain numbers: vertex sizes, vertex counts, float
 * bits, result names and mip level sizes. The texture methods start from the texture's own Width
 * and Height; the other functions use their arguments alone. One buffer, for the text of unknown
 * result codes, outlives a call.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/RenderDevice.h"

#include <cstdio>
#include <cstring>

namespace plat {

uint32_t VertexSize(uint32_t fvf) {
  uint32_t size = 0;
  switch (fvf & kFvfPositionMask) {
    case kFvfXyz: size += 12; break;
    case kFvfXyzRhw: size += 16; break;
    default: break;
  }
  if (fvf & kFvfNormal) size += 12;
  if (fvf & kFvfDiffuse) size += 4;
  if (fvf & kFvfSpecular) size += 4;
  // Bits 8 to 11 count texture coordinate sets of two floats each, so 0x152 gives 12 + 12 + 4 + 8
  // = 36.
  size += ((fvf >> 8) & 0xF) * 8;
  return size;
}

uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t count) {
  // Without this, a strip of no primitives would still count one or two vertices.
  if (count == 0) return 0;
  switch (type) {
    case kPrimPointList: return count;
    case kPrimLineList: return count * 2;
    case kPrimLineStrip: return count + 1;
    case kPrimTriangleList: return count * 3;
    case kPrimTriangleStrip:
    case kPrimTriangleFan: return count + 2;
  }
  return 0;
}

uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float BitsFloat(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

const char* RenderResultText(uint32_t result) {
  switch (result) {
    case kRenderOk: return "S_OK";
    case kRenderDeviceLost: return "D3DERR_DEVICELOST";
    case kRenderNotAvailable: return "D3DERR_NOTAVAILABLE";
    case kRenderInvalidCall: return "D3DERR_INVALIDCALL";
    case kRenderOutOfVideoMemory: return "D3DERR_OUTOFVIDEOMEMORY";
    case kRenderInvalidData: return "D3DXERR_INVALIDDATA";
    case kRenderOutOfMemory: return "E_OUTOFMEMORY";
    case kRenderFail: return "E_FAIL";
  }
  // Shared by all unknown codes: the returned text lasts until the next one overwrites it.
  static char unknown[32];
  std::snprintf(unknown, sizeof unknown, "Unknown error 0x%08X", result);
  return unknown;
}

uint32_t DeviceTexture::LevelWidth(uint32_t level) const {
  // Shifting by 32 or more is undefined, hence the cap; a width of 4 at level 3 gives 0, raised to
  // 1.
  uint32_t w = Width() >> (level < 31 ? level : 31);
  return w ? w : 1;
}

uint32_t DeviceTexture::LevelHeight(uint32_t level) const {
  uint32_t h = Height() >> (level < 31 ? level : 31);
  return h ? h : 1;
}

}  // namespace plat
