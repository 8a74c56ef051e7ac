#pragma once
// PlayerController: one player's control source (the keyboard, the mouse or
// a joystick) answering the two questions gameplay and menus ask: which
// direction is held, and is a button down. The game keeps four of them as
// its controller slots; each is a plain object its owner builds and deletes.

#include <cstdint>

class InputManager;
class Joystick;

// What a controller reads (int32 where it is stored).
enum class ControllerKind : int32_t {
  None = 0,       // not connected: no direction, no buttons
  Keyboard = 1,
  Mouse = 2,
  Joystick1 = 4,  // 4 to 7: the InputManager's joysticks 1 to 4
  Joystick2 = 5,
  Joystick3 = 6,
  Joystick4 = 7,
};

class PlayerController {
 public:
  PlayerController() = default;
  PlayerController(const char* name, InputManager* inputManager, ControllerKind kind,
                   float scale = 1.0f, Joystick* device = nullptr);

  // The held direction, each component multiplied by the scale:
  // - keyboard: x -1 for the left binding, +1 for the right one (right wins
  //   when both are held), y -1 for up, +1 for down (down wins);
  // - mouse: the cursor's offset in pixels from the centre of the window
  //   (screen width / 2, screen height / 2, whole pixels), after which the
  //   cursor is put back there; so, how far it moved since the last call;
  // - joystick: (x / 100, y / 100) in whole numbers, made length 1: a unit
  //   vector or nothing, with a dead zone of 99 on each axis;
  // - anything else, or a missing device: (0, 0).
  void GetDirection(float& x, float& y) const;

  // Whether a button is down:
  // - keyboard: -1 any key, 0 the space bar, 1 either action binding, any
  //   other value a key code;
  // - mouse: -1 any of the App's three held-button flags, 0 left, 1 right,
  //   2 middle;
  // - joystick: -1 any of buttons 0 to 3, n button n;
  // - otherwise, and for numbers outside a device's range, false.
  bool IsButtonDown(int32_t button) const;

  const char* mName = "Not Connected";      // display name; static or owned elsewhere
  InputManager* mInputManager = nullptr;    // not owned
  ControllerKind mKind = ControllerKind::None;
  float mScale = 1.0f;                      // multiplies every direction
  Joystick* mDevice = nullptr;              // the joystick for kinds 4 to 7; not owned
};
