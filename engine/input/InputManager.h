#pragma once
// InputManager: the App's input service, made by App::CreateInput and
// deleted by the App's destructor. It owns the Keyboard and the Joysticks
// it finds at creation (there is no hot-plugging) and polls them once per
// update from App::Update. Player controllers read it.
//
// It is built on the input layer its host hands it (SDL in the program, a
// scripted double in tests and the harness); with none it finds no devices.

#include "engine/input/InputHost.h"
#include "engine/util/PointerList.h"

#include <cstdint>

class Joystick;
class Keyboard;

namespace plat {
class InputSystem;
}  // namespace plat

class InputManager {
 public:
  // Starts input; when it cannot be started there is neither keyboard nor
  // joystick, and nothing is reported. Then the keyboard, then every
  // attached controller that can be set up (one that cannot is dropped
  // silently); joysticks 1 to 4 are the first four of the list.
  explicit InputManager(InputHost* host);
  InputManager(const InputManager&) = delete;
  InputManager& operator=(const InputManager&) = delete;
  virtual ~InputManager();

  // Reads the keyboard (a failed read acquires it again and gives an
  // all-up state for this update), then polls joysticks 1 to 4.
  void Update();

  InputHost* mHost;                   // the application; not owned
  plat::InputSystem* mDirectInput;    // started input layer; null when none; not owned
  PointerList mJoysticks;             // Joystick*, every usable controller; owned
  Joystick* mJoystick1 = nullptr;     // the first four of mJoysticks; null where fewer
  Joystick* mJoystick2 = nullptr;
  Joystick* mJoystick3 = nullptr;
  Joystick* mJoystick4 = nullptr;
  Keyboard* mKeyboard = nullptr;      // owned; null when there is no keyboard
};
