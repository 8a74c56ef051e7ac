/*
 * Owns one controller's device and copies its axes, sliders, POV values and buttons on each Poll,
 * so button queries between polls read the copy and not the device.
 */
#include "engine/input/Joystick.h"

#include <cstring>

Joystick::Joystick(InputManager* inputManager, std::unique_ptr<plat::JoystickDevice> device)
    : mInputManager(inputManager), mDevice(std::move(device)) {
  const char* product = mDevice != nullptr ? mDevice->ProductName() : "";
  // Copies at most 255 characters into a zeroed array, so a longer name is still terminated.
  std::strncpy(mName, product, sizeof mName - 1);
  // Keep the first two words: cut at the second blank.
  char* firstBlank = std::strchr(mName, ' ');
  if (firstBlank != nullptr) {
    char* secondBlank = std::strchr(firstBlank + 1, ' ');
    if (secondBlank != nullptr) *secondBlank = '\0';
  }
}

Joystick::~Joystick() = default;

void Joystick::Poll() {
  if (mDevice == nullptr) return;
  if (mDevice->Poll() != plat::DeviceResult::Ok) {
    // The first Acquire counts as try 1, so a device that stays lost is asked eight times. Any
    // result other than InputLost ends the loop.
    int tries = 1;
    while (mDevice->Acquire() == plat::DeviceResult::InputLost && tries < kAcquireTriesMax) {
      ++tries;
    }
  }
  plat::JoystickState state;
  if (mDevice->ReadState(state) != plat::DeviceResult::Ok) state = plat::JoystickState{};
  mX = state.x;
  mY = state.y;
  mZ = state.z;
  std::memcpy(mSlider, state.slider, sizeof mSlider);
  std::memcpy(mPov, state.pov, sizeof mPov);
  std::memcpy(mButtons, state.buttons, sizeof mButtons);
}

bool Joystick::IsButtonDown(int32_t button) const {
  if (button < 0 || button >= plat::kJoystickButtonCount) return false;
  return mButtons[button] != 0;
}
