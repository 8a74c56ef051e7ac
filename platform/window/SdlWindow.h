#pragma once
// Platform-only access to the SDL side of the window seam, for the other
// platform stand-ins (the GL device makes its context on the main window;
// the input layer reads the same events). Never include this outside
// platform/.

#include "platform/window/WindowSystem.h"

#include <SDL2/SDL.h>

namespace plat {

// The main window of SdlWindowSystem::Instance(), or null while none exists.
SDL_Window* MainSdlWindow();

// The Windows virtual-key code of an SDL key, 0 for keys that have none.
int32_t VirtualKeyFromSdl(SDL_Keycode key);

// Translates one SDL event into at most two messages (a key press of Enter,
// Backspace, Esc or Tab also produces its character, as on Windows). Returns
// the number of messages written to out[0..1].
int TranslateSdlEvent(const SDL_Event& event, Message out[2]);

}  // namespace plat
