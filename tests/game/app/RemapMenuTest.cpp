// The key remap menu: its rows name the bound keys, a capture waits until
// every key is up and then takes the first key down in code order (any key,
// Esc too), the mouse and the direction keys do nothing while it waits, the
// bindings reach the settings store when the keyboard goes, and BACK shows
// the options menu again as it was.

#include "tests/game/app/MenuFixture.h"

#include "engine/input/InputManager.h"
#include "engine/input/Keyboard.h"
#include "game/app/MenuItem.h"
#include "game/app/OptionsMenu.h"
#include "game/app/RemapMenu.h"

#include <string>

namespace {

using testing_game::kKeyDown;
using testing_game::kKeyEnter;
using testing_game::MenuTest;

constexpr int32_t kKeyEsc = 1;
constexpr int32_t kKeyQ = 16;
constexpr int32_t kKeyA = 30;

class RemapMenuTest : public MenuTest {
 public:
  // An options menu opened from the main menu with its remap menu open.
  RemapMenu* Opened() {
    GameApp& app = Started();
    mOptions = new OptionsMenu(&app, "MAIN");
    Add(mOptions);
    Run();
    Choose(mOptions, "REMAP");
    Run();  // the remap menu lays out and takes the focus
    return mOptions->mRemapMenu;
  }

  Keyboard& Keys() { return *App().mInput->mKeyboard; }

  static std::string Text(const SimpleMenu* menu, const char* id) {
    for (int32_t i = 0; i < menu->ItemCount(); ++i) {
      const MenuItem* item = menu->ItemAt(i);
      if (item->IdMatches(id)) return item->mText.Text();
    }
    return "(no row)";
  }

  void Select(SimpleMenu* menu, const char* id) {
    for (int32_t i = 0; i < menu->ItemCount(); ++i) {
      if (menu->ItemAt(i)->IdMatches(id)) menu->mSelected = menu->ItemAt(i);
    }
  }
  // Selects the row and chooses it with the Enter key (pressed and released).
  void Choose(SimpleMenu* menu, const char* id) {
    Select(menu, id);
    Tap(kKeyEnter);
  }

  OptionsMenu* mOptions = nullptr;
};

TEST_F(RemapMenuTest, RowsNameTheBoundKeys) {
  RemapMenu* remap = Opened();
  ASSERT_NE(remap, nullptr);
  EXPECT_STREQ(remap->mName, "Remap Menu");
  EXPECT_STREQ(remap->mTitle, "Remap Keyboard");
  EXPECT_EQ(Focus(), remap);
  Keyboard& keys = Keys();
  const struct {
    const char* id;
    std::string text;
  } rows[] = {
      {"UP", std::string("Key Up:           ") + keys.KeyName(keys.mUp)},
      {"DOWN", std::string("Key Down:  ") + keys.KeyName(keys.mDown)},
      {"LEFT", std::string("Key Left:       ") + keys.KeyName(keys.mLeft)},
      {"RIGHT", std::string("Key Right:   ") + keys.KeyName(keys.mRight)},
      {"ACTION1", std::string("Key Action1:    ") + keys.KeyName(keys.mAction1)},
      {"ACTION2", std::string("Key Action2:   ") + keys.KeyName(keys.mAction2)},
  };
  for (const auto& row : rows) EXPECT_EQ(Text(remap, row.id), row.text);
  EXPECT_NE(std::string(keys.KeyName(keys.mUp)), "???");
}

TEST_F(RemapMenuTest, CaptureWaitsForReleaseThenTakesTheFirstKeyInCodeOrder) {
  RemapMenu* remap = Opened();
  Keyboard& keys = Keys();
  Select(remap, "LEFT");
  mInput.SetKey(kKeyEnter, true);
  Run();
  EXPECT_TRUE(remap->mCapturing);
  EXPECT_EQ(Text(remap, "LEFT"), "Key Left:       ...PRESS KEY...");
  // Held Enter, and another key pressed before Enter is up, are not taken.
  Run(5);
  mInput.SetKey(kKeyA, true);
  Run(3);
  mInput.SetKey(kKeyEnter, false);
  Run();
  EXPECT_TRUE(remap->mCapturing);
  EXPECT_EQ(keys.mLeft, Keyboard::kDefaultLeft);
  mInput.SetKey(kKeyA, false);
  Run();  // every key up: the wait ends
  EXPECT_EQ(keys.mLeft, Keyboard::kDefaultLeft);
  // Two keys at once: the lower code wins.
  mInput.SetKey(kKeyA, true);
  mInput.SetKey(kKeyQ, true);
  Run();
  EXPECT_FALSE(remap->mCapturing);
  EXPECT_EQ(keys.mLeft, kKeyQ);
  EXPECT_EQ(Text(remap, "LEFT"), std::string("Key Left:       ") + keys.KeyName(kKeyQ));
  EXPECT_EQ(App().mButtonLatch[0], GameApp::kLatchHold);
}

TEST_F(RemapMenuTest, EnterChoosingAnActionKeyIsBoundOnlyWhenPressedAgain) {
  RemapMenu* remap = Opened();
  Keyboard& keys = Keys();
  Select(remap, "ACTION2");
  mInput.SetKey(kKeyEnter, true);
  Run();
  ASSERT_TRUE(remap->mCapturing);
  EXPECT_EQ(App().mButtonLatch[0], GameApp::kLatchHold);
  Run(20);
  EXPECT_EQ(keys.mAction2, Keyboard::kDefaultAction2);
  mInput.SetKey(kKeyEnter, false);
  Run(3);
  EXPECT_TRUE(remap->mCapturing);
  mInput.SetKey(kKeyEnter, true);
  Run();
  EXPECT_EQ(keys.mAction2, kKeyEnter);
  // Enter, still down, chooses nothing: the menu does not start again.
  Run(5);
  EXPECT_FALSE(remap->mCapturing);
  EXPECT_FALSE(remap->mKilled);
}

TEST_F(RemapMenuTest, EscAndTheDirectionKeysAreBoundNotObeyedWhileCapturing) {
  RemapMenu* remap = Opened();
  Keyboard& keys = Keys();
  Choose(remap, "ACTION1");
  ASSERT_TRUE(remap->mCapturing);
  Run();
  // The mouse over another row selects nothing while the menu waits.
  const Rect back = remap->GetItemRect("BACK");
  MouseTo(static_cast<int32_t>(back.x + 5), static_cast<int32_t>(back.y + 5));
  Press(static_cast<int32_t>(back.x + 5), static_cast<int32_t>(back.y + 5), 0);
  EXPECT_TRUE(remap->mSelected->IdMatches("ACTION1"));
  EXPECT_FALSE(remap->mKilled);
  remap->KeyDown(SimpleMenu::kNavDown);
  EXPECT_TRUE(remap->mSelected->IdMatches("ACTION1"));
  Tap(kKeyEsc);
  EXPECT_EQ(keys.mAction1, kKeyEsc);
  EXPECT_EQ(Text(remap, "ACTION1"), std::string("Key Action1:    ") + keys.KeyName(kKeyEsc));

  // The down arrow: bound to "UP", not a move of the selection. Enter is
  // no action key any more; the space bar still is.
  Select(remap, "UP");
  Tap(Keyboard::kSpaceBar);
  ASSERT_TRUE(remap->mCapturing);
  Run();
  Tap(kKeyDown);
  EXPECT_EQ(keys.mUp, kKeyDown);
  EXPECT_TRUE(remap->mSelected->IdMatches("UP"));
}

TEST_F(RemapMenuTest, BindingsAreWrittenBackWhenTheKeyboardGoes) {
  RemapMenu* remap = Opened();
  Choose(remap, "RIGHT");
  Run();
  Tap(kKeyA);
  ASSERT_EQ(Keys().mRight, kKeyA);
  mApp.reset();
  auto store = Store();
  store->Open();
  EXPECT_EQ(store->GetDword("KeyRight", 0), static_cast<uint32_t>(kKeyA));
  EXPECT_EQ(store->GetDword("KeyUp", 0), static_cast<uint32_t>(Keyboard::kDefaultUp));
  store->Close();
}

TEST_F(RemapMenuTest, BackShowsTheOptionsMenuAgainAsItWas) {
  GameApp& app = Started();
  app.mFullscreen = true;
  mOptions = new OptionsMenu(&app, "MAIN");
  Add(mOptions);
  Run();
  Choose(mOptions, "FS");
  Choose(mOptions, "REMAP");
  Run();
  RemapMenu* remap = mOptions->mRemapMenu;
  ASSERT_NE(remap, nullptr);
  EXPECT_TRUE(mOptions->mHidden);
  EXPECT_EQ(Focus(), remap);
  // The options menu does not react under the remap menu.
  Choose(remap, "DOWN");
  EXPECT_EQ(mOptions->mRemapMenu, remap);
  Run();
  Tap(kKeyA);
  Choose(remap, "BACK");
  EXPECT_TRUE(Listed<RemapMenu>().empty());
  EXPECT_FALSE(mOptions->mHidden);
  EXPECT_EQ(mOptions->mRemapMenu, nullptr);
  EXPECT_EQ(Focus(), mOptions);
  EXPECT_FALSE(mOptions->mFullScreen);  // the working copy kept
  EXPECT_EQ(Text(mOptions, "FS"), "FULLSCREEN: No");
  EXPECT_TRUE(app.mFullscreen);  // and still not applied
  EXPECT_TRUE(mOptions->mSelected->IdMatches("REMAP"));
  // The Enter of BACK is latched: it does not choose REMAP again.
  Run(3);
  EXPECT_TRUE(Listed<RemapMenu>().empty());
}

TEST_F(RemapMenuTest, ARemapMenuOutlivingItsOptionsMenuForgetsIt) {
  RemapMenu* remap = Opened();
  mOptions->Kill();
  Run();
  EXPECT_TRUE(Listed<RemapMenu>().empty());
  (void)remap;
}

}  // namespace
