#pragma once
// The input seam: the keyboard's key state, the attached game controllers
// and the cursor position the player controllers read. InputManager (the
// engine's owner of the keyboard and the joysticks) talks to input only
// through this interface.
//
// The program uses SdlInputSystem (SDL2); tests and the headless harness use
// ScriptedInputSystem, whose keys, sticks, focus and failures a test sets.
// The platform object (platform/backend) holds the one in use and the App
// hands it to its InputManager.
//
// Numbers kept from the platform the game was made for, because stored key
// bindings and the key-name table use them:
// - key codes are PC set-1 scan codes, extended keys + 0x80 (Esc 1, Enter 28,
//   space 57, up arrow 200, keypad Enter 156); a key is down when bit 7 of
//   its state byte is set;
// - every joystick axis reports -1000 to 1000; a point-of-view value is in
//   hundredths of a degree clockwise from forward, -1 when centred; a button
//   is down when its byte is not 0.

#include <cstdint>
#include <memory>

namespace plat {

constexpr int kKeyCount = 256;              // key codes 0..255
constexpr uint8_t kKeyDownBit = 0x80;       // set in a key's byte while it is down
constexpr int kJoystickButtonCount = 128;   // buttons of one controller state
constexpr int kJoystickPovCount = 4;        // point-of-view hats
constexpr int kJoystickSliderCount = 2;
constexpr int32_t kAxisMin = -1000;         // every axis reports this range
constexpr int32_t kAxisMax = 1000;
constexpr int32_t kPovCentred = -1;         // a hat at rest

// One read of a game controller.
struct JoystickState {
  int32_t x = 0;                            // stick left -1000 .. right 1000
  int32_t y = 0;                            // stick forward -1000 .. back 1000
  int32_t z = 0;                            // third axis (triggers on a pad)
  int32_t slider[kJoystickSliderCount] = {};
  int32_t pov[kJoystickPovCount] = {};      // hundredths of a degree, or -1
  uint8_t buttons[kJoystickButtonCount] = {};  // 0 up, 0x80 down
};

// What a device operation gave.
enum class DeviceResult {
  Ok,
  InputLost,  // the device was lost (unplugged, or taken); try to acquire it again
  Failed,     // no input now (the window lacks the focus, or the device is gone)
};

// The system keyboard.
class KeyboardDevice {
 public:
  KeyboardDevice() = default;
  KeyboardDevice(const KeyboardDevice&) = delete;
  KeyboardDevice& operator=(const KeyboardDevice&) = delete;
  virtual ~KeyboardDevice() = default;

  // Takes the device for reading again after a failed read.
  virtual DeviceResult Acquire() = 0;
  // Copies the 256-byte key state. Anything but Ok leaves `state` as it was;
  // the keyboard is read only while the main window has the focus.
  virtual DeviceResult Read(uint8_t state[kKeyCount]) = 0;
};

// One attached game controller.
class JoystickDevice {
 public:
  JoystickDevice() = default;
  JoystickDevice(const JoystickDevice&) = delete;
  JoystickDevice& operator=(const JoystickDevice&) = delete;
  virtual ~JoystickDevice() = default;

  // The product name as the device reports it (never null).
  virtual const char* ProductName() const = 0;
  // Readies the device for use: its state layout, exclusive use while the
  // main window has the focus, and the -1000..1000 range on every axis.
  // False when the device cannot be used; it is then dropped.
  [[nodiscard]] virtual bool Configure() = 0;
  // Brings the device's state up to date.
  virtual DeviceResult Poll() = 0;
  virtual DeviceResult Acquire() = 0;
  // Copies the state of the last poll. Anything but Ok leaves `out` as it
  // was; a controller gives no input while the main window lacks the focus.
  virtual DeviceResult ReadState(JoystickState& out) = 0;
};

class InputSystem {
 public:
  InputSystem() = default;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  virtual ~InputSystem() = default;

  // Starts the layer; false when no input can be had at all (no keyboard
  // and no controllers). Safe to call again while started.
  [[nodiscard]] virtual bool Start() = 0;
  // Stops it; devices made by it must be gone by then.
  virtual void Stop() = 0;

  // The system keyboard, or null when there is none.
  virtual std::unique_ptr<KeyboardDevice> CreateKeyboard() = 0;
  // The game controllers attached now, in the order found.
  virtual int32_t JoystickCount() = 0;
  // The controller at `index` (0 .. JoystickCount() - 1), not yet
  // configured; null when it cannot be opened.
  virtual std::unique_ptr<JoystickDevice> CreateJoystick(int32_t index) = 0;

  // The cursor in the main window's client coordinates; false when it is
  // not known (no mouse movement seen yet, or the window lacks the focus).
  [[nodiscard]] virtual bool GetCursorPosition(int32_t& x, int32_t& y) = 0;
  // Puts the cursor at a client position of the main window; nothing while
  // the window lacks the focus, so the pointer is never pulled away from
  // another program.
  virtual void SetCursorPosition(int32_t x, int32_t y) = 0;
};

}  // namespace plat
