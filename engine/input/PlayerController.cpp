/*
 * Turns the source chosen by mKind into a direction and button answers. Keyboard and joystick
 * answers come from the state of the last InputManager::Update, while the mouse is asked at the
 * moment of the call. GetDirection is const but moves the cursor for a mouse, so a second call
 * straight after the first finds almost no movement; call it once per update and share the result.
 */
#include "engine/input/PlayerController.h"

#include "engine/input/InputManager.h"
#include "engine/input/Joystick.h"
#include "engine/input/Keyboard.h"
#include "platform/input/InputSystem.h"

#include <cmath>

namespace {

// A stick's axes are cut to whole hundreds before they make a direction.
constexpr int32_t kStickStep = 100;
// Joystick buttons that count as "any button".
constexpr int32_t kAnyJoystickButtons = 4;

}  // namespace

// The name pointer is kept, not copied, so its text must outlive the controller. Joystick kinds
// read only the device passed here; it is not looked up from the kind.
PlayerController::PlayerController(const char* name, InputManager* inputManager,
                                   ControllerKind kind, float scale, Joystick* device)
    : mName(name), mInputManager(inputManager), mKind(kind), mScale(scale), mDevice(device) {}

void PlayerController::GetDirection(float& x, float& y) const {
  // Zeroed first, so each early break below yields no direction.
  x = 0.0f;
  y = 0.0f;
  switch (mKind) {
    case ControllerKind::Keyboard: {
      const Keyboard* keyboard = mInputManager != nullptr ? mInputManager->mKeyboard : nullptr;
      if (keyboard == nullptr) break;
      // The two axes are set independently, so a diagonal is (1, 1) with a length of about 1.41,
      // unlike the joystick's unit vector.
      if (keyboard->IsKeyDown(keyboard->mLeft)) x = -1.0f;
      if (keyboard->IsKeyDown(keyboard->mRight)) x = 1.0f;
      if (keyboard->IsKeyDown(keyboard->mUp)) y = -1.0f;
      if (keyboard->IsKeyDown(keyboard->mDown)) y = 1.0f;
      break;
    }
    case ControllerKind::Mouse: {
      if (mInputManager == nullptr || mInputManager->mDirectInput == nullptr ||
          mInputManager->mHost == nullptr) {
        break;
      }
      // The centre of the window's client area, which is the real screen in
      // full screen; re-centring inside the window keeps the pointer on the
      // game in windowed mode too.
      const int32_t centreX = mInputManager->mHost->ScreenWidth() / 2;
      const int32_t centreY = mInputManager->mHost->ScreenHeight() / 2;
      plat::InputSystem& input = *mInputManager->mDirectInput;
      int32_t cursorX = 0;
      int32_t cursorY = 0;
      // With an 800 by 600 screen the centre is (400, 300), and a cursor at (410, 295) gives (10,
      // -5). If the position cannot be read the movement is zero, but the cursor is still
      // re-centred.
      if (input.GetCursorPosition(cursorX, cursorY)) {
        x = static_cast<float>(cursorX - centreX);
        y = static_cast<float>(cursorY - centreY);
      }
      input.SetCursorPosition(centreX, centreY);
      break;
    }
    case ControllerKind::Joystick1:
    case ControllerKind::Joystick2:
    case ControllerKind::Joystick3:
    case ControllerKind::Joystick4: {
      if (mDevice == nullptr) break;
      // Integer division drops the remainder towards zero: a stick at (350, -99) becomes (3, 0),
      // and so the direction (1, 0).
      const float stickX = static_cast<float>(mDevice->mX / kStickStep);
      const float stickY = static_cast<float>(mDevice->mY / kStickStep);
      const float length = std::sqrt(stickX * stickX + stickY * stickY);
      // A stick at rest has length 0 and must not be divided by it.
      if (length > 0.0f) {
        x = stickX / length;
        y = stickY / length;
      }
      break;
    }
    case ControllerKind::None:
      break;
  }
  x *= mScale;
  y *= mScale;
}

bool PlayerController::IsButtonDown(int32_t button) const {
  switch (mKind) {
    case ControllerKind::Keyboard: {
      const Keyboard* keyboard = mInputManager != nullptr ? mInputManager->mKeyboard : nullptr;
      if (keyboard == nullptr) return false;
      // The values -1, 0 and 1 are roles and must be tested before the key code case: button 1
      // asks for the action bindings, not for ESC, whose code is 1.
      if (button == -1) return keyboard->IsAnyKeyDown();
      if (button == 0) return keyboard->IsKeyDown(Keyboard::kSpaceBar);
      if (button == 1) return keyboard->IsActionDown();
      return keyboard->IsKeyDown(button);
    }
    case ControllerKind::Mouse: {
      const InputHost* host = mInputManager != nullptr ? mInputManager->mHost : nullptr;
      return host != nullptr && host->MouseButtonHeld(button);
    }
    case ControllerKind::Joystick1:
    case ControllerKind::Joystick2:
    case ControllerKind::Joystick3:
    case ControllerKind::Joystick4: {
      if (mDevice == nullptr) return false;
      if (button != -1) return mDevice->IsButtonDown(button);
      // Buttons from 4 upwards do not count as "any", though they can be asked for by number.
      for (int32_t index = 0; index < kAnyJoystickButtons; ++index) {
        if (mDevice->IsButtonDown(index)) return true;
      }
      return false;
    }
    case ControllerKind::None:
      return false;
  }
  return false;
}
