#pragma once
// A GameApp for tests: built in a fresh working folder (its "DATA" folder
// goes there) with settings, data and cache folders of its own (the high
// scores, saves and runs go to "data-home/Oakhollow/Tumblewisp"), on the
// headless platform (a virtual clock, a scripted window and the scripted
// input layer, message boxes recorded). It is
// never initialised: tests build the parts they need. The program's shared
// random generator is reseeded to one fixed value before every test: seeded
// from the tick count, a test would see different draws on every run (and a
// rare draw would fail it only now and then).

#include "game/app/GameApp.h"
#include "engine/util/Random.h"
#include "engine/util/RegistrySettings.h"
#include "platform/backend/Platform.h"
#include "platform/clock/Clock.h"
#include "platform/input/ScriptedInputSystem.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ScriptedWindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace testing_game {

class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::Global().Seed(kRandomSeed);
    char pattern[] = "/tmp/tw-gameapp-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mRoot = pattern;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    mOldCwd = cwd;
    ASSERT_EQ(chdir(mRoot.c_str()), 0);
    setenv("XDG_CONFIG_HOME", (mRoot + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (mRoot + "/data-home").c_str(), 1);
    setenv("XDG_CACHE_HOME", (mRoot + "/cache-home").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (mRoot + "/machine").c_str(), 1);
  }

  void TearDown() override {
    mApp.reset();
    ASSERT_EQ(chdir(mOldCwd.c_str()), 0);
    ASSERT_EQ(std::system(("rm -rf '" + mRoot + "'").c_str()), 0);
  }

  // The app, built on first use (after the test has prepared the folder).
  GameApp& App() {
    if (mApp == nullptr) {
      mApp = std::make_unique<GameApp>();
      mApp->UsePlatform(mPlatform);
      mApp->mRegistry->SetKey(mApp->mKeyName);
    }
    return *mApp;
  }

  // A settings store on the same key, to prepare or inspect values.
  std::unique_ptr<RegistrySettings> Store() {
    auto store = std::make_unique<RegistrySettings>();
    store->SetKey("Oakhollow\\Tumblewisp");
    return store;
  }

  static constexpr uint32_t kRandomSeed = 1;  // tick count the shared generator restarts at

  std::string mRoot;    // the test's working folder
  std::string mOldCwd;  // restored at the end
  plat::Platform mPlatform{plat::PlatformKind::Headless};
  plat::VirtualClock& mClock = *mPlatform.Virtual();
  plat::ScriptedWindowSystem& mWindows = *mPlatform.ScriptedWindows();
  plat::ScriptedInputSystem& mInput = *mPlatform.ScriptedInput();
  std::unique_ptr<GameApp> mApp;
};

}  // namespace testing_game
