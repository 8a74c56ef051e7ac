#pragma once
// InputHost: what the input service and the player controllers read of the
// application that owns them (the App is the one), handed to InputManager at
// construction; the input library sits below the App.

#include <cstdint>

class RegistrySettings;

namespace plat {
class InputSystem;
}  // namespace plat

class InputHost {
 public:
  InputHost() = default;
  InputHost(const InputHost&) = delete;
  InputHost& operator=(const InputHost&) = delete;
  virtual ~InputHost() = default;

  // The input layer of the platform in use; null when there is none.
  virtual plat::InputSystem* InputBackend() const = 0;
  // The settings store of the key bindings; null when there is none.
  virtual RegistrySettings* SettingsStore() const = 0;
  // The real screen (the window's client area), pixels: the mouse
  // controller re-centres the pointer in it.
  virtual int32_t ScreenWidth() const = 0;
  virtual int32_t ScreenHeight() const = 0;
  // Whether mouse button 0, 1 or 2 is held; -1 asks for any of the three.
  virtual bool MouseButtonHeld(int32_t button) const = 0;
};
