#pragma once
// Joystick: one game controller of the InputManager, with the state of its
// last poll. Built by the InputManager for each controller it finds; the
// InputManager owns it.

#include "platform/input/InputSystem.h"

#include <cstdint>
#include <memory>

class InputManager;

class Joystick {
 public:
  // How often a lost device is acquired again within one poll before the
  // poll gives up for this update (a device that keeps reporting the loss
  // must not hold up the loop).
  static constexpr int kAcquireTriesMax = 8;

  // Takes the device (not yet configured); the name is its product name
  // cut before its second blank, so at most two words.
  Joystick(InputManager* inputManager, std::unique_ptr<plat::JoystickDevice> device);
  Joystick(const Joystick&) = delete;
  Joystick& operator=(const Joystick&) = delete;
  virtual ~Joystick();

  // Brings the state up to date. When the device's poll fails it is
  // acquired again (repeated while it reports the input as lost, at most
  // kAcquireTriesMax times); a failed state read gives an all-zero state.
  void Poll();
  // Whether button 0..127 was down at the last poll; false for any other
  // number.
  bool IsButtonDown(int32_t button) const;

  InputManager* mInputManager;                    // the owner; not owned
  std::unique_ptr<plat::JoystickDevice> mDevice;  // owned
  char mName[256] = {};                           // at most two words of the product name
  int32_t mX = 0;                                 // axes of the last poll, -1000..1000
  int32_t mY = 0;
  int32_t mZ = 0;
  int32_t mSlider[plat::kJoystickSliderCount] = {};
  int32_t mPov[plat::kJoystickPovCount] = {};     // hundredths of a degree, -1 centred
  uint8_t mButtons[plat::kJoystickButtonCount] = {};  // not 0: down
};
