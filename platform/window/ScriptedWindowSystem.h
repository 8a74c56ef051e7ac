#pragma once
// The test double of the window seam: a scripted message queue and a record
// of every request. Messages may be posted for a tick: they wait until the
// clock given at construction reaches it, so a script can close the window
// or move the mouse at a given time of a run on the virtual clock.

#include "platform/clock/Clock.h"
#include "platform/window/WindowSystem.h"

#include <cstdint>
#include <deque>
#include <string>

namespace plat {

class ScriptedWindowSystem final : public WindowSystem {
 public:
  // `clock` (not owned, may be null: every message is due at once) decides
  // when timed messages are delivered.
  explicit ScriptedWindowSystem(Clock* clock = nullptr) : mClock(clock) {}

  WindowHandle CreateMainWindow(const char* title, int32_t width,
                                int32_t height, bool fullscreen) override;
  void DestroyMainWindow() override;
  WindowHandle MainWindow() const override { return mWindow; }
  void SetMainWindowMode(bool fullscreen, int32_t x, int32_t y, int32_t width,
                         int32_t height) override;
  ClientRect GetClientRect() const override { return mClientRect; }
  bool PeekMessage(Message& out) override;
  WindowHandle WindowUnderCursor() override { return mUnderCursor; }
  void SetCapture(bool on) override;
  void ShowCursor(CursorHandle cursor) override { mShownCursor = cursor; }

  // Script. Messages for the main window get its handle when `window` is 0.
  void Post(const Message& message);
  void PostAt(uint32_t tick, const Message& message);
  void SetWindowUnderCursor(WindowHandle window) { mUnderCursor = window; }
  size_t PendingCount() const { return mQueue.size(); }

  // Message builders.
  static Message Key(MessageKind kind, int32_t code);
  static Message Mouse(MessageKind kind, int32_t x, int32_t y, int32_t button = kMouseLeft);
  static Message Wheel(int32_t delta);
  static Message Activate(bool active);
  static Message Close();

  // Record.
  const std::string& Title() const { return mTitle; }
  int32_t CreateCount() const { return mCreateCount; }
  int32_t DestroyCount() const { return mDestroyCount; }
  bool Fullscreen() const { return mFullscreen; }
  int32_t WindowX() const { return mX; }
  int32_t WindowY() const { return mY; }
  bool Captured() const { return mCaptured; }
  CursorHandle ShownCursor() const { return mShownCursor; }

 private:
  struct Timed {
    uint32_t tick;     // due tick, ms
    bool timed;        // false: due at once
    Message message;
  };

  Clock* mClock;                  // decides due times; not owned, may be null
  std::deque<Timed> mQueue;       // waiting messages in posting order
  WindowHandle mWindow = 0;       // the main window, 0 while none
  WindowHandle mNextHandle = 1;   // next handle handed out
  WindowHandle mUnderCursor = 0;  // what WindowUnderCursor reports
  ClientRect mClientRect;         // client area in screen coordinates
  std::string mTitle;             // title of the last window created
  int32_t mCreateCount = 0;       // windows created
  int32_t mDestroyCount = 0;      // windows destroyed
  bool mFullscreen = false;       // mode of the window
  int32_t mX = 0;                 // window position, screen coordinates
  int32_t mY = 0;
  bool mCaptured = false;                       // mouse capture state
  CursorHandle mShownCursor = CursorKind::None;  // last cursor shown
};

}  // namespace plat
