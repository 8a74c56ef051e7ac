// The generated data tree holds every picture and font the game loads by
// name, found by the texture search from the tree's root and decodable.
#include "engine/graphics/Font.h"
#include "engine/graphics/Texture.h"
#include "platform/files/Files.h"
#include "platform/image/ImageDecoder.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tools/gen/Generator.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Generates the data tree, makes its root the working directory, then looks up these picture names
// through Texture::FindFolder and decodes the files found. The fonts in the second table are built
// afterwards on a graphics rig and measured against their pixel size. Both parts use relative
// names, so they depend on the directory change and must run before the old directory is restored.
// A picture or font that the game newly loads by name needs an entry in these tables to be
// covered.
const char* const kPictures[] = {
    // Textures.
    "sign-bewarethetar.png", "sign-bewarethetar-mirrored.png", "goal.png", "goal-lit.png",
    "goal-mirrored.png", "goal-lit-mirrored.png", "locktile.png", "locktile2.png", "goal-round.png",
    "goal-round-lit.png", "goal-round-mirrored.png", "goal-round-lit-mirrored.png", "arrow1.png",
    "arrow1-mirrored.png", "pinkchecker.bmp", "bluechecker.bmp", "bluebrick.png", "greenchecker.bmp",
    "greenbrick.png", "yelllowchecker.png", "greyoutlinechecker.png", "redchecker.bmp", "redbrick.png",
    "orangechecker.bmp", "orangebrick.png", "brightgreenchecker.bmp", "brightgreenbrick.png",
    "toobchecker.png", "toobbrick.png", "skychecker.png", "purplechecker.bmp", "purplebrick.png",
    "brownbrick.png",
    // Sprites.
    "titletext-left.png", "titletext-right.png", "textures\\nibbet1.png", "textures\\nibbet2.png",
    "textures\\nibbet3.png", "blueblot.png", "blueblot2.png", "bluecircle.png", "weaselbox.png",
    "ballborder.png", "ballburner.png", "sweat.png", "zaravuverizod.png", "star.png", "dust.png",
    "timerblot.png", "chrome.png", "chromeshadow.png", "safecircle.png", "lock.png", "bronze-small.png",
    "silver-small.png", "gold-small.png", "goldenweasel.png", "bronze-icon.png", "silver-icon.png",
    "gold-icon.png", "goldenweasel-icon.png", "tourney-beginner.png", "tourney-cascade.png",
    "tourney-intermediate.png", "tourney-dizzy.png", "tourney-Tower.png", "tourney-Up.png",
    "tourney-Expert.png", "tourney-Odd.png", "tourney-Toob.png", "tourney-Wobbly.png", "tourney-Sky.png",
    "tourney-Master.png", "tournament.png", "timetrials.png", "partyrace.png", "rodentrumble.png",
    "mirror.png", "Burst.png", "Lost.png", "Winner.png", "Winner2p.png", "title1.png", "title2.png",
    "title3.png", "title4.png", "unlock.png", "scoreball.png", "readytext.png", "settext.png",
    "gotext.png",
    // Loaded outside the asset list.
    "shadow.png", "Loader.png", "Loader(Grey).png", "Loadingswirl.png", "loaderbkg.png",
    "textures\\zaravuverizod.png", "textures\\clouds.png", "textures\\ranks\\weasel.png",
    "textures\\ranks\\1.jpg", "textures\\ranks\\16.jpg", "Textures\\practice-level1.png",
    "Textures\\practice-cascade.png", "Textures\\practice-level2.png", "Textures\\practice-level3.png",
    "Textures\\practice-level4.png", "Textures\\practice-up.png", "Textures\\practice-level5.png",
    "Textures\\practice-level6.png", "Textures\\practice-level7.png", "Textures\\practice-level8.png",
    "Textures\\practice-level9.png", "Textures\\practice-level10.png",
};

// Pairs a font folder, relative to the tree's root, with the nominal size that the height and
// width bounds are derived from.
struct FontCase {
  const char* folder;
  int32_t size;  // pixels
};
const FontCase kFonts[] = {
    {"fonts\\showcardgothic14", 14}, {"fonts\\showcardgothic16", 16}, {"fonts\\showcardgothic28", 28},
    {"fonts\\showcardgothic72", 72}, {"fonts\\arialnarrow12bold", 12},
};

TEST(SampleData, EveryPictureAndFontIsThere) {
  gen::DataTree tree = testing_gfx::FreshTree("sample-data");
  ASSERT_TRUE(gen::RunAll(tree));
  // The working directory belongs to the whole process, so it is saved here and put back at the
  // end for the tests that run later.
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(tree.Root().c_str()), 0);
  for (const char* name : kPictures) {
    bool mips = false;
    // A null option folder leaves the standard search. FindFolder also returns an empty string
    // when it finds nothing, so the result alone proves nothing and the read below decides whether
    // the picture exists.
    const std::string folder = Texture::FindFolder(
        nullptr, name, [](const std::string& p) { return plat::FileExists(p); }, &mips);
    std::vector<uint8_t> bytes;
    // A missing file ends the test, since there are no bytes to decode.
    ASSERT_TRUE(plat::ReadWholeFile(folder + name, bytes)) << name;
    plat::DecodedImage image;
    std::string error;
    // A picture that fails to decode is reported with the decoder's message, and the loop goes on
    // to the next name.
    EXPECT_TRUE(plat::DecodeImage(bytes.data(), bytes.size(), &image, &error)) << name << ": " << error;
  }
  testing_gfx::GraphicsRig rig(800, 600);
  rig.Start();
  for (const FontCase& c : kFonts) {
    // Each font lives for one pass of the loop, so it is gone before the rig whose graphics it was
    // given.
    Font font(rig.graphics.get(), c.folder);
    EXPECT_FALSE(font.IsEmpty()) << c.folder;
    EXPECT_TRUE(font.Glyph('A').present) << c.folder;
    EXPECT_TRUE(font.Glyph('z').present) << c.folder;
    // The line height may lie between the nominal size and twice that: 14 to 28 for the 14-pixel
    // font.
    EXPECT_GE(font.mLineHeight, c.size) << c.folder;
    EXPECT_LE(font.mLineHeight, c.size * 2) << c.folder;
    // Six letters must be wider than two nominal sizes, more than 28 pixels at size 14, which
    // catches glyphs with missing or near-zero widths.
    EXPECT_GT(font.GetWidth("RODENT"), c.size * 2) << c.folder;
  }
  // A failed texture load records a message box, so an empty list means no such failure was
  // reported.
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  ASSERT_EQ(chdir(previous), 0);
}

}  // namespace
