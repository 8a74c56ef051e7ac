// Feeds arbitrary bytes to the saved-tournament reader ("DATA\TOURNAMENT.SAV").
// The check and the load must agree; a refused file changes nothing, and an
// accepted one is saved again byte for byte.
#include "platform/backend/Platform.h"
#include "fuzz/util/ScratchFile.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "platform/files/Files.h"
#include "platform/window/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// One app for the run, made in the scratch folder (it makes its "Data"
// folder in the working folder) with a settings key of its own.
GameApp& FuzzApp() {
  static GameApp* app = [] {
    if (chdir(fuzz::ScratchFolder().c_str()) != 0) std::abort();
    setenv("XDG_CONFIG_HOME", (fuzz::ScratchFolder() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (fuzz::ScratchFolder() + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (fuzz::ScratchFolder() + "/cache").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (fuzz::ScratchFolder() + "/machine").c_str(), 1);
    static plat::Platform platform(plat::PlatformKind::Recording);
    auto* made = new GameApp();  // lives for the run
    made->UsePlatform(platform);
    return made;
  }();
  return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameApp& app = FuzzApp();
  const std::string path = fuzz::WriteScratchFile("Data/TOURNAMENT.SAV", data, size);
  app.mMirror = false;
  app.mDifficulty = 1;
  GameSession session(&app, false);
  app.mPlayerSlots[0].mTimePool = 777;
  app.mPlayerSlots[0].mBrokenBalls = 3;

  const bool saved = GameSession::HasSavedTournament(path.c_str());
  const bool loaded = session.Load(path.c_str());
  if (saved != loaded) __builtin_trap();
  if (!loaded) {
    if (session.mRaceNumber != 0 || session.mScroll != 0 || app.mDifficulty != 1 || app.mMirror ||
        app.mPlayerSlots[0].mTimePool != 777 || app.mPlayerSlots[0].mBrokenBalls != 3) {
      __builtin_trap();
    }
    return 0;
  }
  if (session.mRaceNumber < 0 || session.mRaceNumber >= GameSession::kRaceCount) __builtin_trap();
  const std::string again = fuzz::ScratchFolder() + "/Data/AGAIN.SAV";
  if (!session.Save(again.c_str())) __builtin_trap();
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(again, bytes) || bytes.size() != size ||
      std::memcmp(bytes.data(), data, size) != 0) {
    __builtin_trap();
  }
  return 0;
}
