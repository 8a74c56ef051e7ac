#pragma once
// The program's input over SDL2.
//
// The key state is kept from SDL's key events themselves, not from SDL's own
// keyboard state, so that events pushed into SDL's queue count like real
// ones. From its construction on, the window's message pump hands every SDL
// event to InputFeedSdlEvent (platform/input/SdlInput.h) before translating
// it (the input system gives the window that listener); key
// events set and clear codes, focus events gate reading, motion events give
// the cursor position.
//
// Game controllers come from SDL's joystick layer, opened as game
// controllers where SDL knows their layout (x, y the left stick, z the
// triggers, the sliders the right stick, hat 0 the pad, buttons in the
// usual pad order A B X Y, shoulders, back, start, stick clicks) and as
// plain joysticks otherwise (axes 0 to 4 are x, y, z and the sliders, hats
// 0 to 3 the point-of-view values). They are polled, never event-driven, and
// give no input while the main window lacks the focus.

#include "platform/input/InputSystem.h"

#include <cstdint>
#include <memory>

union SDL_Event;

namespace plat {

class SdlInputSystem final : public InputSystem {
 public:
  SdlInputSystem();
  ~SdlInputSystem() override;

  [[nodiscard]] bool Start() override;
  void Stop() override;
  std::unique_ptr<KeyboardDevice> CreateKeyboard() override;
  int32_t JoystickCount() override;
  std::unique_ptr<JoystickDevice> CreateJoystick(int32_t index) override;
  [[nodiscard]] bool GetCursorPosition(int32_t& x, int32_t& y) override;
  void SetCursorPosition(int32_t x, int32_t y) override;

  // Whether the main window has the focus as far as the events told; true
  // until the first focus-lost event.
  bool HasFocus() const { return mFocused; }
  // The key state kept from the events (bit 7 set: down).
  const uint8_t* Keys() const { return mKeys; }

  // The one process-wide instance.
  static SdlInputSystem& Instance();

  // Takes one SDL event (see the class comment).
  void FeedEvent(const SDL_Event& event);

 private:
  uint8_t mKeys[kKeyCount] = {};   // by key code; kKeyDownBit while down
  bool mFocused = true;            // the main window has the focus
  bool mCursorKnown = false;       // a cursor position has been seen or set
  int32_t mCursorX = 0;            // last cursor position, client coordinates
  int32_t mCursorY = 0;
  int32_t mStartCount = 0;         // Start calls not yet matched by Stop
  bool mControllersStarted = false;  // SDL's controller subsystem is ours to stop
};

}  // namespace plat
