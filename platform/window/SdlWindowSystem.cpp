#include "platform/window/SdlWindowSystem.h"

#include "platform/window/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace plat {

struct SdlWindowSystem::State {
  SDL_Window* window = nullptr;         // the main window; owned
  bool videoStarted = false;            // we started SDL's video subsystem
  SDL_Cursor* cursors[6] = {};          // by CursorKind; created on first use
  Message pending;                      // second message of a translated event
  bool hasPending = false;
};

namespace {

constexpr int32_t kFullscreenCreateX = 1;   // full screen: created here ...
constexpr int32_t kFullscreenCreateY = 1;
constexpr int32_t kWindowedCreateX = 63;    // windowed: created here ...
constexpr int32_t kWindowedCreateY = 63;
constexpr int32_t kWindowedX = 64;          // ... and then moved here
constexpr int32_t kWindowedY = 64;

SdlEventListener gEventListener = nullptr;  // hears every pumped event

SDL_Cursor* MakeCursor(CursorKind kind) {
  switch (kind) {
    case CursorKind::Arrow: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    case CursorKind::Wait: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    case CursorKind::Hand: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    case CursorKind::IBeam: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    case CursorKind::Blank: {
      // An 8 by 8 cursor whose mask is empty: fully transparent.
      static const Uint8 kBits[8] = {0, 0, 0, 0, 0, 0, 0, 0};
      return SDL_CreateCursor(kBits, kBits, 8, 8, 0, 0);
    }
    case CursorKind::None: break;
  }
  return nullptr;
}

}  // namespace

SdlWindowSystem::SdlWindowSystem() : mState(new State) {}

SdlWindowSystem::~SdlWindowSystem() {
  DestroyMainWindow();
  delete mState;
}

SdlWindowSystem& SdlWindowSystem::Instance() {
  static SdlWindowSystem instance;
  return instance;
}

WindowHandle SdlWindowSystem::CreateMainWindow(const char* title, int32_t width,
                                               int32_t height, bool fullscreen) {
  if (mState->window != nullptr) DestroyMainWindow();
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "window: SDL video start failed: %s\n", SDL_GetError());
      return 0;
    }
    mState->videoStarted = true;
  }
  // The GL device makes its context on this window; ask for the buffers it
  // needs before the window picks its visual.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  // A full-screen window is made hidden and shown once it covers the display.
  const Uint32 flags = SDL_WINDOW_OPENGL | (fullscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  const int x = fullscreen ? kFullscreenCreateX : kWindowedCreateX;
  const int y = fullscreen ? kFullscreenCreateY : kWindowedCreateY;
  const SDL_Rect covered = FullScreenBounds(0, width, height);
  SDL_Window* window = SDL_CreateWindow(title ? title : "", x, y, fullscreen ? covered.w : width,
                                        fullscreen ? covered.h : height, flags);
  if (window == nullptr) {
    std::fprintf(stderr, "window: could not create the window: %s\n", SDL_GetError());
    return 0;
  }
  mState->window = window;
  AttachSdlClientSize(window, width, height);
  if (fullscreen) {
    SDL_SetWindowPosition(window, 0, 0);
    SetSdlWindowMode(window, true, width, height);
    SDL_ShowWindow(window);
  } else {
    SDL_SetWindowPosition(window, kWindowedX, kWindowedY);
  }
  return SDL_GetWindowID(window);
}

void SdlWindowSystem::DestroyMainWindow() {
  for (SDL_Cursor*& cursor : mState->cursors) {
    if (cursor != nullptr) SDL_FreeCursor(cursor);
    cursor = nullptr;
  }
  if (mState->window != nullptr) {
    SDL_CaptureMouse(SDL_FALSE);
    DetachSdlClientSize(mState->window);
    SDL_DestroyWindow(mState->window);
    mState->window = nullptr;
  }
  mState->hasPending = false;
  if (mState->videoStarted) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    mState->videoStarted = false;
  }
}

WindowHandle SdlWindowSystem::MainWindow() const {
  return mState->window ? SDL_GetWindowID(mState->window) : 0;
}

void SdlWindowSystem::SetMainWindowMode(bool fullscreen, int32_t x, int32_t y,
                                        int32_t width, int32_t height) {
  SDL_Window* window = mState->window;
  if (window == nullptr) return;
  SetSdlWindowMode(window, fullscreen, width, height);
  // A full-screen window keeps its place over the display.
  if (!fullscreen) SDL_SetWindowPosition(window, x, y);
  SDL_ShowWindow(window);
}

ClientRect SdlWindowSystem::GetClientRect() const {
  ClientRect rect;
  if (mState->window == nullptr) return rect;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(mState->window, &x, &y);
  SDL_GetWindowSize(mState->window, &w, &h);
  // Mouse positions are given in the client size, which full screen may
  // scale into a larger window: the client area has that size.
  SdlClientSize(mState->window, w, h);
  rect.left = x;
  rect.top = y;
  rect.right = x + w;
  rect.bottom = y + h;
  return rect;
}

bool SdlWindowSystem::PeekMessage(Message& out) {
  if (mState->hasPending) {
    out = mState->pending;
    mState->hasPending = false;
    return true;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // Other stand-ins that read the same events (the input layer's key
    // state) are fed here, before the event becomes a window message.
    if (gEventListener != nullptr) gEventListener(event);
    Message messages[2];
    const int count = TranslateSdlEvent(event, messages);
    if (count == 0) continue;
    const MessageKind kind = messages[0].kind;
    if (kind == MessageKind::MouseMove || kind == MessageKind::ButtonDown ||
        kind == MessageKind::ButtonUp) {
      WindowToClient(SDL_GetWindowFromID(messages[0].window), messages[0].x, messages[0].y);
    }
    out = messages[0];
    if (count > 1) {
      mState->pending = messages[1];
      mState->hasPending = true;
    }
    return true;
  }
  return false;
}

WindowHandle SdlWindowSystem::WindowUnderCursor() {
  if (mState->window == nullptr) return 0;
  SDL_Window* focus = SDL_GetMouseFocus();
  return focus ? SDL_GetWindowID(focus) : 0;
}

void SdlWindowSystem::SetCapture(bool on) {
  if (mState->window == nullptr) return;
  // Capture is not supported by every video driver (offscreen has none);
  // without it the mouse simply stops at the window's edge.
  SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void SdlWindowSystem::ShowCursor(CursorHandle cursor) {
  if (mState->window == nullptr) return;
  const auto index = static_cast<uint32_t>(cursor);
  if (index == 0 || index >= 6) return;
  if (mState->cursors[index] == nullptr) mState->cursors[index] = MakeCursor(cursor);
  if (mState->cursors[index] != nullptr) SDL_SetCursor(mState->cursors[index]);
}

// ---------------------------------------------------------------------------

void SetSdlEventListener(SdlEventListener listener) { gEventListener = listener; }

SDL_Window* MainSdlWindow() {
  return SdlWindowSystem::Instance().MainWindow() != 0
             ? SDL_GetWindowFromID(SdlWindowSystem::Instance().MainWindow())
             : nullptr;
}

}  // namespace plat
