// Feeds arbitrary text to the game as its settings file and reads the
// controls back as the game does: the keyboard's six key bindings (through
// the input service, used as the players' controllers use them) and the
// players' controller choices. Every binding must be a key code, every
// choice one a player may have, and the bindings the keyboard writes back
// must read back the same.
#include "platform/backend/Platform.h"
#include "engine/input/InputManager.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PlayerController.h"
#include "engine/util/RegistrySettings.h"
#include "fuzz/util/ScratchFile.h"
#include "game/app/GameApp.h"
#include "game/app/GameTypes.h"
#include "platform/input/ScriptedInputSystem.h"
#include "platform/settings/SettingsKey.h"
#include "platform/window/MessageBox.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

constexpr const char* kKeyName = "Oakhollow\\FuzzBindings";

// One app and one scripted input layer for the run, in the scratch folder,
// with a settings key of their own.
GameApp& FuzzApp() {
  static GameApp* app = [] {
    if (chdir(fuzz::ScratchFolder().c_str()) != 0) std::abort();
    setenv("XDG_CONFIG_HOME", (fuzz::ScratchFolder() + "/config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (fuzz::ScratchFolder() + "/machine").c_str(), 1);
    setenv("XDG_DATA_HOME", (fuzz::ScratchFolder() + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (fuzz::ScratchFolder() + "/cache").c_str(), 1);
    static plat::Platform platform(plat::PlatformKind::Recording);
    plat::ScriptedInputSystem& input = *platform.ScriptedInput();
    input.AddController("Pad One");
    input.AddController("Pad Two");
    auto* made = new GameApp();  // lives for the run
    made->UsePlatform(platform);
    made->mRegistry->SetKey(kKeyName);
    return made;
  }();
  return *app;
}

// The keyboard's bindings as an input service built now reads them; each
// is used as a controller would use it.
std::array<int32_t, 6> ReadBindings(GameApp& app) {
  InputManager input(&app);
  const Keyboard* keyboard = input.mKeyboard;
  if (keyboard == nullptr) __builtin_trap();
  const std::array<int32_t, 6> codes = {keyboard->mUp,   keyboard->mDown,    keyboard->mLeft,
                                        keyboard->mRight, keyboard->mAction1, keyboard->mAction2};
  for (int32_t code : codes) {
    if (code < 0 || code >= plat::kKeyCount || keyboard->KeyName(code) == nullptr) __builtin_trap();
    (void)keyboard->IsKeyDown(code);
  }
  PlayerController player("Keyboard", &input, ControllerKind::Keyboard);
  float x = 0.0f, y = 0.0f;
  player.GetDirection(x, y);
  (void)player.IsButtonDown(1);
  return codes;  // the service's end writes the bindings back
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameApp& app = FuzzApp();
  const std::string path = plat::UserSettingsPath(std::string("SOFTWARE\\") + kKeyName);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size)) std::abort();
  std::fclose(file);

  app.LoadSettings();
  for (int32_t player = 0; player < kPlayerCount; ++player) {
    const int32_t choice = app.mControllerChoice[player];
    const bool slot = choice >= 0 && choice < kControllerSlotCount;
    const bool other = player > 0 && (choice == kChoiceComputer || choice == kChoiceOff);
    if (!slot && !other) __builtin_trap();
  }
  const std::array<int32_t, 6> first = ReadBindings(app);
  if (ReadBindings(app) != first) __builtin_trap();
  return 0;
}
