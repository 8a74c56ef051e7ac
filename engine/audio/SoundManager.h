#pragma once
// SoundManager: the sound-effects service. It owns the sound device and
// every Sound it created, applies the master volume ("Sound Volume") through
// a logarithmic curve, and scales positional sounds by their distance to the
// nearest listener point (the boards set the points to the players' balls
// and the near and far distances when a level starts). The App creates it
// (App::CreateSound), updates it every update and deletes it at exit.
//
// Without an audio device the manager has no device: sounds then load no
// voices and every play is silent; nothing is reported.

#include "engine/audio/AudioHost.h"
#include "engine/util/PointerList.h"
#include "engine/util/Vec3.h"

#include <cstdint>
#include <memory>

namespace plat {
class SoundDevice;
}  // namespace plat

class Sound;

class SoundManager {
 public:
  static constexpr int32_t kMaxListeners = 16;
  static constexpr int32_t kSilence = -10000;  // hundredths of a decibel

  // Opens the sound device and reads "Sound Volume". `app` may be null (no
  // settings then); it is not owned.
  explicit SoundManager(AudioHost* host);
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;
  // Writes "Sound Volume", deletes every Sound, closes the device.
  virtual ~SoundManager();

  // A new Sound loaded from `name` (without extension), kept in mSounds and
  // returned even when nothing could be loaded.
  Sound* CreateSound(const char* name, int32_t extraVoices);
  // Factor 0..1 for a sound at a point: 1 nearer than the near distance, 0
  // beyond the far one, linear between; 0 without listener points.
  float VolumeAt(float x, float y, float z) const;
  void StopAll();
  // Once per update; the effects need no per-update work.
  void Update();

  void LoadVolume();
  void SaveVolume();

  // The volume curve: hundredths of a decibel for a linear volume `v`
  // (already scaled by the master volume): trunc((log10(v x 9 + 1) - 1) x
  // 2333), where anything below -2000 is silence (-10000).
  static int32_t HundredthsDbOf(float v);

  plat::SoundDevice* Device() const { return mDevice.get(); }

  // --- fields; the boards and the options menu set them directly ---
  PointerList mSounds;                     // Sound, owned, in creation order
  AudioHost* mHost;                             // not owned; may be null
  float mMasterVolume = 1.0f;              // 0..1, "Sound Volume"
  bool mEnabled = true;                    // false: voices neither play nor take volume
  std::unique_ptr<plat::SoundDevice> mDevice;  // null when no device could be opened
  int32_t mListenerCount = 0;              // used entries of mListeners, 0..16
  Vec3 mListeners[kMaxListeners];          // listener points, world units
  float mNearDistance = 0.0f;              // full volume inside this distance
  float mFarDistance = 6000.0f;            // silent beyond this distance
};
