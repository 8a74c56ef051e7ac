#pragma once
// Platform-only access to the SDL side of the input layer, for the window's
// message pump. Never include this outside platform/.

#include <SDL2/SDL.h>

#include <cstdint>

namespace plat {

// Hands one SDL event to the input layer: key events set or clear their
// code in the key state, focus events gate the keyboard and the controllers,
// mouse motion gives the cursor position. Other events are ignored.
void InputFeedSdlEvent(const SDL_Event& event);

// The key code (set-1 scan code, extended keys + 0x80) of an SDL scan code;
// 0 for keys that have none.
int32_t KeyCodeFromScancode(SDL_Scancode scancode);

}  // namespace plat
