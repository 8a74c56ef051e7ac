/*
 * Plays a keyboard, game controllers and a cursor from plain fields that a test writes. The
 * devices made here hold no input of their own: they keep a reference to the ScriptedInputSystem
 * and look its fields up on every call, so a change shows at the next read or poll. The system
 * must therefore outlive its devices.
 */
#include "platform/input/ScriptedInputSystem.h"

#include <cstring>

namespace plat {
namespace {

class ScriptedKeyboard final : public KeyboardDevice {
 public:
  explicit ScriptedKeyboard(ScriptedInputSystem& system) : mSystem(system) {}

  DeviceResult Acquire() override {
    // Counted before the focus check, so acquires that fail are in the count too.
    ++mSystem.mKeyboardAcquires;
    return mSystem.mFocused ? DeviceResult::Ok : DeviceResult::Failed;
  }

  DeviceResult Read(uint8_t state[kKeyCount]) override {
    if (!mSystem.mFocused || mSystem.mKeyboardReadFails) return DeviceResult::Failed;
    std::memcpy(state, mSystem.mKeys, kKeyCount);
    return DeviceResult::Ok;
  }

 private:
  ScriptedInputSystem& mSystem;  // not owned
};

class ScriptedJoystick final : public JoystickDevice {
 public:
  ScriptedJoystick(ScriptedInputSystem& system, int32_t index)
      : mSystem(system), mIndex(index) {}
  ~ScriptedJoystick() override { Self().mOpen = false; }

  const char* ProductName() const override {
    return mSystem.ControllerAt(mIndex).mName.c_str();
  }

  bool Configure() override {
    if (Self().mFailsSetUp) return false;
    Self().mOpen = true;
    return true;
  }

  DeviceResult Poll() override {
    ScriptedInputSystem::Controller& self = Self();
    if (!mSystem.mFocused) return DeviceResult::Failed;
    // With mPollFailures at 2, two polls give InputLost and the third gives Ok. Polls made without
    // the focus return earlier and use none of them up.
    if (self.mPollFailures > 0) {
      --self.mPollFailures;
      return DeviceResult::InputLost;
    }
    return DeviceResult::Ok;
  }

  DeviceResult Acquire() override {
    ScriptedInputSystem::Controller& self = Self();
    ++self.mAcquireCount;
    if (!mSystem.mFocused) return DeviceResult::Failed;
    // A positive count runs down by one per acquire made with the focus; -1 is not decremented, so
    // the device stays lost until the test changes the field.
    if (self.mLostAcquires != 0) {
      if (self.mLostAcquires > 0) --self.mLostAcquires;
      return DeviceResult::InputLost;
    }
    return DeviceResult::Ok;
  }

  DeviceResult ReadState(JoystickState& out) override {
    const ScriptedInputSystem::Controller& self = Self();
    if (!mSystem.mFocused || self.mReadFails) return DeviceResult::Failed;
    out = self.mState;
    return DeviceResult::Ok;
  }

 private:
  // Looked up by index each time because AddController can reallocate mControllers, which would
  // leave a stored reference dangling.
  ScriptedInputSystem::Controller& Self() const { return mSystem.ControllerAt(mIndex); }

  ScriptedInputSystem& mSystem;  // not owned
  int32_t mIndex;                // index in mSystem.mControllers
};

}  // namespace

bool ScriptedInputSystem::Start() { return !mStartFails; }

std::unique_ptr<KeyboardDevice> ScriptedInputSystem::CreateKeyboard() {
  if (mNoKeyboard) return nullptr;
  return std::make_unique<ScriptedKeyboard>(*this);
}

std::unique_ptr<JoystickDevice> ScriptedInputSystem::CreateJoystick(int32_t index) {
  if (index < 0 || index >= JoystickCount()) return nullptr;
  return std::make_unique<ScriptedJoystick>(*this, index);
}

bool ScriptedInputSystem::GetCursorPosition(int32_t& x, int32_t& y) {
  if (!mFocused || !mCursorKnown) return false;
  x = mCursorX;
  y = mCursorY;
  return true;
}

void ScriptedInputSystem::SetCursorPosition(int32_t x, int32_t y) {
  if (!mFocused) return;
  // Counts only moves made through the interface with the focus on; a test's own MoveCursor leaves
  // the count alone.
  ++mCursorSets;
  MoveCursor(x, y);
}

void ScriptedInputSystem::SetKey(int32_t code, bool down) {
  if (code < 0 || code >= kKeyCount) return;
  mKeys[code] = down ? kKeyDownBit : 0;
}

void ScriptedInputSystem::ClearKeys() { std::memset(mKeys, 0, sizeof mKeys); }

void ScriptedInputSystem::MoveCursor(int32_t x, int32_t y) {
  mCursorX = x;
  mCursorY = y;
  mCursorKnown = true;
}

int32_t ScriptedInputSystem::AddController(const char* name) {
  Controller controller;
  controller.mName = name != nullptr ? name : "";
  mControllers.push_back(controller);
  return static_cast<int32_t>(mControllers.size()) - 1;
}

}  // namespace plat
