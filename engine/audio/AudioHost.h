#pragma once
// AudioHost: what the sound and music services read of the application that
// owns them (the App is the one), handed to them at construction; the audio
// library sits below the App.

#include "platform/sound/AudioOutput.h"

#include <cstdint>

class RegistrySettings;

class AudioHost {
 public:
  AudioHost() = default;
  AudioHost(const AudioHost&) = delete;
  AudioHost& operator=(const AudioHost&) = delete;
  virtual ~AudioHost() = default;

  // The settings store of the volumes; null when there is none.
  virtual RegistrySettings* SettingsStore() const = 0;
  // Updates a second (fades and song steps count in updates).
  virtual int32_t UpdateRate() const = 0;
  // How the audio output opens (the platform's choice).
  virtual plat::AudioOutputMode AudioMode() const = 0;
};
