#pragma once
// MusicManager: the music service. It starts the music library on the
// default output (or, without one, on the silent "no output" device), owns
// the loaded MusicModules and runs their fades once per update, and keeps
// the music volume ("Music Volume", 0..1), which becomes the library's
// global music volume 0..100. The App creates it (App::CreateMusic), turns
// the global volume down to 0 while the window is inactive, and deletes it
// at exit.

#include "engine/audio/AudioHost.h"
#include "engine/util/PointerList.h"

#include <cstdint>

class MusicModule;

class MusicManager {
 public:
  // Starts the library and reads "Music Volume". `app` may be null (no
  // settings, 100 updates a second); it is not owned.
  explicit MusicManager(AudioHost* host);
  MusicManager(const MusicManager&) = delete;
  MusicManager& operator=(const MusicManager&) = delete;
  // Writes "Music Volume", deletes the modules and shuts the library down.
  virtual ~MusicManager();

  // A module loaded from the file, kept in mModules; none when it fails.
  MusicModule* LoadModule(const char* path);
  // The modules' fades, once per update.
  void Update();

  void LoadVolume();
  void SaveVolume();

  // Sets the library's global music volume: trunc(mVolume x 100) while
  // `audible`, else 0 (the App's inactive window).
  void ApplyGlobalVolume(bool audible);
  // The App's updates per second (100 without an App).
  int32_t UpdateRate() const;

  // The text of a start-up error code and of a module load error code.
  static const char* InitErrorText(int32_t code);
  static const char* LoadErrorText(int32_t code);

  AudioHost* mHost;                // not owned; may be null
  float mVolume = 0.8f;       // 0..1, "Music Volume"
  PointerList mModules;       // MusicModule, owned
  bool mStarted = false;      // the library started on a device
};
