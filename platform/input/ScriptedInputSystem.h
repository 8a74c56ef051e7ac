#pragma once
// The input layer's test double: keys, controllers, focus, cursor and device
// failures are whatever the test sets. It keeps the layer's rules: the
// keyboard and the controllers give nothing while the focus is off, a read
// that fails leaves the caller's buffer alone, a controller that fails its
// set-up is not usable.

#include "platform/input/InputSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class ScriptedInputSystem final : public InputSystem {
 public:
  // One scripted controller.
  struct Controller {
    std::string mName;          // product name
    JoystickState mState;       // what a successful read gives
    bool mFailsSetUp = false;   // Configure fails
    int32_t mPollFailures = 0;  // the next polls that fail (counted down)
    // How many acquires in a row report the input as lost; -1 for ever.
    int32_t mLostAcquires = 0;
    bool mReadFails = false;    // ReadState fails
    int32_t mAcquireCount = 0;  // acquires made so far
    bool mOpen = false;         // a configured device exists
  };

  ScriptedInputSystem() = default;

  [[nodiscard]] bool Start() override;
  void Stop() override {}
  std::unique_ptr<KeyboardDevice> CreateKeyboard() override;
  int32_t JoystickCount() override { return static_cast<int32_t>(mControllers.size()); }
  std::unique_ptr<JoystickDevice> CreateJoystick(int32_t index) override;
  [[nodiscard]] bool GetCursorPosition(int32_t& x, int32_t& y) override;
  void SetCursorPosition(int32_t x, int32_t y) override;

  // --- what the test sets ---
  void SetKey(int32_t code, bool down);
  void ClearKeys();
  // Focus off: keyboard reads and controller polls fail.
  void SetFocus(bool focused) { mFocused = focused; }
  // Moves the cursor (as the user would); it is then known.
  void MoveCursor(int32_t x, int32_t y);
  // Appends a controller; returns its index.
  int32_t AddController(const char* name);
  Controller& ControllerAt(int32_t index) { return mControllers[static_cast<size_t>(index)]; }

  bool mStartFails = false;      // Start fails: no input at all
  bool mNoKeyboard = false;      // CreateKeyboard gives nothing
  bool mKeyboardReadFails = false;  // keyboard reads fail even with the focus
  int32_t mKeyboardAcquires = 0; // keyboard acquires made so far
  int32_t mCursorSets = 0;       // SetCursorPosition calls that moved the cursor
  uint8_t mKeys[kKeyCount] = {}; // the key state a read gives
  bool mFocused = true;          // the main window has the focus
  bool mCursorKnown = false;     // a cursor position exists
  int32_t mCursorX = 0;          // cursor, client coordinates
  int32_t mCursorY = 0;
  std::vector<Controller> mControllers;  // attached controllers, in order
};

}  // namespace plat
