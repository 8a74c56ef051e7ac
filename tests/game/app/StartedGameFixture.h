#pragma once
// A fixture that starts the real game through the harness on the recording
// device, in a private copy of the generated data tree with its own config
// folder, and removes the copy afterwards.

#include "engine/gui/LoaderGadget.h"
#include "platform/window/MessageBox.h"
#include "tools/harness/Harness.h"
#include "tools/harness/HarnessGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

class StartedGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tw-started-game-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mRoot = pattern;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    mOldCwd = cwd;
    ASSERT_EQ(std::system(("cp -r '" TW_DATA_DIR "' '" + mRoot + "/data'").c_str()), 0);
    plat::ClearRecordedMessageBoxes();
    harness::Options options;
    options.dataDir = mRoot + "/data";
    options.configDir = mRoot + "/config";
    options.recording = true;
    mRun = std::make_unique<harness::Harness>(mOut, mErr);
    ASSERT_TRUE(mRun->Start(options)) << mErr.str();
  }
  void TearDown() override {
    mRun.reset();
    ASSERT_EQ(chdir(mOldCwd.c_str()), 0);
    (void)std::system(("rm -rf '" + mRoot + "'").c_str());
  }

  harness::HarnessGame& Game() { return mRun->Game(); }

  // True once the loading screen has loaded every asset.
  bool Loaded() {
    const Gadget* screen = Game().mLoadingScreen;
    return screen != nullptr && static_cast<const LoaderGadget*>(screen)->mProgress >= 1.0f;
  }

  std::string mRoot;                       // the private folder, removed afterwards
  std::string mOldCwd;                     // the working folder before the game changed it
  std::ostringstream mOut, mErr;           // the harness's output
  std::unique_ptr<harness::Harness> mRun;  // the started game
};
