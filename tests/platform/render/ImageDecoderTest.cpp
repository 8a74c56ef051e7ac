// Image bytes the decoder refuses: each gives false, no pixels and a reason
// that says something. Among them the PNG header cut short inside IHDR,
// where the decoder underneath leaves its own reason empty, BMP headers of
// no width or no height, which it would take as an image, and BMP headers
// claiming more pixels than any texture holds: a few bytes that would
// otherwise decode to gigabytes of black rows.
#include "platform/image/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

void Put(std::vector<uint8_t>& out, uint32_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 24-bit BMP of the given size with 8 bytes of pixel data.
std::vector<uint8_t> Bmp(int32_t width, int32_t height) {
  std::vector<uint8_t> out = {'B', 'M'};
  Put(out, 14 + 40 + 8, 4);  // file size
  Put(out, 0, 4);            // reserved
  Put(out, 14 + 40, 4);      // pixel data offset
  Put(out, 40, 4);           // info header size
  Put(out, static_cast<uint32_t>(width), 4);
  Put(out, static_cast<uint32_t>(height), 4);
  Put(out, 1, 2);   // planes
  Put(out, 24, 2);  // bits per pixel
  for (int i = 0; i < 6; ++i) Put(out, 0, 4);  // no compression, sizes, resolution, palette
  Put(out, 0, 4);  // pixel data: one padded row of two pixels
  Put(out, 0, 4);
  return out;
}

TEST(ImageDecoder, RefusedBytesGiveAReason) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"nothing", {}},
      {"no image", {'h', 'e', 'l', 'l', 'o'}},
      {"PNG cut inside its header",
       {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d, 'I', 'H', 'D', 'R',
        0, 0, 0, 5, 0, 0, 0, 3, 1}},
      {"BMP of no width", Bmp(0, 2)},
      {"BMP of no height", Bmp(2, 0)},
      {"BMP taller than any texture", Bmp(2, 16385)},
      {"top-down BMP taller than any texture", Bmp(2, -16385)},
      {"BMP of more than 64 M pixels", Bmp(8192, 8193)},
  };
  for (const Case& c : cases) {
    plat::DecodedImage image;
    image.width = 7;
    std::string error;
    EXPECT_FALSE(plat::DecodeImage(c.bytes.data(), c.bytes.size(), &image, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_TRUE(image.pixels.empty()) << c.name;
    EXPECT_EQ(image.width, 0u) << c.name;
  }
  // The same header with a size is an image.
  plat::DecodedImage image;
  std::string error;
  const std::vector<uint8_t> bmp = Bmp(2, 1);
  ASSERT_TRUE(plat::DecodeImage(bmp.data(), bmp.size(), &image, &error)) << error;
  EXPECT_EQ(image.width, 2u);
  EXPECT_EQ(image.pixels.size(), 2u);
}

// Found by fuzzing: 75 bytes of PNG whose second data chunk states 1.7 GB
// made the decoder grow its buffer to 2 GB before it found the file short.
// Such a file is refused before anything is decoded; the chunk that ends
// the file without its check sum still decodes.
TEST(ImageDecoder, PngChunkLongerThanTheFileIsRefusedBeforeDecoding) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
                              0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 5, 0, 0, 0, 1,
                              8, 0, 0, 0, 0, 0x7e, 0x5d, 0x9a, 0x24};
  png.insert(png.end(), {0x64, 0xff, 0x00, 0x12, 'I', 'D', 'A', 'T', 0x78, 0x5e, 0x63, 0x64});
  plat::DecodedImage image;
  std::string error;
  EXPECT_FALSE(plat::DecodeImage(png.data(), png.size(), &image, &error));
  EXPECT_EQ(error, "a PNG chunk runs past the end of the file");
  EXPECT_TRUE(image.pixels.empty());
}

}  // namespace
