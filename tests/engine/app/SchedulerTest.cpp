// The main loop's schedule on the virtual clock, at the game's rates (88
// updates, 75 draws a second: an 11 ms update interval, draws at least 9 ms
// apart).

#include "tests/engine/app/AppFixture.h"
#include "platform/backend/Platform.h"

#include <gtest/gtest.h>

namespace {

using testing_app::ProbeApp;

struct ScheduleCase {
  const char* name;
  uint32_t startTick;       // clock at the start of the loop
  uint32_t lastUpdateTick;  // schedule at the start (0: far behind)
  uint32_t runMs;           // the loop runs until the clock reaches start + runMs
  bool fullscreen;
  bool active;
  int expectUpdates;
  int expectDraws;
  int64_t expectFirstUpdateAt;  // ms after the start; -1: not checked
  int expectLongestRun;         // most updates between two draw checks
};

// Caught up, an update is due 6 ms after its slot and every 11 ms after
// that: 91 in one second. Draws come every 9 ms: 112 in one second.
const ScheduleCase kCases[] = {
    {"steady second", 100000, 100000, 1000, false, true, 91, 112, 6, 1},
    // Started far ahead of the schedule: the first update pulls it to one
    // second behind, and that second (91 more updates) is worked off at
    // once, nine updates per draw check, with one draw between.
    {"first pass far behind", 1000000, 0, 1, false, true, 92, 1, 0, 9},
    // A clock past 2^31 ms makes the never-run schedule 0 look ahead of
    // it; the start is the same as far behind.
    {"clock past 2^31 at the start", 0x90000000u, 0, 1, false, true, 92, 1, 0, 9},
    {"due five early, not six", 5000, 5000, 6, false, true, 0, 1, -1, 0},
    {"due at six", 5000, 5000, 7, false, true, 1, 1, 6, 1},
    {"inactive in full screen draws nothing", 100000, 100000, 1000, true, false, 91, 0, 6, 1},
    {"inactive windowed goes on drawing", 100000, 100000, 1000, false, false, 91, 112, 6, 1},
    {"active in full screen draws", 100000, 100000, 1000, true, true, 91, 112, 6, 1},
    // 256 ms before the 32-bit tick wraps: schedule and draws go on alike.
    {"across the tick wrap", 0xFFFFFF00u, 0xFFFFFF00u, 1000, false, true, 91, 112, 6, 1},
};

TEST(MainLoop, ScheduleTable) {
  for (const ScheduleCase& c : kCases) {
    SCOPED_TRACE(c.name);
    plat::Platform platform(plat::PlatformKind::Headless, c.startTick);
    plat::VirtualClock& clock = *platform.Virtual();
    plat::ScriptedWindowSystem& windows = *platform.ScriptedWindows();
    ProbeApp app;
    app.UsePlatform(platform);
    app.mUpdateRate = 88;
    app.mDrawRate = 75;
    app.mLastUpdateTick = c.lastUpdateTick;
    app.mFullscreen = c.fullscreen;
    app.mActive = c.active;

    app.BeginLoop();
    int run = 0;
    int longestRun = 0;
    int passes = 0;
    while (plat::TickDiff(clock.Ticks(), c.startTick + c.runMs) < 0) {
      const int32_t before = app.mUpdateCount;
      ASSERT_TRUE(app.RunPass());
      if (app.mUpdateCount != before) {
        ++run;
        if (run > longestRun) longestRun = run;
      } else {
        run = 0;
      }
      ASSERT_LT(++passes, 100000) << "the loop stopped moving the clock";
    }
    EXPECT_EQ(app.mUpdateInterval, 11);
    EXPECT_EQ(static_cast<int>(app.updateTicks.size()), c.expectUpdates);
    EXPECT_EQ(app.mUpdateCount, c.expectUpdates);
    EXPECT_EQ(static_cast<int>(app.drawTicks.size()), c.expectDraws);
    EXPECT_EQ(longestRun, c.expectLongestRun);
    if (c.expectFirstUpdateAt >= 0 && !app.updateTicks.empty()) {
      EXPECT_EQ(plat::TickDiff(app.updateTicks[0], c.startTick), c.expectFirstUpdateAt);
    }
    for (size_t i = 1; i < app.drawTicks.size(); ++i) {
      ASSERT_GE(plat::TickDiff(app.drawTicks[i], app.drawTicks[i - 1]), 9) << "draw " << i;
    }
    // The schedule never lags the clock by more than a second.
    EXPECT_LE(plat::TickDiff(clock.Ticks(), app.mLastUpdateTick), 1000);
  }
}

TEST(MainLoop, RateChangeTakesEffectOnTheNextPass) {
  plat::Platform platform(plat::PlatformKind::Headless, 50000);
  plat::VirtualClock& clock = *platform.Virtual();
  plat::ScriptedWindowSystem& windows = *platform.ScriptedWindows();
  ProbeApp app;
  app.UsePlatform(platform);
  app.mLastUpdateTick = 50000;
  app.BeginLoop();
  while (plat::TickDiff(clock.Ticks(), 50100) < 0) ASSERT_TRUE(app.RunPass());
  EXPECT_EQ(app.mUpdateInterval, 10);  // the base rate of 100
  app.mUpdateRate = 50;
  ASSERT_TRUE(app.RunPass());
  EXPECT_EQ(app.mUpdateInterval, 20);
}

TEST(MainLoop, QuitEndsTheLoopAtTheNextCheck) {
  plat::Platform platform(plat::PlatformKind::Headless, 1000);
  plat::VirtualClock& clock = *platform.Virtual();
  plat::ScriptedWindowSystem& windows = *platform.ScriptedWindows();
  ProbeApp app;
  app.UsePlatform(platform);
  app.mLastUpdateTick = 1000;
  windows.PostAt(1500, plat::ScriptedWindowSystem::Close());
  windows.PostAt(1500, plat::ScriptedWindowSystem::Key(plat::MessageKind::KeyDown, 65));
  app.Run();
  EXPECT_TRUE(app.mQuit);
  EXPECT_EQ(clock.Ticks(), 1500u);
  EXPECT_EQ(windows.PendingCount(), 1u) << "no message is handled after the close";
  EXPECT_EQ(app.saveCount, 0) << "a close message saves nothing by itself";
  EXPECT_FALSE(app.RunPass());
}

}  // namespace
