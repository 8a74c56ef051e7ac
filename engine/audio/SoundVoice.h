#pragma once
// SoundVoice: one playing buffer of a Sound (the loaded buffer or one of its
// duplicates). Sound::Play hands plays to its voices in turn; callers that
// control a sound themselves (the balls' looping rolling sounds, whose volume
// follows the speed) take one with Sound::NextVoice and drive it directly.
// Owned by its Sound.

#include <memory>

namespace plat {
class SoundBuffer;
}  // namespace plat

class SoundManager;

class SoundVoice {
 public:
  SoundVoice(SoundManager* manager, std::unique_ptr<plat::SoundBuffer> buffer);
  SoundVoice(const SoundVoice&) = delete;
  SoundVoice& operator=(const SoundVoice&) = delete;
  virtual ~SoundVoice();

  // Plays the sound once from its start at `volume` (0..1), cutting off what
  // this voice was playing. Nothing while the manager is disabled.
  void Play(float volume);
  // Sets the volume and plays looping (a looping voice goes on where it is).
  // Nothing while the manager is disabled.
  void PlayLooped(float volume);
  // Volume 0..1, scaled by the master volume and mapped through the
  // manager's curve to hundredths of a decibel. Nothing while the manager
  // is disabled.
  void SetVolume(float volume);
  void Stop();

  plat::SoundBuffer* Buffer() const { return mBuffer.get(); }

  std::unique_ptr<plat::SoundBuffer> mBuffer;  // the platform buffer; owned, never null
  SoundManager* mManager;                      // not owned
};
