/*
 * Answers key queries from a state array that InputManager::Update fills, and holds the six key
 * codes the player can change. The bindings are loaded in the constructor and written back in the
 * destructor, both through one table, so a field changed in between reaches the settings store
 * when the keyboard is deleted. The InputManager and its host must therefore still exist at that
 * moment.
 */
#include "engine/input/Keyboard.h"

#include "engine/input/InputManager.h"
#include "engine/util/RegistrySettings.h"

#include <cstring>

namespace {

constexpr const char* kUnnamed = "???";

// A run of neighbouring codes. Unused places in the array are null and end the run, but the keypad
// run from 71 fills all 13 places and has no null, so a reader must also stop at the array's end.
struct NamedRange {
  int first;                 // code of the first name
  const char* names[13];     // consecutive codes from `first`, up to a null
};

// Every named key code; codes not listed are "???".
constexpr NamedRange kNamedKeys[] = {
    {1, {"ESC"}},
    {2, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}},
    {12, {"-", "=", "BACKSPACE", "TAB"}},
    {16, {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"}},
    {26, {"[", "]", "ENTER", "LEFT CTRL"}},
    {30, {"A", "S", "D", "F", "G", "H", "J", "K", "L"}},
    {39, {";", "'", "`", "LEFT SHIFT", "\\"}},
    {44, {"Z", "X", "C", "V", "B", "N", "M"}},
    {51, {",", ".", "/", "RIGHT SHIFT", "* (KEYPAD)", "LEFT ALT", "SPACE", "CAPS LOCK"}},
    {59, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"}},
    {69, {"NUMLOCK", "SCROLL LOCK"}},
    {71, {"7 (KEYPAD)", "8 (KEYPAD)", "9 (KEYPAD)", "- (KEYPAD)", "4 (KEYPAD)",
          "5 (KEYPAD)", "6 (KEYPAD)", "+ (KEYPAD)", "1 (KEYPAD)", "2 (KEYPAD)",
          "3 (KEYPAD)", "0 (KEYPAD)", ". (KEYPAD)"}},
    {87, {"F11", "F12"}},
    {100, {"F13", "F14", "F15"}},
    {141, {"= (KEYPAD)"}},
    {144, {"PREVIOUS"}},
    {153, {"NEXT TRACK"}},
    {156, {"ENTER (KEYPAD)", "RIGHT CTRL"}},
    {160, {"MUTE", "CALCULATOR", "PAUSE"}},
    {164, {"MEDIA STOP"}},
    {174, {"VOLUME DOWN"}},
    {176, {"VOLUME UP"}},
    {178, {"WEB HOME", ", (KEYPAD)"}},
    {181, {"/ (KEYPAD)"}},
    {184, {"RIGHT ALT"}},
    {197, {"PAUSE"}},
    {199, {"HOME", "UP ARROW", "PAGE UP"}},
    {203, {"LEFT ARROW"}},
    {205, {"RIGHT ARROW"}},
    {207, {"END", "DOWN ARROW", "PAGE DOWN", "INSERT", "DELETE"}},
    {219, {"LEFT WIN", "RIGHT WIN", "APPLICATION", "POWER", "SLEEP"}},
    {227, {"WAKE"}},
    {229, {"WEB SEARCH", "FAVORITES", "WEB REFRESH", "WEB STOP", "WEB FORWARD",
           "WEB BACK", "MY COMPUTER", "MAIL", "MEDIA SELECT"}},
};

// The member pointer lets loading and saving walk the same rows, so a value cannot be read into
// one field and written from another.
struct Binding {
  const char* valueName;     // the settings value
  int32_t Keyboard::*field;  // the binding it holds
  int32_t defaultCode;
};

constexpr Binding kBindings[] = {
    {"KeyUp", &Keyboard::mUp, Keyboard::kDefaultUp},
    {"KeyDown", &Keyboard::mDown, Keyboard::kDefaultDown},
    {"KeyLeft", &Keyboard::mLeft, Keyboard::kDefaultLeft},
    {"KeyRight", &Keyboard::mRight, Keyboard::kDefaultRight},
    {"KeyAction1", &Keyboard::mAction1, Keyboard::kDefaultAction1},
    {"KeyAction2", &Keyboard::mAction2, Keyboard::kDefaultAction2},
};

// Gives null when the manager, its host or the store is missing; the callers then leave the
// bindings and the store alone.
RegistrySettings* SettingsOf(const InputManager* inputManager) {
  if (inputManager == nullptr || inputManager->mHost == nullptr) return nullptr;
  return inputManager->mHost->SettingsStore();
}

}  // namespace

// ---------------------------------------------------------------------------

const char* const* Keyboard::NameTable() {
  // Built on the first call and never freed, so the pointers that each Keyboard copies from it
  // stay valid.
  static const auto* const kTable = [] {
    auto* table = new const char*[plat::kKeyCount];
    // Every slot gets a text first, so the gaps between the ranges never hold null.
    for (int code = 0; code < plat::kKeyCount; ++code) table[code] = kUnnamed;
    for (const NamedRange& range : kNamedKeys) {
      // In the range that starts at 12, i = 3 puts "TAB" at code 15.
      for (int i = 0; i < 13 && range.names[i] != nullptr; ++i) table[range.first + i] = range.names[i];
    }
    return table;
  }();
  return kTable;
}

Keyboard::Keyboard(InputManager* inputManager, std::unique_ptr<plat::KeyboardDevice> device)
    : mInputManager(inputManager), mDevice(std::move(device)) {
  // A failure here can be ignored: the read in InputManager::Update then fails too and acquires
  // the device again.
  if (mDevice != nullptr) (void)mDevice->Acquire();
  std::memcpy(mKeyNames, NameTable(), sizeof mKeyNames);
  LoadBindings();
}

Keyboard::~Keyboard() {
  mDevice.reset();
  SaveBindings();
}

bool Keyboard::IsActionDown() const { return IsKeyDown(mAction1) || IsKeyDown(mAction2); }

bool Keyboard::IsKeyDown(int32_t code) const {
  if (code < 0 || code >= plat::kKeyCount) return false;
  // Only the down bit is tested; other bits in the byte have no effect on the answer.
  return (mKeyState[code] & plat::kKeyDownBit) != 0;
}

bool Keyboard::IsAnyKeyDown() const {
  for (uint8_t key : mKeyState) {
    if ((key & plat::kKeyDownBit) != 0) return true;
  }
  return false;
}

const char* Keyboard::KeyName(int32_t code) const {
  if (code < 0 || code >= plat::kKeyCount) return kUnnamed;
  return mKeyNames[code];
}

// ---------------------------------------------------------------------------
// Settings

void Keyboard::LoadBindings() {
  RegistrySettings* settings = SettingsOf(mInputManager);
  if (settings == nullptr) return;
  settings->Open();
  for (const Binding& binding : kBindings) {
    // Skipping leaves the default that the field's initialiser set in the header.
    if (!settings->HasValue(binding.valueName)) continue;
    uint32_t stored = 0;
    if (settings->ReadDword(binding.valueName, stored) != RegistrySettings::ReadResult::kOk) {
      this->*binding.field = 0;
      continue;
    }
    // The code indexes the key state and the name table: a stored value
    // outside 0..255 (a hand-edited or damaged store) keeps the default.
    this->*binding.field =
        stored < static_cast<uint32_t>(plat::kKeyCount) ? static_cast<int32_t>(stored)
                                                        : binding.defaultCode;
  }
  settings->Close();
}

void Keyboard::SaveBindings() {
  RegistrySettings* settings = SettingsOf(mInputManager);
  if (settings == nullptr) return;
  settings->Open();
  // All six are written, changed or not, so a store that lacked a value is given the default.
  for (const Binding& binding : kBindings) {
    (void)settings->WriteDword(binding.valueName, static_cast<uint32_t>(this->*binding.field));
  }
  settings->Close();
}
