// Writes the seed corpus of the controls target: settings files holding the
// six key bindings and the four controller choices, as the game writes them
// and damaged (codes past 255, other types and sizes, choices no player may
// have, names in another case, a file cut short).
//   fuzz_input_seeds <corpus folder> [<sample-data folder>]
#include "fuzz/util/Seeds.h"
#include "platform/settings/SettingsKey.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kKeyPath = "SOFTWARE\\Oakhollow\\FuzzBindings";

plat::SettingValue Dword(const char* name, uint32_t value) {
  return {name, plat::kSettingDword,
          {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
           static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)}};
}

}  // namespace

int main(int argc, char** argv) {
  if (!fuzz::HasCorpusArgument(argc, argv)) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "bindings";
  const std::vector<plat::SettingValue> saved = {
      Dword("KeyUp", 200),         Dword("KeyDown", 208),       Dword("KeyLeft", 203),
      Dword("KeyRight", 205),      Dword("KeyAction1", 28),     Dword("KeyAction2", 57),
      Dword("2PController1", 1),   Dword("2PController2", 0),   Dword("2PController3", 100),
      Dword("2PController4", 99),
  };
  const std::vector<plat::SettingValue> damaged = {
      Dword("KeyUp", 256),
      Dword("keydown", 0xFFFFFFFFu),
      {"KeyLeft", plat::kSettingBinary, {30}},
      {"KeyRight", plat::kSettingDword, {205, 0}},
      {"KeyAction1", plat::kSettingText, {'2', '8', 0}},
      Dword("2PController1", 99),
      Dword("2PController2", 4),
      Dword("2PController3", 0x80000000u),
      {"2PController4", 7, {3, 0, 0, 0}},
  };
  const std::string written = plat::FormatSettings(kKeyPath, saved);
  bool ok = fuzz::WriteSeed(folder, "saved.settings", written);
  ok &= fuzz::WriteSeed(folder, "damaged.settings", plat::FormatSettings(kKeyPath, damaged));
  ok &= fuzz::WriteSeed(folder, "cut.settings", written.substr(0, written.size() / 2));
  return ok ? 0 : 1;
}
