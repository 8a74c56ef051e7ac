/*
 * Starts the input layer, gathers the keyboard and every controller that can be configured, and
 * copies their state once per Update for others to read. The numbered joystick pointers are taken
 * from the finished list, so they alias its entries and own nothing. On destruction the devices
 * are deleted before the layer that created them is stopped.
 */
#include "engine/input/InputManager.h"

#include "engine/input/Joystick.h"
#include "engine/input/Keyboard.h"
#include "platform/input/InputSystem.h"

#include <cstring>
#include <memory>

InputManager::InputManager(InputHost* host)
    : mHost(host), mDirectInput(host != nullptr ? host->InputBackend() : nullptr) {
  if (mDirectInput == nullptr || !mDirectInput->Start()) {
    // Cleared so that the destructor does not stop a layer that never started.
    mDirectInput = nullptr;
    return;
  }
  if (std::unique_ptr<plat::KeyboardDevice> device = mDirectInput->CreateKeyboard()) {
    mKeyboard = new Keyboard(this, std::move(device));
  }
  const int32_t found = mDirectInput->JoystickCount();
  for (int32_t index = 0; index < found; ++index) {
    std::unique_ptr<plat::JoystickDevice> device = mDirectInput->CreateJoystick(index);
    if (device == nullptr) continue;
    mJoysticks.Add(new Joystick(this, std::move(device)));
  }
  // Set-up of each listed controller; the ones that fail leave the list.
  for (int index = 0; index < mJoysticks.Count();) {
    auto* joystick = static_cast<Joystick*>(mJoysticks.At(index));
    if (joystick->mDevice->Configure()) {
      ++index;
      continue;
    }
    mJoysticks.Remove(joystick);
    delete joystick;
  }
  // Taken after the failed ones are gone, so working controllers move up: if the first of three
  // fails, the second becomes joystick 1.
  mJoystick1 = static_cast<Joystick*>(mJoysticks.At(0));
  mJoystick2 = static_cast<Joystick*>(mJoysticks.At(1));
  mJoystick3 = static_cast<Joystick*>(mJoysticks.At(2));
  mJoystick4 = static_cast<Joystick*>(mJoysticks.At(3));
}

InputManager::~InputManager() {
  for (int index = 0; index < mJoysticks.Count(); ++index) {
    delete static_cast<Joystick*>(mJoysticks.At(index));
  }
  mJoysticks.Clear();
  mJoystick1 = mJoystick2 = mJoystick3 = mJoystick4 = nullptr;
  delete mKeyboard;  // writes the key bindings
  mKeyboard = nullptr;
  if (mDirectInput != nullptr) mDirectInput->Stop();
}

void InputManager::Update() {
  if (mKeyboard != nullptr && mKeyboard->mDevice != nullptr) {
    if (mKeyboard->mDevice->Read(mKeyboard->mKeyState) != plat::DeviceResult::Ok) {
      (void)mKeyboard->mDevice->Acquire();
      // Without this, keys held at the last good read would stay down for as long as reads fail.
      std::memset(mKeyboard->mKeyState, 0, sizeof mKeyboard->mKeyState);
    }
  }
  Joystick* const polled[] = {mJoystick1, mJoystick2, mJoystick3, mJoystick4};
  for (Joystick* joystick : polled) {
    if (joystick != nullptr) joystick->Poll();
  }
}
