#pragma once
// Shared pieces of the engine audio tests: a captured debug log, the output
// in manual mode, a scratch data folder, and an App whose settings key is
// private to the test.

#include "engine/app/App.h"
#include "engine/report/DebugLog.h"
#include "engine/util/RegistrySettings.h"
#include "platform/backend/Platform.h"
#include "platform/sound/AudioOutput.h"
#include "platform/window/MessageBox.h"
#include "tools/gen/Generator.h"
#include "tests/support/LineCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace audiotest {

// Renders `frames` stereo frames of the output mixer.
inline std::vector<int16_t> Render(int32_t frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  plat::OutputMixer().Fill(out.data(), frames);
  return out;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mPlatform = std::make_unique<plat::Platform>(plat::PlatformKind::Recording);
    mPlatform->SetAudioMode(plat::AudioOutputMode::Manual);
    mLog = std::make_unique<DebugLog>(std::make_unique<LineCapture>(&mLines, LineCapture::Empty::kDrop));
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-audio-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mFolder = pattern;
    mTree = std::make_unique<gen::DataTree>(mFolder);
    mApp = std::make_unique<App>();
    mApp->UsePlatform(*mPlatform);
    mApp->mUpdateRate = 88;
    const std::string key = std::string("Oakhollow\\AudioTest-") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                            "-" + std::to_string(getpid());
    mApp->mRegistry->SetKey(key.c_str());
  }
  void TearDown() override {
    mApp.reset();
    mLog.reset();
    mPlatform.reset();
    std::error_code ec;
    std::filesystem::remove_all(mFolder, ec);
  }

  std::string Path(const std::string& name) const { return mFolder + "/" + name; }

  // The debug lines logged after the session start.
  std::vector<std::string> LoggedLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : mLines) {
      if (line.find("*** ") != 0) lines.push_back(line);
    }
    return lines;
  }

  std::vector<std::string> mLines;     // every debug line
  std::unique_ptr<DebugLog> mLog;      // the current log while the test runs
  std::string mFolder;                 // scratch data folder, host path
  std::unique_ptr<gen::DataTree> mTree;
  std::unique_ptr<plat::Platform> mPlatform;  // recording, the mix read from memory
  std::unique_ptr<App> mApp;           // settings, update rate and audio mode of the managers
};

}  // namespace audiotest
