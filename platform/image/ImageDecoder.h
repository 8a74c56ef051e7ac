#pragma once
// Decoding of PNG, JPEG and BMP images (by content, not by extension) into
// 32-bit pixels, keeping what the image's own pixel format says about
// alpha: the texture loader needs it to decide whether a texture blends.

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct DecodedImage {
  uint32_t width = 0;              // pixels
  uint32_t height = 0;             // pixels
  uint32_t format = 0;             // PixelFormat (platform/render/RenderTypes.h) the image loads as
  std::vector<uint32_t> pixels;    // 0xAARRGGBB, rows top first; opaque formats have alpha 255
};

// The format an image with `channels` channels (1 grey, 2 grey+alpha,
// 3 colour, 4 colour+alpha, as stored or as expanded from a palette with
// transparency) loads as: A8R8G8B8 for 4, X8R8G8B8 for 3, L8 for 1,
// A8L8 for 2.
uint32_t FormatForChannels(int channels);

// False (with `error` set) when the bytes are no image this decoder knows.
[[nodiscard]] bool DecodeImage(const uint8_t* data, size_t size, DecodedImage* image,
                               std::string* error);

}  // namespace plat
