#pragma once
// Sound: one sound effect loaded whole from "<name>.ogg" or "<name>.wav",
// with as many extra voices as asked for, so that the effect can sound
// several times at once; plays go to the voices in turn. Created and owned
// by the SoundManager (SoundManager::CreateSound). A sound that could not be
// loaded has no voices and stays silent.

#include "engine/util/PointerList.h"

#include <cstdint>
#include <memory>

namespace plat {
class SoundBuffer;
}  // namespace plat

class SoundManager;
class SoundVoice;

class Sound {
 public:
  explicit Sound(SoundManager* manager);
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  virtual ~Sound();

  // "<name>.ogg" when that file exists, else "<name>.wav" when that exists,
  // else nothing (silent, no message).
  void Load(const char* name, int32_t extraVoices);
  // The two loaders; each leaves the sound without voices on failure.
  void LoadOgg(const char* path, int32_t extraVoices);
  void LoadWav(const char* path, int32_t extraVoices);

  // Plays the next voice once at `volume` (0..1). Nothing without a device
  // or with the master volume at 0.
  void Play(float volume);
  // The voice the next Play would take, advancing the turn; none without a
  // device or voices.
  SoundVoice* NextVoice();
  // Play scaled by the distance to the nearest listener.
  void PlayAt(float x, float y, float z, float volume);

  int32_t VoiceCount() const { return mVoices.Count(); }
  SoundVoice* Voice(int32_t index) const;

 private:
  // The turn: the voice at mNextVoice, wrapping to the first past the end.
  SoundVoice* TakeVoice();
  // The loaded buffer becomes the first voice, its duplicates the others.
  void AddVoices(std::unique_ptr<plat::SoundBuffer> buffer, int32_t extraVoices);

 public:
  SoundManager* mManager;  // not owned
  PointerList mVoices;     // SoundVoice, owned, loaded buffer first
  int32_t mNextVoice = 0;  // index of the voice the next play takes
};
