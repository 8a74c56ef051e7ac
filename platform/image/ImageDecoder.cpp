#include "platform/image/ImageDecoder.h"

#include "platform/render/RenderTypes.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace plat {

namespace {

// The largest image decoded: no texture is wider or taller than 16384
// pixels, and 64 M pixels are 256 MB once decoded. A header can claim any
// size in a few bytes (a BMP's missing rows decode as black), so the size
// is checked before anything is decoded.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{64} << 20;

// Whether every chunk of a PNG fits in the bytes there are. The decoder
// grows its buffer to each data chunk's stated length before it reads the
// chunk, so a few bytes stating gigabytes would be allocated first and only
// then found short; a chunk longer than the rest of the file can never
// decode. Bytes that are no PNG pass, and so does whatever follows the end
// chunk.
bool PngChunksFit(const uint8_t* data, size_t size) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return true;
  // Each chunk: a big-endian length, a type, the data, a check sum.
  for (size_t at = sizeof kSignature; size - at >= 8;) {
    const uint32_t length = (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
                            (uint32_t{data[at + 2]} << 8) | data[at + 3];
    const size_t left = size - at - 8;
    if (length > left) return false;
    // The decoder stops at the end chunk: whatever follows is not read.
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
    if (left - length < 4) break;  // the file ends at this chunk's check sum
    at += 8 + size_t{length} + 4;
  }
  return true;
}

}  // namespace

uint32_t FormatForChannels(int channels) {
  switch (channels) {
    case 1: return kFmtL8;
    case 2: return kFmtA8L8;
    case 3: return kFmtX8R8G8B8;
    default: return kFmtA8R8G8B8;
  }
}

bool DecodeImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error) {
  *image = DecodedImage{};
  if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) {
    if (error) *error = "empty image file";
    return false;
  }
  if (!PngChunksFit(data, size)) {
    if (error) *error = "a PNG chunk runs past the end of the file";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  // The header's size; a top-down BMP gives its height negative here.
  if (stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) != 0) {
    const int64_t width = w < 0 ? -int64_t{w} : w;
    const int64_t height = h < 0 ? -int64_t{h} : h;
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
      if (error) *error = "image too large";
      return false;
    }
  }
  stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!rgba) {
    // Some of the decoder's failure paths leave an empty reason.
    const char* reason = stbi_failure_reason();
    if (error) *error = reason != nullptr && reason[0] != '\0' ? reason : "cannot decode";
    return false;
  }
  // The decoder takes a BMP header with a width or height of 0; an image
  // without pixels is no image to make a texture of.
  if (w <= 0 || h <= 0) {
    stbi_image_free(rgba);
    if (error) *error = "image has no pixels";
    return false;
  }
  image->width = static_cast<uint32_t>(w);
  image->height = static_cast<uint32_t>(h);
  image->format = FormatForChannels(channels);
  const bool opaque = channels == 1 || channels == 3;
  image->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < image->pixels.size(); ++i) {
    const stbi_uc* p = rgba + i * 4;
    const uint32_t a = opaque ? 255u : p[3];
    image->pixels[i] = (a << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  }
  stbi_image_free(rgba);
  return true;
}

}  // namespace plat
