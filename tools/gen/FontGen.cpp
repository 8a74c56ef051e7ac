// The five bitmap fonts of the game, rendered from DejaVu Sans Bold.

#include "tools/gen/FontWriter.h"
#include "tools/gen/Generator.h"

namespace gen {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct FontSpec {
  const char* folder;
  int pixelSize;
};

constexpr FontSpec kFonts[] = {
    {"fonts\\showcardgothic14", 14}, {"fonts\\showcardgothic16", 16}, {"fonts\\showcardgothic28", 28},
    {"fonts\\showcardgothic72", 72}, {"fonts\\arialnarrow12bold", 12},
};

bool GenerateFonts(const DataTree& tree) {
  bool ok = true;
  for (const FontSpec& f : kFonts) ok = WriteTrueTypeFont(tree, f.folder, kFontFile, f.pixelSize) && ok;
  return ok;
}

}  // namespace

TW_GENERATOR("fonts", 11, GenerateFonts);

}  // namespace gen
