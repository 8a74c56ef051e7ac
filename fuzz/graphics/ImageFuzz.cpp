// Feeds arbitrary bytes to the image decoder (PNG, JPEG, BMP by content). A
// decoded image must have a pixel for every place and a format that says
// what its channels were.
#include "platform/image/ImageDecoder.h"
#include "platform/render/RenderTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::DecodedImage image;
  std::string error;
  if (!plat::DecodeImage(data, size, &image, &error)) {
    if (error.empty() || !image.pixels.empty()) __builtin_trap();
    return 0;
  }
  if (image.width == 0 || image.height == 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
    __builtin_trap();
  }
  const bool opaque = image.format == plat::kFmtX8R8G8B8 || image.format == plat::kFmtL8;
  if (opaque) {
    for (uint32_t pixel : image.pixels) {
      if ((pixel >> 24) != 255) __builtin_trap();
    }
  }
  return 0;
}
