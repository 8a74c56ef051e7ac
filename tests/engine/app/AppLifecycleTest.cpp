// Start-up steps, the crash texts, settings fallbacks, the GUID, and a run of
// the real App on the virtual clock from start to shutdown.

#include "engine/util/RegistrySettings.h"
#include "tests/engine/app/AppFixture.h"
#include "platform/backend/Platform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using plat::MessageKind;
using plat::ScriptedWindowSystem;
using testing_app::AppHarness;
using testing_app::LogGadget;
using testing_app::ProbeApp;

// Walks through start-up in order: the constructor makes the App current and sets its first step
// and crash texts, UsePlatform gives it the clock, and Initialize opens the window and leaves the
// last step's name behind.
TEST(AppStartup, StepsWindowAndCommandLine) {
  plat::Platform platform(plat::PlatformKind::Headless, 4242);
  plat::VirtualClock& clock = *platform.Virtual();
  plat::ScriptedWindowSystem& windows = *platform.ScriptedWindows();
  ProbeApp app;
  EXPECT_STREQ(app.mInitStep, "(none)");
  EXPECT_STREQ(app.mCurrentOperation, "Startup");
  EXPECT_STREQ(app.mCurrentObject, "App");
  EXPECT_EQ(CurrentApp(), &app);
  app.UsePlatform(platform);
  EXPECT_EQ(app.mStartTick, 4242u);
  app.mTitle = "Tumblewisp";
  app.Initialize(nullptr, "-extra\\textures more");
  EXPECT_STREQ(app.mInitStep, "App::Initialize(Ok)");
  EXPECT_STREQ(app.GetInitStep().Text(), "App::Initialize(Ok)");
  EXPECT_EQ(windows.CreateCount(), 1);
  EXPECT_EQ(windows.Title(), "Tumblewisp");
  EXPECT_EQ(windows.WindowX(), 64) << "windowed at (64, 64)";
  EXPECT_EQ(app.mWindow, windows.MainWindow());
  EXPECT_EQ(app.mClientRect.right - app.mClientRect.left, 640);
  ASSERT_NE(app.mCommandLine, nullptr);
  EXPECT_STREQ(app.mCommandLine.get(), "-extra\\textures more");
  // The option is the text after the leading '-', kept whole with its blank and second word; text
  // without the dash, as below, gives a null pointer.
  EXPECT_STREQ(app.CommandLineOption(), "extra\\textures more");
  app.SetCommandLine("plain words");
  EXPECT_EQ(app.CommandLineOption(), nullptr);
  app.SetCommandLine(nullptr);
  // A null command line empties the smart pointer; no empty string is stored in its place.
  EXPECT_EQ(app.mCommandLine, nullptr);
}

// One bad side replaces both: {800, -1} becomes 640 by 480, not 800 by 480. The sizes go straight
// into the fields, and LoadSettings corrects them there.
TEST(AppStartup, ScreenSizeOfZeroFallsBack) {
  struct Case {
    const char* name;
    int32_t w, h;
    int32_t expectW, expectH;
  };
  const Case cases[] = {
      {"zero width", 0, 480, 640, 480},
      {"negative height", 800, -1, 640, 480},
      {"absurd", 100000, 600, 640, 480},
      {"fine", 1024, 768, 1024, 768},
  };
  for (const Case& c : cases) {
    ProbeApp app;
    app.mScreenWidth = c.w;
    app.mScreenHeight = c.h;
    app.LoadSettings();
    EXPECT_EQ(app.mScreenWidth, c.expectW) << c.name;
    EXPECT_EQ(app.mScreenHeight, c.expectH) << c.name;
    // The scale is screen size over logical size, 640 / 800 = 0.8, so a width of 0 that got
    // through would give a scale of 0, by which no mouse position can be divided.
    app.SetVirtualResolution(800, 600);
    EXPECT_GT(app.mScaleX, 0.0f) << c.name;
    EXPECT_GT(app.mScaleY, 0.0f) << c.name;
  }
}

// The first App saves and is destroyed before the second one reads, so the values must have come
// through the stored key and not from a live object.
TEST(AppSettings, WindowValuesRoundTripAndBadSizesFallBack) {
  {
    ProbeApp app;
    app.mRegistry->SetKey("Oakhollow\\AppSettingsTest");
    app.mFullscreen = true;
    app.mScreenWidth = 1024;
    app.mScreenHeight = 768;
    app.SaveSettings();
  }
  {
    ProbeApp app;
    app.mRegistry->SetKey("Oakhollow\\AppSettingsTest");
    app.LoadSettings();
    EXPECT_TRUE(app.mFullscreen);
    EXPECT_EQ(app.mScreenWidth, 1024);
    EXPECT_EQ(app.mScreenHeight, 768);

    // A stored width of 0 and a height of the wrong type (which reads as 0).
    app.mRegistry->Open();
    ASSERT_TRUE(app.mRegistry->WriteDword("Screen Width", 0));
    ASSERT_TRUE(app.mRegistry->WriteFlag("Screen Height", true));
    ASSERT_TRUE(app.mRegistry->WriteDword("Fullscreen", 1));
    app.mRegistry->Close();
    // The fields still hold 1024 by 768 and full screen from the first load, so this reload has to
    // overwrite them; a bad stored value does not leave the earlier one standing.
    app.LoadSettings();
    EXPECT_EQ(app.mScreenWidth, 640);
    EXPECT_EQ(app.mScreenHeight, 480);
    EXPECT_FALSE(app.mFullscreen) << "a flag that is not one byte reads as false";
  }
}

// The first three groups of the text become numbers, while the last two are kept byte by byte in
// text order: 0xB3 opens data4 and 0xDA ends it.
TEST(AppStartup, GuidParsesOrReportsInABox) {
  plat::Platform platform(plat::PlatformKind::Headless);  // records the boxes
  ProbeApp app;
  app.SetGuid("{6B29FC40-CA47-1067-B31D-00DD010662DA}");
  EXPECT_EQ(app.mGuid.data1, 0x6B29FC40u);
  EXPECT_EQ(app.mGuid.data2, 0xCA47u);
  EXPECT_EQ(app.mGuid.data3, 0x1067u);
  EXPECT_EQ(app.mGuid.data4[0], 0xB3u);
  EXPECT_EQ(app.mGuid.data4[7], 0xDAu);
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());

  // The last group has 11 digits instead of 12, which makes the text malformed; a null pointer is
  // reported with a code of its own.
  app.SetGuid("{6B29FC40-CA47-1067-B31D-00DD010662D}");
  app.SetGuid(nullptr);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 2u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, "GUID Error");
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, "Could not generate GUID : CO_E_CLASSSTRING");
  EXPECT_EQ(plat::RecordedMessageBoxes()[1].text, "Could not generate GUID : E_INVALIDARG");
  EXPECT_EQ(app.mGuid.data1, 0x6B29FC40u) << "a failed parse keeps the old value";
  plat::ClearRecordedMessageBoxes();
}

// A call to Quit saves by itself, unlike the window's close message, after which saveCount is
// still 0 in the run below.
TEST(AppStartup, QuitSavesAtOnce) {
  AppHarness h;
  h.app.Quit();
  EXPECT_TRUE(h.app.mQuit);
  EXPECT_EQ(h.app.saveCount, 1);
}

// The whole App on the virtual clock: three seconds of the game's rates with
// a script of input, closed by the window, then destroyed.
TEST(AppIntegration, ThreeSecondsFromStartToShutdown) {
  constexpr uint32_t kStart = 2000000;  // far ahead of the schedule, as after boot
  // Declared outside the App's scope because the gadget still writes to it while the App is being
  // destroyed.
  std::vector<std::string> log;
  plat::Platform platform(plat::PlatformKind::Headless, kStart);
  plat::VirtualClock& clock = *platform.Virtual();
  plat::ScriptedWindowSystem& windows = *platform.ScriptedWindows();
  bool windowAliveWhenGadgetDeleted = false;
  {
    // The gadget checks at its deletion that the window is still there: the
    // gadget manager goes before the window.
    class ShutdownGadget : public LogGadget {
     public:
      ShutdownGadget(App* app, std::vector<std::string>* log, plat::ScriptedWindowSystem* w,
                     bool* alive)
          : LogGadget(app, "Probe", 0, 0, 800, 600, log), mWindows(w), mAlive(alive) {}
      // MainWindow() is 0 once the window is gone, so this shows which of the two went first. The
      // result leaves through a pointer because the gadget no longer exists when it is checked.
      ~ShutdownGadget() override { *mAlive = mWindows->MainWindow() != 0; }
      plat::ScriptedWindowSystem* mWindows;
      bool* mAlive;
    };

    ProbeApp app;
    app.UsePlatform(platform);
    app.mTitle = "Tumblewisp";
    app.mUpdateRate = 88;
    app.mDrawRate = 75;
    app.Initialize(nullptr, nullptr);
    app.SetVirtualResolution(800, 600);
    auto* probe = new ShutdownGadget(&app, &log, &windows, &windowAliveWhenGadgetDeleted);
    // The gadget manager owns the gadget from here on: the test does not delete it, and its
    // deletion is logged when the App goes.
    app.mGadgets->AddGadget(probe);
    // Without the focus the key press posted below would be dropped.
    probe->SetFocus(true);
    log.clear();  // the hover of the still mouse at (0, 0)

    // Window position (320, 240) over the scale of 0.8 is logical (400, 300), which the log is
    // expected to show.
    windows.PostAt(kStart + 500, ScriptedWindowSystem::Mouse(MessageKind::ButtonDown, 320, 240, 0));
    windows.PostAt(kStart + 520, ScriptedWindowSystem::Mouse(MessageKind::ButtonUp, 320, 240, 0));
    windows.PostAt(kStart + 600, ScriptedWindowSystem::Key(MessageKind::KeyDown, 'A'));
    // The close is what makes Run return. It is handled at its own tick, so the clock stands at
    // +3000 afterwards.
    windows.PostAt(kStart + 3000, ScriptedWindowSystem::Close());
    app.Run();

    EXPECT_EQ(clock.Ticks(), kStart + 3000);
    // The first second is worked off at once (92 updates at the start tick),
    // then one update every 11 ms: at +7, +18, ... +2999.
    EXPECT_EQ(app.mUpdateCount, 92 + 273);
    // The first update puts the schedule 1000 ms behind, and 91 steps of 11 ms (1001) leave it 1
    // ms ahead. An update is due 6 ms after its slot, hence the +7, and 7 + 272 x 11 = 2999 gives
    // 273 more.
    EXPECT_EQ(probe->updates, app.mUpdateCount);
    // A draw at the start, then every 9 ms up to +2997.
    EXPECT_EQ(probe->draws, 334);
    EXPECT_EQ(static_cast<int>(app.drawTicks.size()), probe->draws);
    EXPECT_EQ(app.saveCount, 0) << "the close message alone saves nothing";
    EXPECT_STREQ(app.mInitStep, "App::Initialize(Ok)");
    EXPECT_EQ(log, (std::vector<std::string>{"Probe down 400 300 0", "Probe up 400 300 0",
                                             "Probe key 65"}));
    // Emptied so that the check after the scope sees what destruction alone logs.
    log.clear();
  }
  EXPECT_TRUE(windowAliveWhenGadgetDeleted);
  EXPECT_EQ(log, (std::vector<std::string>{"Probe deleted"}));
  EXPECT_EQ(windows.DestroyCount(), 1);
  EXPECT_EQ(windows.MainWindow(), 0u);
  // The destructor clears the global, so CurrentApp() does not go on returning a dead object.
  EXPECT_EQ(CurrentApp(), nullptr);
}

}  // namespace
