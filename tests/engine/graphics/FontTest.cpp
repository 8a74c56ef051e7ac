// Bitmap fonts from a small fixture: glyph sprites and line height, pen
// movement, widths and extents, word wrapping, and broken files.
#include "engine/graphics/Font.h"
#include "engine/graphics/Sprite.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tools/gen/FontWriter.h"
#include "tools/gen/ImageWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using testing_gfx::FreshTree;
using testing_gfx::GamePath;
using testing_gfx::GraphicsRig;
using testing_gfx::VerticesOf;

// ' ' advance 5 (height 15.2); 'A' 9.7 x 15.2 with offsets (1, 2) and
// advance 10; 'a' and 'b' advance 10; 'B' advance 12 with offset (3, 4).
std::vector<gen::FontRecord> FixtureRecords() {
  // The last seven values are x, y, width, height, advance, x offset and y offset. The four
  // visible glyphs each start in their own 16 x 16 quarter of the 32 x 32 page, so even 'A',
  // rounded up to 10 x 16, stays clear of the others.
  std::vector<gen::FontRecord> r(5);
  r[0] = {' ', 0, 0, 0, 0, 15.2f, 5, 0, 0};
  r[1] = {'A', 0, 0, 0, 9.7f, 15.2f, 10, 1, 2};
  r[2] = {'B', 0, 16, 0, 9.0f, 12.0f, 12, 3, 4};
  r[3] = {'a', 0, 0, 16, 8.0f, 8.0f, 10, 0, 0};
  r[4] = {'b', 0, 16, 16, 8.0f, 8.0f, 10, 0, 0};
  return r;
}

// Writes the fixture font into the test's folder <name>\\font and returns it.
std::string WriteFixture(const std::string& name, const std::vector<uint8_t>& description,
                         bool withPage = true) {
  // The tree starts empty even when the name was used before. Without that, the page of an earlier
  // broken-font case would still be there for the case that wants it absent.
  gen::DataTree tree = FreshTree(name);
  EXPECT_TRUE(tree.Write("font\\font.description", description));
  if (withPage) {
    EXPECT_TRUE(gen::Image(32, 32, gen::Rgba{255, 255, 255, 255}).WriteTo(tree, "font\\data0.png"));
  }
  return GamePath(name, "font");
}

class FontFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rig has to be started before the font is made, because the font loads its page through
    // the rig's Graphics.
    rig.Start();
    folder = WriteFixture("font", gen::EncodeFontDescription(1, FixtureRecords()));
    font = std::make_unique<Font>(rig.graphics.get(), folder.c_str());
  }
  // Top-left corners of the glyph quads drawn since the log was cleared.
  std::vector<std::pair<float, float>> Corners() const {
    std::vector<std::pair<float, float>> out;
    for (const plat::RecordedEntry& e : rig.device->Log()) {
      // The log also holds state changes; only the draws carry a glyph's vertices.
      if (e.call != plat::RecordedCall::DrawUP) continue;
      const auto v = VerticesOf<ScreenVertex>(e);
      out.emplace_back(v.at(0).x, v.at(0).y);
    }
    return out;
  }
  GraphicsRig rig{800, 600};
  std::string folder;
  // Declared after rig so that it is destroyed first: members go in reverse order, and the font
  // was given the rig's Graphics.
  std::unique_ptr<Font> font;
};

TEST_F(FontFixture, GlyphSpritesAndLineHeight) {
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  const Sprite* a = font->Glyph('A').sprite.get();
  ASSERT_NE(a, nullptr);
  // The sprite must cover the partly used pixels, so 9.7 x 15.2 rounds up to 10 x 16, while the
  // line height made from 15.2 comes out as 15.
  EXPECT_EQ(a->mWidth, 10);
  EXPECT_EQ(a->mHeight, 16);
  EXPECT_EQ(font->mLineHeight, 15);
  EXPECT_EQ(font->mSpaceAdvance, 5);
  // A glyph can be present without a sprite: the space has no width to draw but still advances the
  // pen.
  EXPECT_TRUE(font->Glyph(' ').present);
  EXPECT_EQ(font->Glyph(' ').sprite, nullptr);
}

// Each corner is the pen plus the glyph's offset. 'A' at (100, 50) lands on (101, 52). In "A B"
// the 'B' lands at 100 + 10 + 5 + 3 = 118. After a line break it lands at x 100 + 3 and y 50 + 15
// + 4 = 69.
TEST_F(FontFixture, PenMovesByAdvancesAndLines) {
  struct Case {
    const char* name;
    const char* text;
    float scale;
    std::vector<std::pair<float, float>> corners;
  };
  const Case cases[] = {
      {"offsets", "A", 1.0f, {{101, 52}}},
      {"line break returns to x", "A\nB", 1.0f, {{101, 52}, {103, 69}}},
      {"a missing character neither draws nor advances", "AZB", 1.0f, {{101, 52}, {113, 54}}},
      {"space advance, then the glyph", "A B", 1.0f, {{101, 52}, {118, 54}}},
      {"scaled: the space counts twice", " A", 2.0f, {{112, 54}}},
  };
  for (const Case& c : cases) {
    // At scale 2 the space moves the pen by 10 and the offsets double too: " A" lands at 100 + 10
    // + 2 = 112 and 50 + 4 = 54.
    font->mScale = c.scale;
    rig.device->ClearLog();
    font->Draw(c.text, 100, 50, Color(1, 1, 1, 1));
    EXPECT_EQ(Corners(), c.corners) << c.name;
  }
  // Scaled, a glyph fills (advance - x offset x scale) x scale by
  // (line height - y offset x scale) x scale; unscaled, its sprite's size.
  struct Size { float scale, w, h; };
  // For 'A' at scale 2 this is (10 - 1 x 2) x 2 = 16 by (15 - 2 x 2) x 2 = 22.
  for (const Size& s : {Size{2.0f, (10 - 2) * 2.0f, (15 - 4) * 2.0f}, Size{1.0f, 10, 16}}) {
    font->mScale = s.scale;
    rig.device->ClearLog();
    font->Draw("A", 100, 50, Color(1, 1, 1, 1));
    ASSERT_NE(rig.device->LastDraw(), nullptr);
    const auto v = VerticesOf<ScreenVertex>(*rig.device->LastDraw());
    // Vertices 0 and 3 are opposite corners, so their difference is the full size of the quad.
    EXPECT_EQ(v.at(3).x - v.at(0).x, s.w) << s.scale;
    EXPECT_EQ(v.at(3).y - v.at(0).y, s.h) << s.scale;
  }
  font->mScale = 1.0f;
}

TEST_F(FontFixture, WidthsAndExtents) {
  EXPECT_EQ(font->GetWidth(""), 0);
  // 10 for 'A', 5 for the space and 12 for 'B'.
  EXPECT_EQ(font->GetWidth("A B"), 27);
  font->mScale = 2.0f;
  // 5 + 10 x 2 = 25. Draw moves the pen by 10 for the same space, so the measured and the drawn
  // width differ when the scale is not 1.
  EXPECT_EQ(font->GetWidth(" A"), 25) << "the space is not scaled";
  font->mScale = 1.0f;
  // Starting at -1 shows that both results are written even when the text has nothing but spaces,
  // which gives no height either.
  float w = -1, h = -1;
  font->GetExtent("   ", &w, &h);
  EXPECT_EQ(w, 0.0f);
  EXPECT_EQ(h, 0.0f);
  font->GetExtent("A  \nBB ", &w, &h);
  // The widest line is "BB" with 2 x 12 = 24, against 10 for "A"; two lines of 15 make the height
  // of 30.
  EXPECT_EQ(w, 24.0f) << "trailing spaces do not widen";
  EXPECT_EQ(h, 30.0f);
}

TEST_F(FontFixture, WordWrapBreaksAtSpacesOrInsertsBreaks) {
  struct Case {
    const char* name;
    const char* text;
    float width;
    const char* expect;
  };
  // Letters a and b count 10 and a space 5; c is not in the font and counts nothing. "aaa bbb"
  // passes 45 at its second b, so the break goes back to the space. At width 45, "aa bb" fits
  // exactly, but the space after it makes 50, and the break falls at the space before, leaving
  // "bb" on its own line.
  const Case cases[] = {
      {"the space becomes the break", "aaa bbb", 45, "aaa\nbbb"},
      {"fits as it is", "aaa bbb", 100, "aaa bbb"},
      {"a long word gets an inserted break", "aaaaaa", 35, "aaa\naaa"},
      {"never at a space before a line break", "aaa bbb\ncccc", 35, "aaa\nbbb\ncccc"},
      {"breaks again on the new line", "aa bb aa bb", 50, "aa bb\naa bb"},
      {"a space that overflows breaks at the space before it", "aa bb aa bb", 45, "aa\nbb\naa bb"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(font->WordWrap(c.text, c.width).Text(), c.expect) << c.name;
  }
}

// One bad record or page costs the whole font: it ends up without glyphs and pages, and a message
// is recorded. A folder that is not there gives the same empty font, but silently.
TEST(FontFile, BrokenFilesGiveAnEmptyFontAndAMessage) {
  GraphicsRig rig(800, 600);
  rig.Start();
  std::vector<uint8_t> good = gen::EncodeFontDescription(1, FixtureRecords());
  std::vector<uint8_t> truncated(good.begin(), good.end() - 10);
  // Six bytes end in the middle of the glyph count, which takes bytes 4 to 7.
  std::vector<uint8_t> header(good.begin(), good.begin() + 6);
  std::vector<uint8_t> negative = gen::EncodeFontDescription(-1, FixtureRecords());
  std::vector<uint8_t> tooMany = gen::EncodeFontDescription(1, FixtureRecords());
  // Makes the glyph count 0x7FFFFFFF in little-endian order, the largest 32-bit int; multiplied by
  // a record size it no longer fits in 32 bits.
  tooMany[4] = 0xFF;
  tooMany[5] = 0xFF;
  tooMany[6] = 0xFF;
  tooMany[7] = 0x7F;
  // Found by fuzzing: glyph rectangles that convert to no whole pixels.
  std::vector<gen::FontRecord> far = FixtureRecords();
  // A finite float, but far beyond the range of int, where C++ leaves the conversion undefined.
  far[1].x = 1.58e29f;
  std::vector<gen::FontRecord> noNumber = FixtureRecords();
  // Comparisons such as < and > are false for NaN, so a test for "too large" alone would let it
  // through.
  noNumber[2].height = std::nanf("");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool page;
  };
  const Case cases[] = {
      {"records past the end", truncated, true},
      {"a short header", header, true},
      {"a negative page count", negative, true},
      {"a glyph count far past the file", tooMany, true},
      {"a page that does not load", good, false},
      {"a glyph far off any page", gen::EncodeFontDescription(1, far), true},
      {"a glyph height that is no number", gen::EncodeFontDescription(1, noNumber), true},
  };
  for (const Case& c : cases) {
    plat::ClearRecordedMessageBoxes();
    const std::string folder = WriteFixture("broken-font", c.bytes, c.page);
    Font font(rig.graphics.get(), folder.c_str());
    EXPECT_TRUE(font.IsEmpty()) << c.name;
    // Also holds where only the record of 'B' is damaged: the good records are not kept.
    EXPECT_FALSE(font.Glyph('A').present) << c.name;
    EXPECT_EQ(font.mPages.Count(), 0) << c.name;
    bool reported = false;
    // Boxes with other captions may be in the list too; one with this caption is enough.
    for (const auto& box : plat::RecordedMessageBoxes()) reported |= box.caption == "FONT LOAD FAILED!";
    EXPECT_TRUE(reported) << c.name;
    // Drawing with an empty font has to do nothing harmful, and the page case gets here without a
    // usable texture.
    font.Draw("AB", 0, 0, Color(1, 1, 1, 1));
  }
  plat::ClearRecordedMessageBoxes();
  Font missing(rig.graphics.get(), "gfx-fixture\\no-such-font");
  EXPECT_TRUE(missing.IsEmpty());
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty()) << "a missing font is silent";
}

// Found by fuzzing: the advances of a damaged font add up past any int;
// the width is held at the largest one instead of wrapping to a negative.
TEST(FontFile, AdvancesPastAnyWidthGiveTheLargestWidth) {
  GraphicsRig rig(800, 600);
  rig.Start();
  std::vector<gen::FontRecord> records = FixtureRecords();
  records[1].advance = std::numeric_limits<int32_t>::max();  // 'A'
  const std::string folder = WriteFixture("far-font", gen::EncodeFontDescription(1, records));
  Font font(rig.graphics.get(), folder.c_str());
  ASSERT_FALSE(font.IsEmpty());
  // Two advances of 2147483647 no longer fit in an int, so the sum has to be held before it
  // overflows.
  EXPECT_EQ(font.GetWidth("AA"), std::numeric_limits<int32_t>::max());
  // Nothing is checked about the picture; the pen has to survive the same huge advances without
  // trouble.
  font.Draw("AAA", 0, 0, Color(1, 1, 1, 1));
}

}  // namespace

namespace {

// The directions are given with lengths 2 and 3 on purpose: without normalising, 'A' would be 20
// wide and 45 high. The mirror is on so that the cull setting and the value sent to the device
// differ and both can be checked.
TEST_F(FontFixture, Draw3DFillsAdvanceByLineHeightAndRestoresTheCull) {
  rig.graphics->SetMirror(true);
  rig.device->ClearLog();
  font->Draw3D("A B", Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(0, -3, 0), Vec3(0, 0, -1), Color(1, 0, 0, 1));
  std::vector<std::vector<LitVertex>> quads;
  for (const plat::RecordedEntry& e : rig.device->Log()) {
    if (e.call == plat::RecordedCall::DrawUP) quads.push_back(VerticesOf<LitVertex>(e));
  }
  // The space advances the pen but draws no quad.
  ASSERT_EQ(quads.size(), 2u);
  // 'A': advance 10 along R, line height 15 along D (both normalised).
  EXPECT_EQ(quads[0][0].x, 0.0f);
  EXPECT_EQ(quads[0][1].x, 10.0f);
  EXPECT_EQ(quads[0][2].y, -15.0f);
  EXPECT_EQ(quads[0][3].x, 10.0f);
  EXPECT_EQ(quads[0][3].y, -15.0f);
  // 'B' after the space: 10 + 5.
  EXPECT_EQ(quads[1][0].x, 15.0f);
  // 15 + 12 = 27. The quad starts at the pen itself, without the x offset of 3 that the flat Draw
  // would add.
  EXPECT_EQ(quads[1][1].x, 27.0f);
  // The normal is the fifth argument, passed on to the vertices.
  EXPECT_EQ(quads[0][0].nz, -1.0f);
  // The tint coloured the glyphs; afterwards it is off and the cull is back
  // to counter-clockwise (clockwise while mirrored).
  EXPECT_EQ(rig.device->Material().diffuse[1], 0.0f);
  EXPECT_FALSE(rig.graphics->mTintOn);
  EXPECT_EQ(rig.graphics->mCullSetting, kCullSettingCcw);
  EXPECT_EQ(rig.device->GetRenderState(plat::kRsCullMode), plat::kCullCw);
}

}  // namespace
