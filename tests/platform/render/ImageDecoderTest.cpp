// Image bytes the decoder refuses: each gives false, no pixels and a reason
// that says something, including the header cut short inside IHDR, where
// the decoder underneath leaves its own reason empty.
#include "platform/image/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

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
}

}  // namespace
