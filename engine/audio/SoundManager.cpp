/*
 * Owns the output device and the sounds played on it, and turns volumes into what the device
 * expects. Sounds reach back here for the device, the distance factor from VolumeAt and the master
 * volume, while voices use HundredthsDbOf for the final level. The master volume is read from the
 * settings at construction and written back at destruction.
 */
#include "engine/audio/SoundManager.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundVoice.h"
#include "engine/util/RegistrySettings.h"
#include "platform/sound/SoundDevice.h"

#include <cmath>

namespace {

constexpr const char* kVolumeValue = "Sound Volume";
constexpr float kNoListenerDistance = 1.0e9f;
constexpr int32_t kQuietestAudible = -2000;  // hundredths of a decibel

RegistrySettings* Registry(const AudioHost* host) { return host != nullptr ? host->SettingsStore() : nullptr; }

}  // namespace

// Without an owner there is no platform to open an output on.
SoundManager::SoundManager(AudioHost* host)
    : mHost(host),
      mDevice(plat::SoundDevice::Create(host != nullptr ? host->AudioMode()
                                                        : plat::AudioOutputMode::Unavailable)) {
  LoadVolume();
}

SoundManager::~SoundManager() {
  SaveVolume();
  // The sounds go before the device because their voices hold buffers that the device created.
  for (int i = 0; i < mSounds.Count(); ++i) delete static_cast<Sound*>(mSounds.At(i));
  mSounds.Clear();
  mDevice.reset();
}

Sound* SoundManager::CreateSound(const char* name, int32_t extraVoices) {
  auto* sound = new Sound(this);
  mSounds.Add(sound);
  sound->Load(name, extraVoices);
  return sound;
}

float SoundManager::VolumeAt(float x, float y, float z) const {
  float nearest = kNoListenerDistance;
  // The count is a public field, so it is capped here to keep the loop inside mListeners.
  const int32_t count = mListenerCount < kMaxListeners ? mListenerCount : kMaxListeners;
  for (int32_t i = 0; i < count; ++i) {
    const float dx = x - mListeners[i].x;
    const float dy = y - mListeners[i].y;
    const float dz = z - mListeners[i].z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d < nearest) nearest = d;
  }
  if (nearest < mNearDistance) return 1.0f;
  if (nearest > mFarDistance) return 0.0f;
  float span = mFarDistance - mNearDistance;
  // A span of 0 is reached only when the distance equals both limits; dividing by 1 then gives
  // full volume. Otherwise, with limits 1000 and 6000, a distance of 2000 gives 1 - 1000 / 5000 =
  // 0.8.
  if (span == 0.0f) span = 1.0f;
  return 1.0f - (nearest - mNearDistance) / span;
}

void SoundManager::StopAll() {
  for (int i = 0; i < mSounds.Count(); ++i) {
    auto* sound = static_cast<Sound*>(mSounds.At(i));
    for (int32_t v = 0; v < sound->VoiceCount(); ++v) sound->Voice(v)->Stop();
  }
}

void SoundManager::Update() {}

// ---------------------------------------------------------------------------

void SoundManager::LoadVolume() {
  RegistrySettings* registry = Registry(mHost);
  if (registry == nullptr) return;
  registry->Open();
  mMasterVolume = registry->GetFraction(kVolumeValue, 1.0f, 0.0f);
  registry->Close();
}

void SoundManager::SaveVolume() {
  RegistrySettings* registry = Registry(mHost);
  if (registry == nullptr) return;
  registry->Open();
  registry->WriteFraction(kVolumeValue, mMasterVolume);
  registry->Close();
}

int32_t SoundManager::HundredthsDbOf(float v) {
  if (!(v > 0.0f)) return kSilence;  // also catches NaN
  // Full volume gives log10(10) - 1 = 0, no attenuation; 0.5 gives -605, about 6 dB down. Below
  // roughly 0.043 the result passes the cutoff and becomes silence.
  const float db = (std::log10(v * 9.0f + 1.0f) - 1.0f) * 2333.0f;
  const int32_t value = static_cast<int32_t>(std::trunc(db));
  return value < kQuietestAudible ? kSilence : value;
}
