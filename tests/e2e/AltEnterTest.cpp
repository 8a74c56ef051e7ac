// Alt+Enter only switches between full screen and a window: with Alt held
// the Enter is a system key, so it neither confirms the loading screen nor
// the highlighted menu row. Run in-process, so the App's mode can be read.

#include "tests/e2e/HarnessRun.h"
#include "tools/harness/Harness.h"
#include "tools/harness/HarnessGame.h"

#include <sstream>

namespace {

using e2e::Has;
using e2e::HarnessTest;

TEST_F(HarnessTest, AltEnterOnlySwitchesFullScreen) {
  std::ostringstream out, err;
  harness::Harness run(out, err);
  harness::Options options;
  options.dataDir = mData;
  options.configDir = mRoot + "/config";
  options.recording = true;
  ASSERT_TRUE(run.Start(options)) << err.str();
  auto script = [&](const std::string& lines) {
    std::istringstream in(lines);
    return run.RunScript(in);
  };
  const bool startedFull = run.Game().mFullscreen;

  // On the loaded loading screen, which any other key would confirm.
  ASSERT_EQ(script("wait 300\nkey LEFT ALT down\nkey ENTER tap\nkey LEFT ALT up\nwait 2\n"), 0)
      << err.str();
  EXPECT_NE(run.Game().mFullscreen, startedFull);
  EXPECT_FALSE(run.Game().LoadingComplete());

  // On the main menu, whose highlighted row is LET'S PLAY!
  ASSERT_EQ(script("key ENTER tap\nwait 2\nexpect Main Menu\n"
                   "key RIGHT ALT down\nkey ENTER tap\nkey RIGHT ALT up\nwait 2\n"),
            0)
      << err.str();
  EXPECT_EQ(run.Game().mFullscreen, startedFull);
  const std::string dump = run.DumpJson();
  EXPECT_TRUE(Has(dump, "\"focus\":\"Main Menu\"")) << dump;
  EXPECT_TRUE(Has(dump, "\"selected\":\"PLAY\"")) << dump;
  EXPECT_FALSE(Has(dump, "Game Menu")) << dump;
}

}  // namespace
