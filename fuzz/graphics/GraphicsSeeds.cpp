// Writes the seed corpora of the font and image targets: generated font
// descriptions and hand-made ones (a space glyph, glyphs on a page that is
// not there, counts that lie), small generated images, and PNGs of one to
// four channels.
//   fuzz_graphics_seeds <corpus folder> [<sample-data folder>]
#include "fuzz/util/Seeds.h"
#include "tools/gen/FontWriter.h"
#include "tools/gen/ImageWriter.h"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr uintmax_t kMaxSeedBytes = 16384;

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// A 5 x 3 PNG with `channels` channels of a ramp.
std::vector<uint8_t> RampPng(int channels) {
  std::vector<uint8_t> pixels(5 * 3 * channels);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 17);
  std::vector<uint8_t> out;
  if (!stbi_write_png_to_func(AppendBytes, &out, 5, 3, channels, pixels.data(), 5 * channels)) {
    out.clear();
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (!fuzz::HasCorpusArgument(argc, argv)) return 2;
  const std::filesystem::path corpus = argv[1];
  const std::filesystem::path font = corpus / "font";
  const std::filesystem::path image = corpus / "image";
  bool ok = true;
  const std::vector<gen::FontRecord> records = {
      {' ', 0, 0, 0, 0, 15.2f, 5, 0, 0},
      {'A', 0, 0, 0, 9.7f, 15.2f, 10, 1, 2},
      {'b', 0, 16, 16, 8.0f, 8.0f, 10, 0, 0},
      {'\n', 0, 32, 0, 4.0f, 4.0f, 3, 0, 0},
      {0xff, 3, 60, 60, 30.0f, 30.0f, -4, -100, 100},
  };
  ok &= fuzz::WriteSeed(font, "one-page.description", gen::EncodeFontDescription(1, records));
  ok &= fuzz::WriteSeed(font, "no-page.description", gen::EncodeFontDescription(0, records));
  ok &= fuzz::WriteSeed(font, "missing-page.description", gen::EncodeFontDescription(2, records));
  std::vector<uint8_t> cut = gen::EncodeFontDescription(1, records);
  cut.resize(cut.size() - 10);
  ok &= fuzz::WriteSeed(font, "cut.description", cut);

  gen::Image picture(6, 4, gen::Rgba{200, 100, 50, 128});
  picture.Set(1, 1, gen::Rgba{0, 255, 0, 0});
  ok &= fuzz::WriteSeed(image, "rgba.png", picture.EncodePng());
  ok &= fuzz::WriteSeed(image, "small.jpg", picture.EncodeJpeg(50));
  ok &= fuzz::WriteSeed(image, "small.bmp", picture.EncodeBmp());
  for (int channels = 1; channels <= 4; ++channels) {
    ok &= fuzz::WriteSeed(image, "ramp" + std::to_string(channels) + ".png", RampPng(channels));
  }
  if (argc > 2) {
    const std::filesystem::path data = argv[2];
    fuzz::CopySeeds(data / "fonts", "font.description", kMaxSeedBytes, font);
    fuzz::CopySeeds(data / "textures", ".png", 2048, image);
    fuzz::CopySeeds(data / "textures", ".jpg", 4096, image);
  }
  return ok ? 0 : 1;
}
