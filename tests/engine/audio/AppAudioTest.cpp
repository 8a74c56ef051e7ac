// The App's start-up creates both audio services, its updates run them, and
// its window activation sets the global music volume.

#include "engine/app/App.h"
#include "engine/audio/MusicManager.h"
#include "engine/audio/MusicModule.h"
#include "engine/audio/SoundManager.h"
#include "platform/clock/Clock.h"
#include "platform/music/MusicPlayer.h"
#include "platform/sound/AudioOutput.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ScriptedWindowSystem.h"
#include "platform/backend/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

TEST(AppAudioTest, StartUpCreatesServicesAndActivationSetsMusicVolume) {
  plat::Platform platform(plat::PlatformKind::Headless, 1000);
  // The mode is set ahead of Initialize, since that call creates the services that use it.
  platform.SetAudioMode(plat::AudioOutputMode::Manual);
  plat::VirtualClock& clock = *platform.Virtual();
  plat::ScriptedWindowSystem& windows = *platform.ScriptedWindows();
  App app;
  app.UsePlatform(platform);
  // The process id makes the settings key private to this run, so a volume stored by another one
  // cannot displace the default behind the 80 checked below.
  std::snprintf(app.mKeyName, sizeof app.mKeyName, "Oakhollow\\AudioApp-%d", getpid());
  app.Initialize(nullptr, nullptr);
  ASSERT_NE(app.mSound, nullptr);
  ASSERT_NE(app.mMusic, nullptr);
  EXPECT_NE(app.mSound->Device(), nullptr);
  EXPECT_EQ(plat::MusicGetGlobalVolume(), 80);

  app.Activate(false);
  EXPECT_EQ(plat::MusicGetGlobalVolume(), 0);
  app.Activate(true);
  EXPECT_EQ(plat::MusicGetGlobalVolume(), 80);

  // The App's update runs the fades.
  auto* module = new MusicModule(app.mMusic);
  // The module has no file loaded; being in the manager's list is enough for its fade to be run.
  app.mMusic->mModules.Add(module);
  module->mFadingOut = true;
  module->mFadeStep = 0.5f;
  // Two steps of 0.5 cover the whole range from 1 to 0, so the fade has ended after the second
  // update.
  app.Update();
  app.Update();
  EXPECT_FALSE(module->mFadingOut);
  EXPECT_EQ(module->mVolume, 0.0f);
}

}  // namespace
