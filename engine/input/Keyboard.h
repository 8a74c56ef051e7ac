#pragma once
// Keyboard: the InputManager's keyboard, with the 256-byte key state of the
// last update, a name for every key code (the key-remap menu shows them)
// and the six bindings the player can change, kept in the settings store as
// "KeyUp", "KeyDown", "KeyLeft", "KeyRight", "KeyAction1" and "KeyAction2"
// (DWORD key codes). Built and owned by the InputManager.
//
// Key codes are the input layer's set-1 scan codes (platform/input).

#include "platform/input/InputSystem.h"

#include <cstdint>
#include <memory>

class InputManager;

class Keyboard {
 public:
  // Default bindings: the arrow keys, Enter and the space bar.
  static constexpr int32_t kDefaultUp = 200;
  static constexpr int32_t kDefaultDown = 208;
  static constexpr int32_t kDefaultLeft = 203;
  static constexpr int32_t kDefaultRight = 205;
  static constexpr int32_t kDefaultAction1 = 28;
  static constexpr int32_t kDefaultAction2 = 57;
  static constexpr int32_t kSpaceBar = 57;

  // Acquires the device, clears the key state, fills the name table and
  // reads the bindings from the settings store: a missing value keeps its
  // default, a value that cannot be read gives 0 (a code no key has), a
  // stored code past 255 keeps the default.
  Keyboard(InputManager* inputManager, std::unique_ptr<plat::KeyboardDevice> device);
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  // Writes the six bindings back to the settings store.
  virtual ~Keyboard();

  // Whether the key of action 1 or of action 2 is down.
  bool IsActionDown() const;
  // Whether the key with this code is down (bit 7 of its byte); false for a
  // code outside 0..255.
  bool IsKeyDown(int32_t code) const;
  // Whether any of the 256 keys is down.
  bool IsAnyKeyDown() const;
  // The key's name; "???" for unnamed codes and codes outside 0..255.
  const char* KeyName(int32_t code) const;

  // The name table by code, "???" where a code has no name.
  static const char* const* NameTable();

  InputManager* mInputManager;                    // the owner; not owned
  std::unique_ptr<plat::KeyboardDevice> mDevice;  // the system keyboard; owned
  uint8_t mKeyState[plat::kKeyCount] = {};        // by key code; bit 7 set: down
  const char* mKeyNames[plat::kKeyCount] = {};    // by key code; static texts
  int32_t mUp = kDefaultUp;                       // the bindings, key codes 0..255
  int32_t mDown = kDefaultDown;
  int32_t mLeft = kDefaultLeft;
  int32_t mRight = kDefaultRight;
  int32_t mAction1 = kDefaultAction1;
  int32_t mAction2 = kDefaultAction2;

 private:
  void LoadBindings();
  void SaveBindings();
};
