#pragma once
// Images for the sample data and the test fixtures: a small RGBA canvas with
// a few drawing helpers (fills, checkers, gradients, circles, a label in a
// built-in 5 by 7 pixel font) and writers for PNG, JPEG and BMP.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gen {

class DataTree;

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Image {
 public:
  Image(int width, int height, Rgba fill = Rgba{0, 0, 0, 255});

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba c);  // ignored outside the image

  void Fill(Rgba c);
  void FillRect(int x, int y, int w, int h, Rgba c);
  void Checker(int cell, Rgba a, Rgba b);
  // Top to bottom from `top` to `bottom`.
  void VerticalGradient(Rgba top, Rgba bottom);
  // A filled disc; the edge pixels fade out over one pixel (alpha).
  void Disc(float cx, float cy, float radius, Rgba c);
  // A frame `thickness` pixels wide along the edges.
  void Border(int thickness, Rgba c);
  // Text in the built-in font, each font pixel drawn as scale x scale.
  void Label(int x, int y, std::string_view text, int scale, Rgba c);
  // The label centred on the image, as large as fits (at least scale 1).
  void CentredLabel(std::string_view text, Rgba c);
  static int LabelWidth(std::string_view text, int scale);

  // Encoded files; empty on failure.
  std::vector<uint8_t> EncodePng() const;
  std::vector<uint8_t> EncodeJpeg(int quality = 90) const;
  std::vector<uint8_t> EncodeBmp() const;  // 24-bit, no alpha
  // By the extension of the game path (".png", ".jpg", ".bmp").
  bool WriteTo(const DataTree& tree, std::string_view gamePath) const;

  std::vector<uint8_t> mPixels;  // RGBA, rows top first

 private:
  int mWidth;   // pixels
  int mHeight;  // pixels
};

}  // namespace gen
