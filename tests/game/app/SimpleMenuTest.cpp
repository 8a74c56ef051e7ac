// The menu gadget: its layout and panel, choosing a row by keys, joysticks
// and the mouse, moving the selection with the direction controls (wrap,
// spacers skipped, the opening and repeat delays), and the row operations
// that find rows by id without regard to case.

#include "tests/game/app/MenuFixture.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Vertices.h"
#include "engine/gui/HotspotRegion.h"
#include "game/app/MenuItem.h"
#include "game/app/SimpleMenu.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using testing_game::kGlyphAdvance;
using testing_game::kKeyDown;
using testing_game::kKeyEnter;
using testing_game::kKeyLeft;
using testing_game::kKeyRight;
using testing_game::kKeyUp;
using testing_game::kLineHeight;
using testing_game::MenuTest;

// Records what was chosen or adjusted; "-" stands for a spacer's missing id.
class RecordingMenu : public SimpleMenu {
 public:
  explicit RecordingMenu(GameApp* app) : SimpleMenu(app) {}
  void OnItemChosen(const char* id) override { mChosen.push_back(id != nullptr ? id : "-"); }
  void OnItemAdjust(const char* id, int32_t direction) override {
    mAdjusted.push_back(std::string(id != nullptr ? id : "-") + (direction < 0 ? "<" : ">"));
  }
  const char* SelectedId() const { return mSelected != nullptr ? mSelected->Id() : nullptr; }
  std::vector<std::string> mChosen;
  std::vector<std::string> mAdjusted;
};

const Color kWhite(1, 1, 1, 1);
constexpr int32_t kRowHeight = kLineHeight * 8 / 10;  // 24

// spacer 10, "ALPHA", "BETA", spacer 10, "GAMMA"
RecordingMenu* MenuWithSpacers(GameApp& app) {
  auto* menu = new RecordingMenu(&app);
  menu->AddSpacer(10);
  menu->AddItem("ALPHA", "ALPHA", kWhite);
  menu->AddItem("BETA", "BETA", kWhite);
  menu->AddSpacer(10);
  menu->AddItem("GAMMA", "GAMMA", kWhite);
  return menu;
}

TEST_F(MenuTest, LayoutHugsTheLowerRightCornerAndDrawsThePanelThere) {
  plat::RecordingRenderDevice& device = WithRecordingGraphics();
  GameApp& app = Started();
  auto* menu = new RecordingMenu(&app);
  // One row of 190 pixels of text (+2), widened to 200 by the minimum
  // width, and a spacer: 200 by 300 inside.
  menu->mMinWidth = 200;
  menu->AddItem(std::string(19, 'W').c_str(), "WIDE", kWhite);
  menu->AddSpacer(300 - kRowHeight);
  Add(menu);
  Run();
  EXPECT_EQ(menu->mWidth, 200);
  EXPECT_EQ(menu->mHeight, 300);
  const Rect region = menu->GetItemRect("WIDE");
  EXPECT_FLOAT_EQ(region.x, 580.0f);  // 790 - (200 + 10)
  EXPECT_FLOAT_EQ(region.y, 275.0f + 0.23f * kLineHeight);  // top 590 - 310 - 5
  EXPECT_FLOAT_EQ(region.w, 200.0f);
  EXPECT_FLOAT_EQ(region.h, 0.75f * kLineHeight);

  device.ClearLog();
  menu->Draw(app.mGraphics);
  const plat::RecordedEntry* panel = nullptr;
  for (const plat::RecordedEntry& e : device.Log()) {
    if (e.call == plat::RecordedCall::DrawUP) {
      panel = &e;
      break;
    }
  }
  ASSERT_NE(panel, nullptr);
  std::vector<ScreenVertex> v(panel->vertices.size() / sizeof(ScreenVertex));
  std::memcpy(v.data(), panel->vertices.data(), v.size() * sizeof(ScreenVertex));
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[0].x, 570.0f);
  EXPECT_FLOAT_EQ(v[0].y, 270.0f);
  EXPECT_FLOAT_EQ(v[3].x, 790.0f);
  EXPECT_FLOAT_EQ(v[3].y, 590.0f);
}

TEST_F(MenuTest, RowsAreMeasuredWithTheirIconsAndSprites) {
  GameApp& app = Started();
  Sprite icon(nullptr, nullptr, 0, 0, 16, 40);   // taller than a row
  Sprite medal(nullptr, nullptr, 0, 0, 12, 12);
  auto* menu = new RecordingMenu(&app);
  menu->AddItem("LOCKED", "LOCKED", kWhite, &icon);
  EXPECT_EQ(menu->ItemAt(0)->mHeight, 40);
  EXPECT_EQ(menu->mWidth, 6 * kGlyphAdvance + 2 + 16 + 5);
  menu->AddItem("RACE NUMBER", "3", kWhite);
  EXPECT_EQ(menu->mHeight, 40 + kRowHeight);
  menu->AddItemSprite("3", &medal);
  menu->AddItemSprite("3", &medal);
  Add(menu);
  Run();
  // The race row with its medals: 112 + 5 + 2 x 12.
  EXPECT_EQ(menu->mWidth, 11 * kGlyphAdvance + 2 + 5 + 24);
  // A longer text keeps the width until something changes the rows.
  menu->SetItemText("A MUCH LONGER TEXT THAN BEFORE", "locked");
  Run();
  EXPECT_EQ(menu->mWidth, 11 * kGlyphAdvance + 2 + 5 + 24);
  menu->AddItemSprite("3", &medal);
  Run();
  EXPECT_EQ(menu->mWidth, 30 * kGlyphAdvance + 2 + 16 + 5);
  menu->Kill();
  Run();  // deleted before the sprites on this stack frame
}

TEST_F(MenuTest, RowOperationsFindIdsWithoutCaseButHandlersGetThemAsWritten) {
  GameApp& app = Started();
  auto* menu = MenuWithSpacers(app);
  Add(menu);
  Run();
  EXPECT_GT(menu->GetItemRect("beta").w, 0.0f);
  EXPECT_EQ(menu->GetItemTextRect("Beta").w, 4.0f * kGlyphAdvance);
  EXPECT_EQ(menu->GetItemRect("DELTA").w, 0.0f);
  EXPECT_EQ(menu->GetItemTextRect("DELTA").h, 0.0f);
  menu->SetItemColour(Color(1, 0, 0, 1), "gamma");
  EXPECT_EQ(menu->ItemAt(4)->mColour.g, 0.0f);
  // The mouse chooses by the row's own id.
  const Rect beta = menu->GetItemRect("BETA");
  Press(static_cast<int32_t>(beta.x + 5), static_cast<int32_t>(beta.y + 5), 0);
  ASSERT_EQ(menu->mChosen.size(), 1u);
  EXPECT_EQ(menu->mChosen[0], "BETA");
}

// Each case starts from a new menu (spacer, ALPHA, BETA, spacer, GAMMA),
// laid out and focused by one update with nothing held.
TEST_F(MenuTest, InputChoosesTheExpectedRow) {
  struct Case {
    const char* name;
    int joysticks;
    void (*input)(MenuTest&, RecordingMenu&);
    const char* expectChosen;  // "-" for no id; null: nothing chosen
    const char* expectSelected;
  };
  const Case cases[] = {
      {"a confirm on the opening spacer hands no id", 0,
       [](MenuTest& t, RecordingMenu&) { t.Tap(kKeyEnter); }, "-", nullptr},
      {"down from the spacer reaches the first text row", 0,
       [](MenuTest& t, RecordingMenu&) { t.Tap(kKeyDown); t.Tap(kKeyEnter); }, "ALPHA", "ALPHA"},
      {"up from the spacer wraps to the last row", 0,
       [](MenuTest& t, RecordingMenu&) { t.Tap(kKeyUp); t.Tap(kKeyEnter); }, "GAMMA", "GAMMA"},
      {"down skips the spacer and wraps past the end", 0,
       [](MenuTest& t, RecordingMenu&) {
         for (int i = 0; i < 4; ++i) t.Tap(kKeyDown);
       },
       nullptr, "ALPHA"},
      {"up from the first text row selects the last", 0,
       [](MenuTest& t, RecordingMenu&) { t.Tap(kKeyDown); t.Tap(kKeyUp); }, nullptr, "GAMMA"},
      {"a joystick button confirms", 1,
       [](MenuTest& t, RecordingMenu&) {
         t.Tap(kKeyDown);
         t.Tap(kKeyDown);
         t.Button(0, true);
         t.Run();
       },
       "BETA", "BETA"},
      {"a joystick pushed down moves once", 1,
       [](MenuTest& t, RecordingMenu&) {
         t.Stick(0, 0, 1000);
         t.Run();
         t.Stick(0, 0, 0);
         t.Run();
       },
       nullptr, "ALPHA"},
      {"a diagonal is no vertical direction", 1,
       [](MenuTest& t, RecordingMenu&) {
         t.Stick(0, 1000, 1000);
         t.Run(3);
       },
       nullptr, nullptr},
      {"two joysticks held down move two rows in one update", 2,
       [](MenuTest& t, RecordingMenu&) {
         t.Stick(0, 0, 1000);
         t.Stick(1, 0, 1000);
         t.Run();
       },
       nullptr, "BETA"},
      {"hovering a row selects it and a left press chooses it", 0,
       [](MenuTest& t, RecordingMenu& m) {
         const Rect r = m.GetItemRect("GAMMA");
         t.Press(static_cast<int32_t>(r.x + 3), static_cast<int32_t>(r.y + 3), 0);
       },
       "GAMMA", "GAMMA"},
      {"a right press only selects by hovering", 0,
       [](MenuTest& t, RecordingMenu& m) {
         const Rect r = m.GetItemRect("BETA");
         t.Press(static_cast<int32_t>(r.x + 3), static_cast<int32_t>(r.y + 3), 1);
       },
       nullptr, "BETA"},
      {"moving over no row keeps the selection", 0,
       [](MenuTest& t, RecordingMenu& m) {
         const Rect r = m.GetItemRect("BETA");
         t.MouseTo(static_cast<int32_t>(r.x + 3), static_cast<int32_t>(r.y + 3));
         t.MouseTo(10, 10);
         t.Press(10, 10, 0);
       },
       nullptr, "BETA"},
  };
  for (const Case& c : cases) {
    mApp.reset();
    mInput.mControllers.clear();
    mInput.ClearKeys();
    GameApp& app = Started(c.joysticks);
    RecordingMenu* menu = MenuWithSpacers(app);
    Add(menu);
    Run();
    ASSERT_EQ(Focus(), menu) << c.name;
    c.input(*this, *menu);
    if (c.expectChosen == nullptr) {
      EXPECT_TRUE(menu->mChosen.empty()) << c.name << ": chose " << menu->mChosen[0];
    } else {
      ASSERT_EQ(menu->mChosen.size(), 1u) << c.name;
      EXPECT_EQ(menu->mChosen[0], c.expectChosen) << c.name;
    }
    const char* selected = menu->SelectedId();
    EXPECT_STREQ(selected != nullptr ? selected : "", c.expectSelected ? c.expectSelected : "")
        << c.name;
  }
}

TEST_F(MenuTest, HeldDirectionWaitsAtOpeningThenRepeatsEveryFifteenUpdates) {
  GameApp& app = Started();
  auto* menu = MenuWithSpacers(app);
  mInput.SetKey(kKeyDown, true);  // held while the menu opens
  Add(menu);
  Run(74);
  EXPECT_EQ(menu->SelectedId(), nullptr);
  Run();
  EXPECT_STREQ(menu->SelectedId(), "ALPHA");
  Run(14);
  EXPECT_STREQ(menu->SelectedId(), "ALPHA");
  Run();
  EXPECT_STREQ(menu->SelectedId(), "BETA");
  // A release lets the next push act at once.
  mInput.SetKey(kKeyDown, false);
  Run();
  mInput.SetKey(kKeyDown, true);
  Run();
  EXPECT_STREQ(menu->SelectedId(), "GAMMA");
}

TEST_F(MenuTest, LeftAndRightAdjustTheSelectedRowOnlyWhenSentAsNavigationCodes) {
  GameApp& app = Started();
  auto* menu = MenuWithSpacers(app);
  Add(menu);
  Run();
  Tap(kKeyDown);
  Tap(kKeyRight);  // the base menu's update sends only up and down
  Tap(kKeyLeft);
  EXPECT_TRUE(menu->mAdjusted.empty());
  App().KeyDown(39);  // a window key message for the right arrow: nothing
  EXPECT_TRUE(menu->mAdjusted.empty());
  menu->KeyDown(SimpleMenu::kNavRight);
  menu->KeyDown(SimpleMenu::kNavLeft);
  EXPECT_EQ(menu->mAdjusted, (std::vector<std::string>{"ALPHA>", "ALPHA<"}));
}

TEST_F(MenuTest, MenuWithoutTheFocusNeitherMovesNorChooses) {
  GameApp& app = Started();
  auto* menu = MenuWithSpacers(app);
  Add(menu);
  Run();
  auto* other = new Gadget(&app);
  Add(other);
  other->SetFocus(true);
  mInput.SetKey(kKeyDown, true);
  Run(20);
  mInput.SetKey(kKeyDown, false);
  Tap(kKeyEnter);
  EXPECT_EQ(menu->SelectedId(), nullptr);
  EXPECT_TRUE(menu->mChosen.empty());
  // The confirm was not taken by the still menu: the latch is free.
  EXPECT_EQ(app.mButtonLatch[0], 0);
  other->Kill();
  Run();
  EXPECT_EQ(Focus(), menu);
  Tap(kKeyDown);
  EXPECT_STREQ(menu->SelectedId(), "ALPHA");
}

}  // namespace
