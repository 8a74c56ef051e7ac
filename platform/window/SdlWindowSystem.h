#pragma once
// The program's window seam over SDL2: one OpenGL-capable window, SDL events
// translated into the App's messages, system cursors and mouse capture.
// SDL's video subsystem is started by the first CreateMainWindow and stopped
// by DestroyMainWindow, so the object itself can be built before main.

#include "platform/window/WindowSystem.h"

namespace plat {

class SdlWindowSystem final : public WindowSystem {
 public:
  SdlWindowSystem();
  ~SdlWindowSystem() override;

  WindowHandle CreateMainWindow(const char* title, int32_t width,
                                int32_t height, bool fullscreen) override;
  void DestroyMainWindow() override;
  WindowHandle MainWindow() const override;
  void SetMainWindowMode(bool fullscreen, int32_t x, int32_t y, int32_t width,
                         int32_t height) override;
  ClientRect GetClientRect() const override;
  bool PeekMessage(Message& out) override;
  WindowHandle WindowUnderCursor() override;
  void SetCapture(bool on) override;
  void ShowCursor(CursorHandle cursor) override;

  // The one process-wide instance, which the App uses unless told otherwise.
  static SdlWindowSystem& Instance();

 private:
  struct State;
  State* mState;  // SDL objects; owned
};

}  // namespace plat
