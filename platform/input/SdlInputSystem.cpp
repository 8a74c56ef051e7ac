/*
 * Turns SDL2 events and controller state into the key bytes, axis ranges and hat angles of
 * InputSystem. Keys, focus and cursor are pushed in: the window's pump calls InputFeedSdlEvent,
 * which passes each event to FeedEvent on the one instance, and SdlKeyboard copies the key bytes
 * out on request. Controllers are pulled instead: after Start, a device from CreateJoystick goes
 * through Configure, then Poll and ReadState. The mFocused flag gates both ways. Devices refer
 * back to the system and hold SDL handles, so they must be gone before the last Stop.
 */
#include "platform/input/SdlInputSystem.h"

#include "platform/input/SdlInput.h"
#include "platform/window/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace plat {
namespace {

// One row of the table below. FeedEvent uses `code` as an index into mKeys, so it must stay below
// kKeyCount; 0 is kept for "no code". Two scan codes may share a code, as both mute keys do with
// 160, and then the release of either clears it.
struct ScancodePair {
  SDL_Scancode scancode;
  int32_t code;
};

// SDL scan codes to set-1 key codes (extended keys + 0x80). Keys without a
// set-1 code (WAKE has no SDL scan code) are left out and read as 0.
constexpr ScancodePair kScancodes[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_2, 3}, {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5}, {SDL_SCANCODE_5, 6}, {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8}, {SDL_SCANCODE_8, 9}, {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12}, {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19}, {SDL_SCANCODE_T, 20}, {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23}, {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26}, {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33}, {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37}, {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39}, {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41}, {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47}, {SDL_SCANCODE_B, 48}, {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51}, {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53}, {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62}, {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65}, {SDL_SCANCODE_F8, 66}, {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_F13, 100}, {SDL_SCANCODE_F14, 101}, {SDL_SCANCODE_F15, 102},
    {SDL_SCANCODE_KP_EQUALS, 141},
    {SDL_SCANCODE_AUDIOPREV, 144},
    {SDL_SCANCODE_AUDIONEXT, 153},
    {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_AUDIOMUTE, 160}, {SDL_SCANCODE_MUTE, 160},
    {SDL_SCANCODE_CALCULATOR, 161}, {SDL_SCANCODE_AUDIOPLAY, 162},
    {SDL_SCANCODE_AUDIOSTOP, 164},
    {SDL_SCANCODE_VOLUMEDOWN, 174}, {SDL_SCANCODE_VOLUMEUP, 176},
    {SDL_SCANCODE_AC_HOME, 178}, {SDL_SCANCODE_KP_COMMA, 179},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_UP, 200}, {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207}, {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219}, {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221}, {SDL_SCANCODE_POWER, 222},
    {SDL_SCANCODE_SLEEP, 223},
    {SDL_SCANCODE_AC_SEARCH, 229}, {SDL_SCANCODE_AC_BOOKMARKS, 230},
    {SDL_SCANCODE_AC_REFRESH, 231}, {SDL_SCANCODE_AC_STOP, 232},
    {SDL_SCANCODE_AC_FORWARD, 233}, {SDL_SCANCODE_AC_BACK, 234},
    {SDL_SCANCODE_COMPUTER, 235}, {SDL_SCANCODE_MAIL, 236},
    {SDL_SCANCODE_MEDIASELECT, 237},
};

// FeedEvent compares translated codes with these, so they must match the LALT and RALT rows of
// kScancodes.
constexpr int32_t kKeyLeftAlt = 56;    // key codes of the two Alt keys
constexpr int32_t kKeyRightAlt = 184;

// SDL's axes run -32768..32767, triggers 0..32767.
constexpr int32_t kSdlAxisMax = 32767;

int32_t ScaleAxis(int32_t value) {
  // The product fits 32 bits: 32767 * 1000 is about 32.8 million. Division truncates towards zero,
  // so 16384 gives 500, -32768 gives -1000, and anything from -32 to 32 gives 0.
  const int32_t scaled = value * kAxisMax / kSdlAxisMax;
  return std::clamp(scaled, kAxisMin, kAxisMax);
}

// A hat's position as a point-of-view value: hundredths of a degree
// clockwise from forward, -1 at rest.
int32_t PovFromHat(Uint8 hat) {
  // SDL's diagonal values are the OR of two directions, so up with right arrives as
  // SDL_HAT_RIGHTUP and gives 4500. Combinations without a case, such as up with down, count as
  // centred.
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return kPovCentred;
  }
}

// The pad buttons in the order a pad reports them as a plain joystick.
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,  SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,      SDL_CONTROLLER_BUTTON_MISC1,
};

// ---------------------------------------------------------------------------

class SdlKeyboard final : public KeyboardDevice {
 public:
  explicit SdlKeyboard(SdlInputSystem& system) : mSystem(system) {}

  DeviceResult Acquire() override {
    // There is no device to take: the key state arrives by events whether or not anyone acquires
    // it, so only the focus decides the result.
    return mSystem.HasFocus() ? DeviceResult::Ok : DeviceResult::Failed;
  }

  DeviceResult Read(uint8_t state[kKeyCount]) override {
    if (!mSystem.HasFocus()) return DeviceResult::Failed;
    // An array parameter is really a pointer, so the compiler does not check its size; the caller
    // must supply room for all kKeyCount bytes.
    std::memcpy(state, mSystem.Keys(), kKeyCount);
    return DeviceResult::Ok;
  }

 private:
  SdlInputSystem& mSystem;  // the layer whose key state this reads; not owned
};

// ---------------------------------------------------------------------------

class SdlJoystick final : public JoystickDevice {
 public:
  SdlJoystick(SdlInputSystem& system, int32_t index) : mSystem(system), mIndex(index) {
    // SDL gives names by device index without opening the device, so ProductName works before
    // Configure. The name is copied into mName, with a null name becoming an empty string.
    const bool isPad = SDL_IsGameController(index) == SDL_TRUE;
    const char* name = isPad ? SDL_GameControllerNameForIndex(index)
                             : SDL_JoystickNameForIndex(index);
    mName = name != nullptr ? name : "";
  }

  ~SdlJoystick() override {
    // A stick obtained from a pad belongs to that pad and goes with it; closing both would release
    // the same joystick twice. A device that was never configured has neither handle and closes
    // nothing.
    if (mPad != nullptr) {
      SDL_GameControllerClose(mPad);
    } else if (mStick != nullptr) {
      SDL_JoystickClose(mStick);
    }
  }

  const char* ProductName() const override { return mName.c_str(); }

  bool Configure() override {
    // Opening as a game controller comes first because it gives SDL's known button and axis
    // layout. If that open fails, mPad stays null and the device is tried as a plain joystick,
    // which ReadState then reads with ReadStick.
    if (SDL_IsGameController(mIndex) == SDL_TRUE) {
      mPad = SDL_GameControllerOpen(mIndex);
      if (mPad != nullptr) mStick = SDL_GameControllerGetJoystick(mPad);
    }
    if (mStick == nullptr) mStick = SDL_JoystickOpen(mIndex);
    if (mStick == nullptr) {
      std::fprintf(stderr, "input: controller %d could not be opened: %s\n",
                   static_cast<int>(mIndex), SDL_GetError());
      return false;
    }
    return true;
  }

  DeviceResult Poll() override {
    if (!mSystem.HasFocus()) return DeviceResult::Failed;
    // Needed because Start turns SDL's joystick events off, which leaves updating to the program.
    // The call refreshes every open controller, not just this one. Without it ReadState could go
    // on returning old values.
    SDL_JoystickUpdate();
    // A pulled-out controller gives InputLost, which invites another Acquire, while a missing
    // focus gives Failed above. Before Configure mStick is null, so that counts as lost too.
    return Attached() ? DeviceResult::Ok : DeviceResult::InputLost;
  }

  DeviceResult Acquire() override {
    if (!mSystem.HasFocus()) return DeviceResult::Failed;
    return Attached() ? DeviceResult::Ok : DeviceResult::InputLost;
  }

  DeviceResult ReadState(JoystickState& out) override {
    // Both checks come before `out` is touched, which keeps the promise that a failed read leaves
    // the caller's state as it was.
    if (!mSystem.HasFocus() || !Attached()) return DeviceResult::Failed;
    out = JoystickState{};
    // Zero would mean a hat pushed forward, so the hats the controller lacks must be set to -1 by
    // hand after the state is zeroed.
    for (int32_t& pov : out.pov) pov = kPovCentred;
    if (mPad != nullptr) {
      ReadPad(out);
    } else {
      ReadStick(out);
    }
    return DeviceResult::Ok;
  }

 private:
  bool Attached() const { return mStick != nullptr && SDL_JoystickGetAttached(mStick); }

  void ReadPad(JoystickState& out) const {
    out.x = ScaleAxis(SDL_GameControllerGetAxis(mPad, SDL_CONTROLLER_AXIS_LEFTX));
    out.y = ScaleAxis(SDL_GameControllerGetAxis(mPad, SDL_CONTROLLER_AXIS_LEFTY));
    // Both triggers share the third axis, the right one pulling positive.
    out.z = ScaleAxis(SDL_GameControllerGetAxis(mPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) -
                      SDL_GameControllerGetAxis(mPad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    out.slider[0] = ScaleAxis(SDL_GameControllerGetAxis(mPad, SDL_CONTROLLER_AXIS_RIGHTX));
    out.slider[1] = ScaleAxis(SDL_GameControllerGetAxis(mPad, SDL_CONTROLLER_AXIS_RIGHTY));
    const bool up = SDL_GameControllerGetButton(mPad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    const bool down = SDL_GameControllerGetButton(mPad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    const bool left = SDL_GameControllerGetButton(mPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const bool right = SDL_GameControllerGetButton(mPad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // The four pad buttons are rebuilt into a hat so that one conversion serves both kinds of
    // controller. Opposite directions cancel: up, down and right together leave only right, which
    // gives 9000.
    Uint8 hat = SDL_HAT_CENTERED;
    if (up && !down) hat |= SDL_HAT_UP;
    if (down && !up) hat |= SDL_HAT_DOWN;
    if (left && !right) hat |= SDL_HAT_LEFT;
    if (right && !left) hat |= SDL_HAT_RIGHT;
    out.pov[0] = PovFromHat(hat);
    int index = 0;
    // The position in kPadButtons is the reported button number, A being 0 and Y being 3.
    // Reordering that array would renumber the buttons that callers see.
    for (SDL_GameControllerButton button : kPadButtons) {
      if (SDL_GameControllerGetButton(mPad, button)) out.buttons[index] = kKeyDownBit;
      ++index;
    }
  }

  void ReadStick(JoystickState& out) const {
    const int axisCount = SDL_JoystickNumAxes(mStick);
    int32_t* axes[] = {&out.x, &out.y, &out.z, &out.slider[0], &out.slider[1]};
    // The limit of 5 is the length of `axes` and must change with it. Axes the stick lacks keep
    // the 0 from ReadState.
    for (int axis = 0; axis < axisCount && axis < 5; ++axis) {
      *axes[axis] = ScaleAxis(SDL_JoystickGetAxis(mStick, axis));
    }
    // SDL reports an error as a negative count, which passes through std::min and simply skips the
    // loop; the button count below behaves the same way.
    const int hatCount = std::min(SDL_JoystickNumHats(mStick), kJoystickPovCount);
    for (int hat = 0; hat < hatCount; ++hat) {
      out.pov[hat] = PovFromHat(SDL_JoystickGetHat(mStick, hat));
    }
    const int buttonCount = std::min(SDL_JoystickNumButtons(mStick), kJoystickButtonCount);
    for (int button = 0; button < buttonCount; ++button) {
      if (SDL_JoystickGetButton(mStick, button)) out.buttons[button] = kKeyDownBit;
    }
  }

  SdlInputSystem& mSystem;               // for the focus; not owned
  int32_t mIndex;                        // SDL device index at creation
  std::string mName;                     // product name
  SDL_GameController* mPad = nullptr;    // owned; null for a plain joystick
  SDL_Joystick* mStick = nullptr;        // owned unless mPad owns it
};

}  // namespace

// ---------------------------------------------------------------------------

int32_t KeyCodeFromScancode(SDL_Scancode scancode) {
  // One table lookup per key event; built on first use.
  static const auto* const kTable = [] {
    // The trailing parentheses zero the array, so scan codes missing from kScancodes read as 0.
    // The table is kept for the life of the process.
    auto* table = new int16_t[SDL_NUM_SCANCODES]();
    for (const ScancodePair& pair : kScancodes) table[pair.scancode] = static_cast<int16_t>(pair.code);
    return table;
  }();
  // Checked before indexing, since a value outside SDL's range would read past the table.
  if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return 0;
  return kTable[scancode];
}

// Has the plain function form the listener needs. It feeds Instance(), whichever object registered
// it.
void InputFeedSdlEvent(const SDL_Event& event) { SdlInputSystem::Instance().FeedEvent(event); }

// ---------------------------------------------------------------------------

// The window's pump feeds the key state from the moment the input layer
// exists.
SdlInputSystem::SdlInputSystem() { SetSdlEventListener(&InputFeedSdlEvent); }

SdlInputSystem::~SdlInputSystem() {
  // Unhooked first, so that the pump stops handing events to an object that is going away. The
  // subsystem is then still running only if the last Stop has not come.
  SetSdlEventListener(nullptr);
  if (mControllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlInputSystem& SdlInputSystem::Instance() {
  static SdlInputSystem instance;
  return instance;
}

void SdlInputSystem::FeedEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int32_t code = KeyCodeFromScancode(event.key.keysym.scancode);
      if (code == 0) return;
      // As in the window layer, Alt and the keys pressed with it held are
      // system keys (Alt+Enter switches full screen): they never count as
      // game or menu input. Releases always clear, so a key held from
      // before Alt still comes up.
      const bool isAlt = code == kKeyLeftAlt || code == kKeyRightAlt;
      // Tests the modifiers carried by the event, not mKeys, because Alt itself is never recorded
      // there.
      if (event.type == SDL_KEYDOWN && (isAlt || (event.key.keysym.mod & KMOD_ALT) != 0)) return;
      mKeys[code] = event.type == SDL_KEYDOWN ? kKeyDownBit : 0;
      return;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The releases of keys held now go to another program.
        mFocused = false;
        std::memset(mKeys, 0, sizeof mKeys);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        // The key bytes were cleared when the focus went, so a key counts as down again only with
        // its next key-down event.
        mFocused = true;
      }
      return;
    case SDL_MOUSEMOTION:
      mCursorX = event.motion.x;
      mCursorY = event.motion.y;
      // SDL gives window coordinates; they are converted in place, so the stored cursor is in
      // client coordinates as GetCursorPosition promises.
      WindowToClient(SDL_GetWindowFromID(event.motion.windowID), mCursorX, mCursorY);
      mCursorKnown = true;
      return;
    default:
      return;
  }
}

bool SdlInputSystem::Start() {
  // Starts nest: only the first one sets SDL up, and each needs its own Stop. A first start
  // without controllers is counted too, so no new try is made until the count is back at 0.
  ++mStartCount;
  if (mStartCount > 1) return true;
  // Focus is judged from the main window's own events, so SDL must not drop
  // controller input on its own when it thinks no window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // If the subsystem is already running, mControllersStarted stays false and neither Stop nor the
  // destructor shuts down what someone else started.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      std::fprintf(stderr, "input: no game controllers: %s\n", SDL_GetError());
      return true;  // the keyboard works without them
    }
    mControllersStarted = true;
  }
  // Controllers are polled: their events would only fill the queue.
  SDL_JoystickEventState(SDL_IGNORE);
  SDL_GameControllerEventState(SDL_IGNORE);
  return true;
}

void SdlInputSystem::Stop() {
  // A Stop without a matching Start is ignored, which keeps the count from going negative and
  // upsetting the next Start.
  if (mStartCount == 0) return;
  --mStartCount;
  if (mStartCount > 0 || !mControllersStarted) return;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // Cleared so that the destructor does not quit the subsystem a second time.
  mControllersStarted = false;
}

std::unique_ptr<KeyboardDevice> SdlInputSystem::CreateKeyboard() {
  return std::make_unique<SdlKeyboard>(*this);
}

int32_t SdlInputSystem::JoystickCount() {
  // Gives 0 before Start and after a failed controller start, so CreateJoystick then rejects every
  // index. A negative count from SDL, its error value, also becomes 0.
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return 0;
  const int count = SDL_NumJoysticks();
  return count > 0 ? count : 0;
}

std::unique_ptr<JoystickDevice> SdlInputSystem::CreateJoystick(int32_t index) {
  if (index < 0 || index >= JoystickCount()) return nullptr;
  return std::make_unique<SdlJoystick>(*this, index);
}

bool SdlInputSystem::GetCursorPosition(int32_t& x, int32_t& y) {
  if (!mFocused || !mCursorKnown) return false;
  x = mCursorX;
  y = mCursorY;
  return true;
}

void SdlInputSystem::SetCursorPosition(int32_t x, int32_t y) {
  if (!mFocused) return;
  if (SDL_Window* window = MainSdlWindow()) {
    // Converted in copies, because the client position in x and y is still needed for the cursor
    // fields below.
    int32_t windowX = x, windowY = y;
    ClientToWindow(window, windowX, windowY);
    SDL_WarpMouseInWindow(window, windowX, windowY);
  }
  // Stored at once, so GetCursorPosition gives the new place without waiting for a motion event to
  // come through the pump.
  mCursorX = x;
  mCursorY = y;
  mCursorKnown = true;
}

}  // namespace plat
