// Feeds arbitrary text to the settings file parser, then as the key's file
// on disk through the whole key: open, query, change, close, open again.
// A text the parser takes must come back unchanged from its own formatting,
// and after the rewrite the key must hold exactly what was read plus the
// change. (A damaged file prints one line on stderr per input;
// -close_fd_mask=2 keeps the run quiet.)
#include "fuzz/util/ScratchFile.h"
#include "platform/settings/SettingsKey.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kKeyPath = "SOFTWARE\\Oakhollow\\FuzzKey";
constexpr const char* kChangedName = "Fuzz Changed";

bool SameValues(const std::vector<plat::SettingValue>& a, const std::vector<plat::SettingValue>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].mName != b[i].mName || a[i].mType != b[i].mType || a[i].mData != b[i].mData) {
      return false;
    }
  }
  return true;
}

bool IsChangedName(const std::string& name) {
  const std::string_view changed = kChangedName;
  if (name.size() != changed.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    char d = changed[i];
    if (d >= 'A' && d <= 'Z') d = static_cast<char>(d + 32);
    if (c != d) return false;
  }
  return true;
}

// Every value (but the one the test changes) reads back through Query with
// its type and bytes.
bool KeyHolds(const plat::SettingsKey& key, const std::vector<plat::SettingValue>& values) {
  for (const plat::SettingValue& value : values) {
    if (IsChangedName(value.mName)) continue;
    uint32_t type = 0;
    uint32_t size = 0;
    if (!key.Query(value.mName, &type, nullptr, &size) || type != value.mType ||
        size != value.mData.size()) {
      return false;
    }
    std::vector<uint8_t> bytes(size + 1);
    uint32_t capacity = size + 1;
    if (!key.Query(value.mName, nullptr, bytes.data(), &capacity) || capacity != size) return false;
    bytes.resize(size);
    if (bytes != value.mData) return false;
  }
  return true;
}

// The key's file under a private config folder, with no machine-wide one.
std::string PrepareKeyFolders() {
  static const bool prepared = [] {
    setenv("XDG_CONFIG_HOME", (fuzz::ScratchFolder() + "/config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (fuzz::ScratchFolder() + "/machine").c_str(), 1);
    return true;
  }();
  (void)prepared;
  return "config/Oakhollow/FuzzKey.settings";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<plat::SettingValue> values;
  const bool parsed = plat::ParseSettings(text, values);
  if (parsed) {
    std::vector<plat::SettingValue> again;
    if (!plat::ParseSettings(plat::FormatSettings(kKeyPath, values), again) ||
        !SameValues(values, again)) {
      __builtin_trap();
    }
  } else if (!values.empty()) {
    __builtin_trap();
  }

  const std::string file = PrepareKeyFolders();
  fuzz::WriteScratchFile(file, data, size);
  {
    plat::SettingsKey key;
    if (!key.Open(kKeyPath)) __builtin_trap();
    // A file too large or not parsed opens empty.
    if (parsed && size <= (4u << 20) && !KeyHolds(key, values)) __builtin_trap();
    const uint32_t changed = 0x12345678;
    if (!key.Set(kChangedName, plat::kSettingDword, &changed, sizeof changed)) __builtin_trap();
  }
  plat::SettingsKey reopened;
  if (!reopened.Open(kKeyPath)) __builtin_trap();
  uint32_t changed = 0;
  uint32_t changedSize = sizeof changed;
  if (!reopened.Query(kChangedName, nullptr, &changed, &changedSize) || changed != 0x12345678) {
    __builtin_trap();
  }
  if (parsed && !KeyHolds(reopened, values)) __builtin_trap();
  return 0;
}
