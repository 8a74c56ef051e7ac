// The SDL input layer: the key state kept from events that reach SDL's
// queue (pushed ones too), focus gating, and controllers read through SDL's
// virtual joysticks.

#include "engine/input/Keyboard.h"
#include "platform/input/SdlInput.h"
#include "platform/input/SdlInputSystem.h"
#include "platform/window/SdlWindowSystem.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <set>

namespace {

void PushKey(SDL_EventType type, SDL_Scancode scancode, Uint32 windowId, Uint16 mod = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.windowID = windowId;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  event.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushFocus(bool gained, Uint32 windowId) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId;
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Runs the window's message pump until the queue is empty.
void Pump(plat::SdlWindowSystem& windows) {
  plat::Message message;
  while (windows.PeekMessage(message)) {
  }
}

bool Down(const uint8_t state[plat::kKeyCount], int code) {
  return (state[code] & plat::kKeyDownBit) != 0;
}

}  // namespace

TEST(SdlInput, KeyStateFollowsEventsThroughTheWindowPump) {
  plat::SdlInputSystem& input = plat::SdlInputSystem::Instance();  // listens from here on
  plat::SdlWindowSystem& windows = plat::SdlWindowSystem::Instance();
  const plat::WindowHandle window = windows.CreateMainWindow("input test", 320, 240, false);
  ASSERT_NE(window, 0u);
  Pump(windows);  // whatever the window system sent on its own
  PushFocus(true, window);
  Pump(windows);

  ASSERT_TRUE(input.Start());
  std::unique_ptr<plat::KeyboardDevice> keyboard = input.CreateKeyboard();
  ASSERT_NE(keyboard, nullptr);

  PushKey(SDL_KEYDOWN, SDL_SCANCODE_UP, window);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, window);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, window);
  Pump(windows);
  uint8_t state[plat::kKeyCount] = {};
  ASSERT_EQ(keyboard->Read(state), plat::DeviceResult::Ok);
  EXPECT_TRUE(Down(state, 200));  // up arrow
  EXPECT_TRUE(Down(state, 28));   // Enter
  EXPECT_TRUE(Down(state, 156));  // keypad Enter, a key of its own
  EXPECT_FALSE(Down(state, 57));

  PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, window);
  Pump(windows);
  ASSERT_EQ(keyboard->Read(state), plat::DeviceResult::Ok);
  EXPECT_FALSE(Down(state, 28));
  EXPECT_TRUE(Down(state, 200));

  // Alt and the keys pressed with Alt held are system keys (Alt+Enter
  // switches full screen) and never enter the key state; a key held from
  // before Alt still comes up.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, window);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT, window, KMOD_LALT);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, window, KMOD_LALT);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, window, KMOD_RALT);
  Pump(windows);
  ASSERT_EQ(keyboard->Read(state), plat::DeviceResult::Ok);
  EXPECT_FALSE(Down(state, 56));
  EXPECT_FALSE(Down(state, 28));
  EXPECT_FALSE(Down(state, 30));
  EXPECT_TRUE(Down(state, 57));
  PushKey(SDL_KEYUP, SDL_SCANCODE_SPACE, window, KMOD_LALT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, window, KMOD_LALT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_LALT, window);
  Pump(windows);
  ASSERT_EQ(keyboard->Read(state), plat::DeviceResult::Ok);
  EXPECT_FALSE(Down(state, 57));

  // Without the focus the keyboard cannot be read or acquired, and a key
  // held while the focus went away is not left stuck down.
  PushFocus(false, window);
  Pump(windows);
  uint8_t untouched[plat::kKeyCount] = {};
  untouched[5] = 0x80;
  EXPECT_EQ(keyboard->Read(untouched), plat::DeviceResult::Failed);
  EXPECT_EQ(untouched[5], 0x80);
  EXPECT_EQ(keyboard->Acquire(), plat::DeviceResult::Failed);
  PushFocus(true, window);
  Pump(windows);
  ASSERT_EQ(keyboard->Read(state), plat::DeviceResult::Ok);
  EXPECT_FALSE(Down(state, 200));

  keyboard.reset();
  input.Stop();
  windows.DestroyMainWindow();
}

// Every named key can be produced by some SDL key, and every code SDL keys
// produce is one of the table's (the ISO "<>" key and Print Screen are the
// two codes the table leaves unnamed; WAKE has no SDL key).
TEST(SdlInput, ScanCodeMapMatchesTheKeyNames) {
  const char* const* names = Keyboard::NameTable();
  std::set<int> produced;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const int code = plat::KeyCodeFromScancode(static_cast<SDL_Scancode>(scancode));
    if (code == 0) continue;
    ASSERT_GT(code, 0);
    ASSERT_LT(code, plat::kKeyCount);
    produced.insert(code);
    if (code != 86 && code != 183) {
      EXPECT_STRNE(names[code], "???") << "scancode " << scancode << " gives code " << code;
    }
  }
  for (int code = 0; code < plat::kKeyCount; ++code) {
    if (std::string(names[code]) == "???" || code == 227) continue;
    EXPECT_TRUE(produced.count(code)) << "no SDL key gives " << code << " " << names[code];
  }
}

namespace {

// A virtual controller with 5 axes, one hat and 12 buttons.
int AttachStick(const char* name, SDL_JoystickType type) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = static_cast<Uint16>(type);
  desc.naxes = 5;
  desc.nbuttons = 12;
  desc.nhats = 1;
  desc.name = name;
  return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace

TEST(SdlInput, VirtualJoystickReadsScaledAxesHatAndButtons) {
  plat::SdlInputSystem& input = plat::SdlInputSystem::Instance();
  ASSERT_TRUE(input.Start());
  const int index = AttachStick("Acme Flight Stick Pro", SDL_JOYSTICK_TYPE_FLIGHT_STICK);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_EQ(input.JoystickCount(), index + 1);

  std::unique_ptr<plat::JoystickDevice> stick = input.CreateJoystick(index);
  ASSERT_NE(stick, nullptr);
  EXPECT_STREQ(stick->ProductName(), "Acme Flight Stick Pro");
  ASSERT_TRUE(stick->Configure());

  SDL_Joystick* handle = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(handle, nullptr);
  SDL_JoystickSetVirtualAxis(handle, 0, 32767);
  SDL_JoystickSetVirtualAxis(handle, 1, -32768);
  SDL_JoystickSetVirtualAxis(handle, 2, 16384);
  SDL_JoystickSetVirtualHat(handle, 0, SDL_HAT_RIGHTDOWN);
  SDL_JoystickSetVirtualButton(handle, 3, SDL_PRESSED);

  ASSERT_EQ(stick->Poll(), plat::DeviceResult::Ok);
  plat::JoystickState state;
  ASSERT_EQ(stick->ReadState(state), plat::DeviceResult::Ok);
  EXPECT_EQ(state.x, 1000);
  EXPECT_EQ(state.y, -1000);
  EXPECT_EQ(state.z, 500);
  EXPECT_EQ(state.pov[0], 13500);
  EXPECT_EQ(state.pov[1], plat::kPovCentred);
  EXPECT_NE(state.buttons[3], 0);
  EXPECT_EQ(state.buttons[2], 0);

  // An unplugged controller reports its input as lost and reads nothing.
  SDL_JoystickDetachVirtual(index);
  EXPECT_EQ(stick->Poll(), plat::DeviceResult::InputLost);
  EXPECT_EQ(stick->Acquire(), plat::DeviceResult::InputLost);
  EXPECT_EQ(stick->ReadState(state), plat::DeviceResult::Failed);
  stick.reset();
  input.Stop();
}

// A controller SDL knows the layout of is read as a pad: left stick x and
// y, both triggers on z, the right stick on the sliders, the pad's cross on
// the first point-of-view value, buttons in pad order (A B X Y, shoulders,
// back, start).
TEST(SdlInput, GameControllerIsReadInPadLayout) {
  plat::SdlInputSystem& input = plat::SdlInputSystem::Instance();
  ASSERT_TRUE(input.Start());
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Virtual Pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index));

  std::unique_ptr<plat::JoystickDevice> pad = input.CreateJoystick(index);
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(pad->Configure());
  SDL_Joystick* handle = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(handle, nullptr);
  SDL_JoystickSetVirtualAxis(handle, SDL_CONTROLLER_AXIS_LEFTX, -16384);
  SDL_JoystickSetVirtualAxis(handle, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  SDL_JoystickSetVirtualAxis(handle, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  // Triggers rest at the bottom of their raw range.
  SDL_JoystickSetVirtualAxis(handle, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  SDL_JoystickSetVirtualAxis(handle, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(handle, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(handle, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(handle, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);

  ASSERT_EQ(pad->Poll(), plat::DeviceResult::Ok);
  plat::JoystickState state;
  ASSERT_EQ(pad->ReadState(state), plat::DeviceResult::Ok);
  EXPECT_EQ(state.x, -500);
  EXPECT_EQ(state.y, 1000);
  EXPECT_EQ(state.z, 1000);
  EXPECT_EQ(state.slider[0], 1000);
  EXPECT_EQ(state.pov[0], 27000);
  EXPECT_NE(state.buttons[0], 0);  // A
  EXPECT_NE(state.buttons[7], 0);  // start
  for (int button : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(state.buttons[button], 0) << button;

  pad.reset();
  SDL_JoystickDetachVirtual(index);
  input.Stop();
}
