// The options menu: the rows that show and toggle the display choices, the
// screen-size cycle over the sizes the adapter offers, the one device reset
// that applies them on BACK and the registry values their owners write
// afterwards, the sliders reaching the sound and music services at once,
// and the way back to the main menu.

#include "tests/game/app/MenuFixture.h"

#include "engine/audio/MusicManager.h"
#include "engine/audio/SoundManager.h"
#include "engine/gui/HotspotRegion.h"
#include "game/app/MainMenu.h"
#include "game/app/MenuItem.h"
#include "game/app/OptionsMenu.h"
#include "game/app/RemapMenu.h"
#include "platform/music/MusicPlayer.h"

#include <functional>
#include <string>

namespace {

using testing_game::kKeyDown;
using testing_game::kKeyEnter;
using testing_game::kKeyLeft;
using testing_game::kKeyRight;
using testing_game::MenuTest;

// Drives the options menu through whole updates of the app and follows each choice from the menu's
// working copy to its owner (app, graphics, sound or music), then to the recorded device calls or
// the registry. Display choices wait in the menu until BACK, while a moved slider reaches its
// owner on the next update. Tests that need the menu and an owner to start from the same value set
// both by hand, or set the owner before the menu is built or laid out again.
class OptionsMenuTest : public MenuTest {
 public:
  // The app with fonts, input and graphics on a recording device, the sound
  // and music services, and an options menu opened from the main menu and
  // laid out.
  OptionsMenu* Opened(const char* caller = "MAIN") {
    mDevice = &WithRecordingGraphics();
    GameApp& app = Started();
    app.mSound = new SoundManager(&app);  // the App deletes both
    app.mMusic = new MusicManager(&app);
    auto* menu = new OptionsMenu(&app, caller);
    Add(menu);
    Run();
    return menu;
  }

  // The first row that matches the id gives the text. A missing row yields "(no row)", so the
  // caller's comparison fails with a readable value.
  static std::string Text(const SimpleMenu* menu, const char* id) {
    for (int32_t i = 0; i < menu->ItemCount(); ++i) {
      const MenuItem* item = menu->ItemAt(i);
      if (item->IdMatches(id)) return item->mText.Text();
    }
    return "(no row)";
  }

  // Selects the row and chooses it with the Enter key.
  void Choose(SimpleMenu* menu, const char* id) {
    // Setting mSelected directly keeps the tests independent of the order of the rows. The
    // assertion stops Enter from choosing some other row when the id is missing, but it leaves
    // this helper only; the calling test goes on. The menu is not touched after the Tap, because
    // BACK takes it away during those updates.
    for (int32_t i = 0; i < menu->ItemCount(); ++i) {
      if (menu->ItemAt(i)->IdMatches(id)) menu->mSelected = menu->ItemAt(i);
    }
    ASSERT_TRUE(menu->mSelected != nullptr && menu->mSelected->IdMatches(id)) << id;
    Tap(kKeyEnter);
  }

  // The count runs on over the device's whole log, so a test that wants the resets of one step
  // subtracts the count taken before it.
  size_t Resets() const { return mDevice->Count(plat::RecordedCall::Reset); }

  // Set by Opened, or by the test itself when it needs the app before the menu. It points at the
  // device of the current app's graphics, so it has to be taken again whenever the app is rebuilt.
  plat::RecordingRenderDevice* mDevice = nullptr;
};

// The menus here are built on the stack and get no update, so the texts must already be right when
// the constructor returns. The owners' values are therefore set before each menu is made.
TEST_F(OptionsMenuTest, RowsShowTheCurrentValuesAtOnce) {
  mDevice = &WithRecordingGraphics();
  GameApp& app = Started();
  struct Case {
    bool full, colour16, safe, rightPause;
    int32_t width, height;
    const char *rez, *fs, *cm, *sm, *pwrb;
  };
  const Case cases[] = {
      {true, true, false, true, 800, 600, "Resolution: 800 x 600", "FULLSCREEN: Yes",
       "COLOR QUALITY: 16-Bit", "SAFE MODE: OFF", "PAUSE W/RIGHT BUTTON: Yes"},
      {false, false, true, false, 1280, 1024, "Resolution: 1280 x 1024", "FULLSCREEN: No",
       "COLOR QUALITY: 32-Bit", "SAFE MODE: ON", "PAUSE W/RIGHT BUTTON: No"},
  };
  for (const Case& c : cases) {
    app.mFullscreen = c.full;
    app.mGraphics->mColorMode = c.colour16;
    app.mGraphics->mSafeMode = c.safe;
    app.mRightButtonPause = c.rightPause;
    app.mScreenWidth = c.width;
    app.mScreenHeight = c.height;
    OptionsMenu menu(&app, "MAIN");
    EXPECT_STREQ(menu.mName, "Options Menu");
    EXPECT_STREQ(menu.mTitle, "OPTIONS");
    EXPECT_EQ(Text(&menu, "REZ"), c.rez);
    EXPECT_EQ(Text(&menu, "FS"), c.fs);
    EXPECT_EQ(Text(&menu, "CM"), c.cm);
    EXPECT_EQ(Text(&menu, "SM"), c.sm);
    EXPECT_EQ(Text(&menu, "PWRB"), c.pwrb);
    EXPECT_EQ(Text(&menu, "SV"), "SOUND VOLUME:");
    EXPECT_EQ(Text(&menu, "REMAP"), "REMAP KEYBOARD CONTROLS");
  }
}

// The order is 640x480, 800x600, 1024x768, 1280x1024 and round again, but a missing next size
// leads straight back to 640x480 and not to the one after it. From 800x600 without 1024x768 the
// result is 640x480, although 1280x1024 is offered. Width and height must both match a known size:
// 800x480 also goes to 640x480, where 800x600 would have gone on to 1024x768.
TEST_F(OptionsMenuTest, ScreenSizeCycleSkipsSizesTheAdapterLacks) {
  Graphics graphics(nullptr);
  struct Case {
    bool has800, has1024, has1280;
    int32_t fromW, fromH, toW, toH;
  };
  const Case cases[] = {
      {true, true, false, 640, 480, 800, 600},    {true, true, false, 800, 600, 1024, 768},
      {true, true, false, 1024, 768, 640, 480},   {true, true, true, 1024, 768, 1280, 1024},
      {true, true, true, 1280, 1024, 640, 480},   {false, true, true, 640, 480, 640, 480},
      {true, false, true, 800, 600, 640, 480},    {true, true, true, 1600, 1200, 640, 480},
      {true, true, true, 800, 480, 640, 480},
  };
  for (const Case& c : cases) {
    graphics.mHas640x480 = true;
    graphics.mHas800x600 = c.has800;
    graphics.mHas1024x768 = c.has1024;
    graphics.mHas1280x1024 = c.has1280;
    int32_t w = c.fromW, h = c.fromH;
    OptionsMenu::NextScreenSize(&graphics, w, h);
    EXPECT_EQ(w, c.toW) << c.fromW << "x" << c.fromH;
    EXPECT_EQ(h, c.toH) << c.fromW << "x" << c.fromH;
  }
  // Without a device nothing is known to be offered.
  int32_t w = 640, h = 480;
  // A null graphics pointer is allowed and leaves the width at 640.
  OptionsMenu::NextScreenSize(nullptr, w, h);
  EXPECT_EQ(w, 640);
}

TEST_F(OptionsMenuTest, ResolutionRowWalksTheOfferedSizesAndBackAppliesThem) {
  OptionsMenu* menu = Opened();
  GameApp& app = App();
  app.mGraphics->mHas640x480 = app.mGraphics->mHas800x600 = app.mGraphics->mHas1024x768 = true;
  app.mGraphics->mHas1280x1024 = false;
  app.mScreenWidth = 640;
  app.mScreenHeight = 480;
  // The menu was built while the app stood at 800 by 600, so its working copy has to be moved to
  // 640 by 480 along with the app's values.
  menu->mScreenWidth = 640;
  menu->mScreenHeight = 480;
  // With 1280x1024 not offered, the third choice wraps to 640x480. The fourth moves on to 800x600,
  // so that the menu differs from the app again and BACK has a change to apply.
  const char* expected[] = {"Resolution: 800 x 600", "Resolution: 1024 x 768",
                            "Resolution: 640 x 480", "Resolution: 800 x 600"};
  for (const char* text : expected) {
    Choose(menu, "REZ");
    EXPECT_EQ(Text(menu, "REZ"), text);
  }
  EXPECT_EQ(app.mScreenWidth, 640);  // nothing applied before BACK
  EXPECT_EQ(Resets(), 0u);
  Choose(menu, "BACK");
  EXPECT_EQ(app.mScreenWidth, 800);
  EXPECT_EQ(app.mScreenHeight, 600);
  EXPECT_GT(Resets(), 0u);
}

// Which working-copy changes lead to a reset on BACK: one ToggleFullscreen
// at most, which resets once in full screen and twice when windowed.
TEST_F(OptionsMenuTest, BackResetsTheDeviceOnlyForChangedDisplayChoices) {
  struct Case {
    const char* name;
    std::vector<const char*> rows;
    bool toggles;
  };
  // The chosen values count, not the number of presses: FS twice ends where it began and gives no
  // reset, while SM, FS and CM together still give a single toggle.
  const Case cases[] = {
      {"nothing", {}, false},
      {"full screen twice", {"FS", "FS"}, false},
      {"right-button pause", {"PWRB"}, false},
      {"full screen", {"FS"}, true},
      {"colour depth", {"CM"}, true},
      {"safe mode", {"SM"}, true},
      {"safe mode twice", {"SM", "SM"}, false},
      {"safe mode and full screen", {"SM", "FS", "CM"}, true},
      {"size", {"REZ"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Running the fixture's own teardown and setup gives each case a new app, so display choices
    // applied by one case do not become the starting values of the next.
    TearDown();
    SetUp();
    OptionsMenu* menu = Opened();
    GameApp& app = App();
    app.mGraphics->mHas800x600 = true;
    app.mScreenWidth = menu->mScreenWidth = 640;
    app.mScreenHeight = menu->mScreenHeight = 480;
    for (const char* row : c.rows) Choose(menu, row);
    // Taken after the rows are chosen, so the difference below holds just the resets made by BACK.
    const size_t before = Resets();
    Choose(menu, "BACK");
    // Read after BACK, so this is the mode the toggle ended in: a case that lands in full screen
    // expects 1 reset, one that lands in a window expects 2.
    const size_t perToggle = app.mFullscreen ? 1 : 2;
    EXPECT_EQ(Resets() - before, c.toggles ? perToggle : 0u);
  }
}

TEST_F(OptionsMenuTest, TheResetUsesTheChosenDepthAndWindowMode) {
  OptionsMenu* menu = Opened();
  GameApp& app = App();
  Graphics& graphics = *app.mGraphics;
  // Both sides start windowed with 16-bit colour (mColorMode true), so one choice of each row must
  // end in full screen with 32-bit colour.
  app.mFullscreen = menu->mFullScreen = false;
  graphics.mColorMode = menu->mColorMode = true;
  Choose(menu, "FS");
  Choose(menu, "CM");
  Choose(menu, "BACK");
  EXPECT_TRUE(app.mFullscreen);
  EXPECT_FALSE(graphics.mColorMode);
  EXPECT_TRUE(graphics.mFullScreen);
  EXPECT_EQ(mDevice->Params().backBufferFormat, graphics.mBest32);
  EXPECT_TRUE(mWindows.Fullscreen());
}

TEST_F(OptionsMenuTest, SafeModeChangeSetsTheFogAgainForTheNewMode) {
  OptionsMenu* menu = Opened();
  Graphics& graphics = *App().mGraphics;
  // With every kind of fog offered by the device, the change of table fog mode below can come only
  // from safe mode.
  graphics.mCaps.tableFog = true;
  graphics.mCaps.wFog = true;
  graphics.mCaps.vertexFog = true;
  graphics.mSafeMode = menu->mSafeMode = false;
  graphics.SetFog(100.0f, 900.0f);
  // Shows that table fog is in use before the change; without this, finding it off at the end
  // would prove nothing.
  ASSERT_EQ(mDevice->GetRenderState(plat::kRsFogTableMode), static_cast<uint32_t>(plat::kFogLinear));
  Choose(menu, "SM");
  Choose(menu, "BACK");
  EXPECT_TRUE(graphics.mSafeMode);
  // Safe mode never uses table fog; the range is kept.
  EXPECT_EQ(mDevice->GetRenderState(plat::kRsFogTableMode), static_cast<uint32_t>(plat::kFogNone));
  EXPECT_FLOAT_EQ(graphics.mFogStart, 100.0f);
  EXPECT_FLOAT_EQ(graphics.mFogEnd, 900.0f);
}

// Each toggle row flips its working copy and its text; BACK hands it to its
// owner, which writes the registry value when it saves.
TEST_F(OptionsMenuTest, ToggleRowsReachTheirOwnersAndTheirRegistryValues) {
  struct Case {
    const char* id;
    const char* after;     // the row's text after one toggle
    const char* value;     // the registry value
    std::function<bool(GameApp&)> owner;
  };
  const Case cases[] = {
      {"FS", "FULLSCREEN: No", "Fullscreen", [](GameApp& a) { return a.mFullscreen; }},
      {"CM", "COLOR QUALITY: 32-Bit", "ColorMode", [](GameApp& a) { return a.mGraphics->mColorMode; }},
      {"SM", "SAFE MODE: ON", "SafeMode", [](GameApp& a) { return a.mGraphics->mSafeMode; }},
      {"PWRB", "PAUSE W/RIGHT BUTTON: No", "RightButtonPause",
       [](GameApp& a) { return a.mRightButtonPause; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TearDown();
    SetUp();
    // Opened is not used here because the owners' values must be in place before the menu is built
    // and takes its working copies. They are chosen so that one toggle gives the text in the
    // table.
    mDevice = &WithRecordingGraphics();
    GameApp& app = Started();
    app.mFullscreen = true;
    app.mGraphics->mColorMode = true;
    app.mGraphics->mSafeMode = false;
    app.mRightButtonPause = true;
    auto* menu = new OptionsMenu(&app, "MAIN");
    Add(menu);
    Run();
    const bool before = c.owner(app);
    Choose(menu, c.id);
    EXPECT_EQ(Text(menu, c.id), c.after);
    EXPECT_EQ(c.owner(app), before);  // only a working copy so far
    Choose(menu, "BACK");
    EXPECT_EQ(c.owner(app), !before);
    // BACK changes only the owners in memory. Both owners save here because the rows are split
    // between them: FS and PWRB belong to the app, CM and SM to the graphics.
    app.SaveSettings();
    app.mGraphics->SaveSettings();
    auto store = Store();
    store->Open();
    ASSERT_TRUE(store->HasValue(c.value));
    // The old value is passed as the default, so a flag that could not be read would come back as
    // `before` and fail the check.
    EXPECT_EQ(store->GetFlag(c.value, before), !before);
    store->Close();
  }
}

TEST_F(OptionsMenuTest, ScreenSizeReachesTheRegistryWithTheAppsSettings) {
  OptionsMenu* menu = Opened();
  GameApp& app = App();
  app.mGraphics->mHas800x600 = true;
  app.mScreenWidth = menu->mScreenWidth = 640;
  app.mScreenHeight = menu->mScreenHeight = 480;
  Choose(menu, "REZ");
  Choose(menu, "BACK");
  app.SaveSettings();
  auto store = Store();
  store->Open();
  // The default of 0 makes a missing value fail instead of passing for a stored size.
  EXPECT_EQ(store->GetDword("Screen Width", 0), 800u);
  EXPECT_EQ(store->GetDword("Screen Height", 0), 600u);
  store->Close();
}

TEST_F(OptionsMenuTest, HoldingRightRaisesTheMusicVolumeEveryTenUpdatesUpToMax) {
  OptionsMenu* menu = Opened();
  GameApp& app = App();
  app.mMusic->mVolume = 0.5f;
  menu->Relayout();  // the slider takes the volume
  Choose(menu, "MV");
  mInput.SetKey(kKeyRight, true);
  Run();  // the first push acts at once after a release
  EXPECT_NEAR(menu->mMusicSlider.mValue, 0.6f, 1e-5f);
  Run();  // a moved slider reaches the music at the start of the next update
  EXPECT_NEAR(app.mMusic->mVolume, 0.6f, 1e-5f);
  EXPECT_EQ(plat::MusicGetGlobalVolume(), 60);
  // These are updates 3 to 10 of the hold. The first step came on update 1, so the next is due on
  // update 11, and the music follows on update 12.
  Run(8);
  EXPECT_NEAR(menu->mMusicSlider.mValue, 0.6f, 1e-5f);
  Run();  // ten updates after the first step
  EXPECT_NEAR(menu->mMusicSlider.mValue, 0.7f, 1e-5f);
  Run();
  EXPECT_NEAR(app.mMusic->mVolume, 0.7f, 1e-5f);
  // Three more steps, on updates 21, 31 and 41, bring 0.7 to 1.0; the rest of the 60 updates show
  // that the value stays there.
  Run(60);
  EXPECT_FLOAT_EQ(app.mMusic->mVolume, 1.0f);
  EXPECT_STREQ(OptionsMenu::VolumeLabel(menu->mMusicSlider.mValue), "MAX");
  EXPECT_EQ(plat::MusicGetGlobalVolume(), 100);
  mInput.SetKey(kKeyRight, false);
  Run();
  // The music volume is written when the service goes.
  delete app.mMusic;
  // The app deletes its music service when it goes, so the pointer must be cleared after the
  // delete above or the service would be deleted twice.
  app.mMusic = nullptr;
  auto store = Store();
  store->Open();
  EXPECT_FLOAT_EQ(store->GetFraction("Music Volume", 0.0f), 1.0f);
  store->Close();
}

TEST_F(OptionsMenuTest, LeftAndRightMoveOnlyTheSliderRows) {
  OptionsMenu* menu = Opened();
  GameApp& app = App();
  // Starting at 0.1, the first push left reaches 0 and the other two must not go below it. The
  // sensitivity starts at 0.95, so a step of 0.1 would pass 1 and is cut to 1.0; the step back
  // then gives 0.9, not 0.95.
  app.mSound->mMasterVolume = 0.1f;
  app.mMouseSensitivity = 0.95f;
  app.mFullscreen = menu->mFullScreen = true;
  menu->Relayout();
  Choose(menu, "SV");
  // The release between pushes makes each one act at once, without the ten-update wait of a held
  // key. The released update also carries the slider's new value to the sound service.
  for (int i = 0; i < 3; ++i) {
    mInput.SetKey(kKeyLeft, true);
    Run();
    mInput.SetKey(kKeyLeft, false);
    Run();
  }
  EXPECT_FLOAT_EQ(app.mSound->mMasterVolume, 0.0f);  // held at 0
  EXPECT_STREQ(OptionsMenu::VolumeLabel(menu->mSoundSlider.mValue), "OFF");

  Choose(menu, "MS");
  Tap(kKeyRight);
  EXPECT_FLOAT_EQ(app.mMouseSensitivity, 1.0f);
  Tap(kKeyLeft);
  EXPECT_NEAR(app.mMouseSensitivity, 0.9f, 1e-5f);

  Choose(menu, "FS");
  // FS already reads No from the Enter press, so a push that also toggled the row would turn it
  // back to Yes.
  Tap(kKeyRight);
  EXPECT_EQ(Text(menu, "FS"), "FULLSCREEN: No");  // from the choice, not the push
  EXPECT_TRUE(menu->mFullScreen == false);
  // A down push still moves the selection.
  Tap(kKeyDown);
  EXPECT_TRUE(menu->mSelected->IdMatches("CM"));
}

TEST_F(OptionsMenuTest, SliderLabelsAtTheirBoundaries) {
  struct Case {
    float value;
    const char* volume;
    const char* sensitivity;
  };
  // Exactly 0 is OFF and exactly 1 is MAX; between them LOW ends just below 0.2, MEDIUM includes
  // both 0.2 and 0.8, and HIGH starts just above 0.8. The sensitivity uses the same two limits but
  // has no labels of its own for the ends, so 0 is LOW and 1 is HIGH.
  const Case cases[] = {
      {0.0f, "OFF", "LOW"},      {0.1999f, "LOW", "LOW"},     {0.2f, "MEDIUM", "MEDIUM"},
      {0.8f, "MEDIUM", "MEDIUM"}, {0.8001f, "HIGH", "HIGH"},   {0.9999f, "HIGH", "HIGH"},
      {1.0f, "MAX", "HIGH"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(OptionsMenu::VolumeLabel(c.value), c.volume) << c.value;
    EXPECT_STREQ(OptionsMenu::SensitivityLabel(c.value), c.sensitivity) << c.value;
  }
}

TEST_F(OptionsMenuTest, SlidersSitRightOfTheirTextAndDragWithTheMouse) {
  OptionsMenu* menu = Opened();
  GameApp& app = App();
  const Rect text = menu->GetItemTextRect("MS");
  const Rect row = menu->GetItemRect("MS");
  const SliderRegion& slider = menu->mSensitivitySlider;
  EXPECT_FLOAT_EQ(slider.x, text.x + text.w + 5.0f);
  EXPECT_FLOAT_EQ(slider.x + slider.w, row.x + row.w);
  EXPECT_FLOAT_EQ(slider.y, row.y);
  EXPECT_FLOAT_EQ(slider.h, row.h - 2.0f);
  EXPECT_FLOAT_EQ(slider.mKnobWidth, 80.0f);
  EXPECT_FLOAT_EQ(slider.mValue, app.mMouseSensitivity);

  // Take the knob by its centre and drag it to the right end of the track.
  const float travel = slider.w - 80.0f;
  const int32_t grabX = static_cast<int32_t>(slider.x + travel * slider.mValue + 40.0f);
  const int32_t grabY = static_cast<int32_t>(slider.y + slider.h / 2.0f);
  app.MouseMove(grabX, grabY);
  EXPECT_EQ(menu->mHoveredRegion, &slider);
  app.MouseDown(grabX, grabY, 0);
  // The drag ends 50 pixels past the slider's right end, so the value has to be held at 1.0 and
  // does not depend on the rounding of the grab point.
  app.MouseDrag(static_cast<int32_t>(slider.x + slider.w + 50.0f), grabY);
  app.MouseUp(static_cast<int32_t>(slider.x + slider.w + 50.0f), grabY, 0);
  Run();
  EXPECT_FLOAT_EQ(app.mMouseSensitivity, 1.0f);
  EXPECT_FALSE(menu->mKilled);  // the press on the knob chose no row
}

TEST_F(OptionsMenuTest, BackFromTheMainMenuOpensANewMainMenu) {
  OptionsMenu* menu = Opened("MAIN");
  GameApp& app = App();
  Choose(menu, "BACK");
  EXPECT_TRUE(Listed<OptionsMenu>().empty());
  MainMenu* main = Only<MainMenu>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(app.mMenu, main);
  // The new main menu is already listed after the key press; this further update makes sure it has
  // taken the focus.
  Run();
  EXPECT_EQ(Focus(), main);
}

TEST_F(OptionsMenuTest, MainMenuOptionsRowOpensTheOptionsMenu) {
  mDevice = &WithRecordingGraphics();
  GameApp& app = Started();
  app.ShowMainMenu();
  Run();
  Choose(static_cast<SimpleMenu*>(app.mMenu), "OP");
  EXPECT_TRUE(Listed<MainMenu>().empty());
  OptionsMenu* options = Only<OptionsMenu>();
  ASSERT_NE(options, nullptr);
  // The caller id is what BACK goes by: with "MAIN" it opens a new main menu.
  EXPECT_STREQ(options->mCallerId, "MAIN");
  // The app must let go of its main menu pointer when that menu is removed, or it would point at a
  // gadget that is gone.
  EXPECT_EQ(app.mMenu, nullptr);
}

TEST_F(OptionsMenuTest, NothingIsDrawnWhileTheRemapMenuIsOpen) {
  OptionsMenu* menu = Opened();
  mDevice->ClearLog();
  // Drawing once while the menu is visible proves that it does reach the device, which gives the
  // zero count at the end its meaning.
  menu->Draw(App().mGraphics);
  EXPECT_GT(mDevice->Count(plat::RecordedCall::DrawUP), 0u);
  Choose(menu, "REMAP");
  // The options menu is hidden, not removed, while the keys are remapped, so the pointer is still
  // good for the second Draw.
  ASSERT_TRUE(menu->mHidden);
  mDevice->ClearLog();
  menu->Draw(App().mGraphics);
  EXPECT_EQ(mDevice->Count(plat::RecordedCall::DrawUP), 0u);
}

}  // namespace
