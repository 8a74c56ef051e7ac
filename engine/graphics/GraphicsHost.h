#pragma once
// GraphicsHost: what Graphics and the drawing code read of the application
// that owns them (the App is the one). Graphics sits below the App, so it
// reaches its owner only through this small interface, handed to it at
// construction.

#include <cstdint>

class RegistrySettings;

class GraphicsHost {
 public:
  GraphicsHost() = default;
  GraphicsHost(const GraphicsHost&) = delete;
  GraphicsHost& operator=(const GraphicsHost&) = delete;
  virtual ~GraphicsHost() = default;

  // The real back-buffer size, pixels.
  virtual int32_t ScreenWidth() const = 0;
  virtual int32_t ScreenHeight() const = 0;
  // Real size / logical size per axis: 2D drawing takes logical positions.
  virtual float ScreenScaleX() const = 0;
  virtual float ScreenScaleY() const = 0;
  // The settings store of the device's values; null when there is none.
  virtual RegistrySettings* SettingsStore() const = 0;
  // The version vertex-cache files are written with and must match.
  virtual float CacheVersion() const = 0;
  // After a lost device was reset and its states restored: the owner
  // reapplies its logical screen and restores what it draws with.
  virtual void GraphicsRestored() = 0;
};
