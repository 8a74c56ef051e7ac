#pragma once
// Platform-only access to the SDL side of the window seam, for the other
// platform stand-ins (the GL device makes its context on the main window;
// the input layer reads the same events). Never include this outside
// platform/.

#include "platform/window/WindowSystem.h"

#include <SDL2/SDL.h>

#include <cstdint>

namespace plat {

// The main window of SdlWindowSystem::Instance(), or null while none exists.
SDL_Window* MainSdlWindow();

// Receives every SDL event the window system's pump takes, before it becomes
// a window message. The input layer, which sits above the window, hands its
// key-state feed here when it is built; null (the default) hears nothing.
using SdlEventListener = void (*)(const SDL_Event& event);
void SetSdlEventListener(SdlEventListener listener);

// A rectangle in a window's or a drawable's pixels.
struct FitRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The largest rectangle of the inner size's shape, centred in the outer
// size: where the picture goes when it is scaled into a window of another
// shape (black bars on the two other sides).
FitRect FitInside(int32_t outerWidth, int32_t outerHeight, int32_t innerWidth,
                  int32_t innerHeight);

// Shows `window` full screen or in a framed window, with a picture of width
// by height. Full screen switches the display to that size where the display
// lists it; elsewhere the window covers the desktop and the picture is
// scaled into it. The window is also placed over the display by hand, so
// that it covers it where no window manager acts on the full-screen request.
// A windowed window gets exactly that size (its position is the caller's).
// The size becomes the window's client size where it has one.
void SetSdlWindowMode(SDL_Window* window, bool fullscreen, int32_t width, int32_t height);

// What a full-screen window with a picture of width by height covers on
// `display` (see SetSdlWindowMode): a window about to go full screen is
// made at this size, since not every video driver resizes a window's GL
// surface later.
SDL_Rect FullScreenBounds(int display, int32_t width, int32_t height);

// Gives `window` a client size of width by height, which SetSdlWindowMode
// keeps up to date and the position mapping below uses; the detach comes
// before the window is destroyed.
void AttachSdlClientSize(SDL_Window* window, int32_t width, int32_t height);
void DetachSdlClientSize(SDL_Window* window);
// The client size of `window` into width and height; left alone when it has
// none.
void SdlClientSize(SDL_Window* window, int& width, int& height);

// Window positions of `window` to positions in its client size and back,
// through the same scaling as the picture (no change where window and
// client size are the same, or for a window without a client size).
void WindowToClient(SDL_Window* window, int32_t& x, int32_t& y);
void ClientToWindow(SDL_Window* window, int32_t& x, int32_t& y);

// The Windows virtual-key code of an SDL key, 0 for keys that have none.
int32_t VirtualKeyFromSdl(SDL_Keycode key);

// Translates one SDL event into at most two messages (a key press of Enter,
// Backspace, Esc or Tab also produces its character, as on Windows). Returns
// the number of messages written to out[0..1].
int TranslateSdlEvent(const SDL_Event& event, Message out[2]);

}  // namespace plat
