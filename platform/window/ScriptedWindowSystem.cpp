/*
 * Stands in for a real window by keeping its state in plain fields and playing back a queue of
 * messages. A script fills the queue through Post and PostAt, and PeekMessage hands out one
 * message per call. Creating, moving or destroying the window changes only the fields and leaves
 * the queue alone.
 */
#include "platform/window/ScriptedWindowSystem.h"

namespace plat {

WindowHandle ScriptedWindowSystem::CreateMainWindow(const char* title,
                                                    int32_t width,
                                                    int32_t height,
                                                    bool fullscreen) {
  if (mWindow != 0) DestroyMainWindow();
  // Handles count up and are not reused, so a window made after a destroy gets 2 where the first
  // had 1.
  mWindow = mNextHandle++;
  mTitle = title ? title : "";
  ++mCreateCount;
  mFullscreen = fullscreen;
  mX = fullscreen ? 0 : 64;
  mY = fullscreen ? 0 : 64;
  // A windowed 640 by 480 gives {64, 64, 704, 544}.
  mClientRect = {mX, mY, mX + width, mY + height};
  return mWindow;
}

void ScriptedWindowSystem::DestroyMainWindow() {
  if (mWindow == 0) return;
  mWindow = 0;
  mCaptured = false;
  ++mDestroyCount;
}

void ScriptedWindowSystem::SetMainWindowMode(bool fullscreen, int32_t x,
                                             int32_t y, int32_t width,
                                             int32_t height) {
  mFullscreen = fullscreen;
  mX = x;
  mY = y;
  mClientRect = {x, y, x + width, y + height};
}

bool ScriptedWindowSystem::PeekMessage(Message& out) {
  if (mQueue.empty()) return false;
  const Timed& front = mQueue.front();
  // Only the front is checked, so a message due at 100 holds back everything posted behind it
  // while the clock reads 90, even untimed ones.
  if (front.timed && mClock != nullptr &&
      TickDiff(mClock->Ticks(), front.tick) < 0) {
    return false;
  }
  out = front.message;
  // Filled in at delivery, so a message posted before the window exists still gets its handle.
  if (out.window == 0) out.window = mWindow;
  mQueue.pop_front();
  return true;
}

void ScriptedWindowSystem::SetCapture(bool on) { mCaptured = on; }

void ScriptedWindowSystem::Post(const Message& message) {
  mQueue.push_back({0, false, message});
}

void ScriptedWindowSystem::PostAt(uint32_t tick, const Message& message) {
  mQueue.push_back({tick, true, message});
}

Message ScriptedWindowSystem::Key(MessageKind kind, int32_t code) {
  Message m;
  m.kind = kind;
  m.param = code;
  return m;
}

Message ScriptedWindowSystem::Mouse(MessageKind kind, int32_t x, int32_t y,
                                    int32_t button) {
  Message m;
  m.kind = kind;
  m.x = x;
  m.y = y;
  m.param = button;
  return m;
}

Message ScriptedWindowSystem::Wheel(int32_t delta) {
  Message m;
  m.kind = MessageKind::MouseWheel;
  m.param = delta;
  return m;
}

Message ScriptedWindowSystem::Activate(bool active) {
  Message m;
  m.kind = MessageKind::Activate;
  m.param = active ? 1 : 0;
  return m;
}

Message ScriptedWindowSystem::Close() {
  Message m;
  m.kind = MessageKind::Close;
  return m;
}

}  // namespace plat
