// The credits page through the app's own update, with fonts of fixed
// metrics (glyphs 10 pixels wide, lines 30 high): the layout of the lines,
// the endless scroll, the ground's fade, and DONE at any scroll position.

#include "tests/game/app/MenuFixture.h"

#include "engine/gui/HotspotRegion.h"
#include "game/app/CreditsGadget.h"
#include "game/app/MainMenu.h"

#include <cstring>

namespace {

using testing_game::kGlyphAdvance;
using testing_game::kKeyEnter;
using testing_game::MenuTest;

class CreditsTest : public MenuTest {
 protected:
  CreditsGadget& Open() {
    Started();
    auto* credits = new CreditsGadget(&App());
    Add(credits);
    Run();  // the first update lays the page out
    return *credits;
  }
  static const HotspotRegion& Line(const CreditsGadget& credits, int index) {
    return *static_cast<const HotspotRegion*>(credits.mLineRegions.At(index));
  }
  static const char* TextOf(const HotspotRegion& region) {
    return reinterpret_cast<const char*>(region.mUserValue);
  }
};

TEST_F(CreditsTest, LinesStartAtHalfHeightCentredAndAdvanceByMostOfALine) {
  CreditsGadget& credits = Open();
  ASSERT_EQ(credits.mLineRegions.Count(), 36);
  const HotspotRegion& first = Line(credits, 0);
  EXPECT_STREQ(TextOf(first), "-OAKHOLLOW GAMES PRESENTS");
  EXPECT_EQ(first.y, 300.0f);
  // A heading is measured without its '-': 24 characters shown.
  EXPECT_EQ(first.w, 24.0f * kGlyphAdvance);
  EXPECT_EQ(first.x, 400.0f - 12.0f * kGlyphAdvance);
  EXPECT_FALSE(first.mEnabled);
  EXPECT_FALSE(first.mHandCursor);
  const HotspotRegion& second = Line(credits, 1);
  EXPECT_STREQ(TextOf(second), "TUMBLEWISP");
  EXPECT_EQ(second.y, 325.0f);  // trunc(300 + 30 x 0.85)
  EXPECT_EQ(Line(credits, 2).w, 0.0f);  // an empty line only takes room
  EXPECT_EQ(Line(credits, 35).y, 300.0f + 35 * 25.0f);
  // 200 above where a 37th line would have started.
  EXPECT_EQ(credits.mWrapY, 300 + 36 * 25 - 200);
  // The DONE row keeps its region and stays selectable by the mouse.
  EXPECT_EQ(credits.mRegions.Count(), 37);
}

TEST_F(CreditsTest, LinesRiseEveryThirdUpdateAndComeBackBelowInOrder) {
  CreditsGadget& credits = Open();
  Run(2);  // 3 updates: one pixel
  EXPECT_EQ(Line(credits, 0).y, 299.0f);
  Run(3);
  EXPECT_EQ(Line(credits, 0).y, 298.0f);

  // 401 pixels up takes the first line past -100, back to the wrap point,
  // below the last line.
  Run(3 * 401 - 6);
  EXPECT_EQ(Line(credits, 0).y, static_cast<float>(credits.mWrapY));
  EXPECT_EQ(Line(credits, 1).y, 325.0f - 401.0f);
  EXPECT_GT(Line(credits, 0).y, Line(credits, 35).y);
  EXPECT_FALSE(credits.mKilled);
}

TEST_F(CreditsTest, GroundFadesFromBlackToDarkBlueAndStays) {
  CreditsGadget& credits = Open();
  EXPECT_FLOAT_EQ(credits.mBlueLevel, 0.002f);
  Run(380);
  EXPECT_FLOAT_EQ(credits.mBlueLevel, 0.75f);
  Run(200);
  EXPECT_FLOAT_EQ(credits.mBlueLevel, 0.75f);
}

TEST_F(MenuTest, CreditsDoneLeadsToANewMainMenuAtAnyScrollPosition) {
  for (int updatesBefore : {0, 1500}) {
    mApp.reset();
    Started();
    Add(new CreditsGadget(&App()));
    Run(updatesBefore);
    mInput.SetKey(kKeyEnter, true);
    Run();
    // The page killed itself and the removal pass has deleted it.
    EXPECT_EQ(Only<CreditsGadget>(), nullptr) << updatesBefore;
    MainMenu* menu = Only<MainMenu>();
    ASSERT_NE(menu, nullptr) << updatesBefore;
    EXPECT_EQ(App().mMenu, menu) << updatesBefore;
  }
}

}  // namespace
