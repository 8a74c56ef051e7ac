#pragma once
// Shared by the ".wav" and ".ogg" targets: a sound manager on the output in
// manual mode, made once for the run, and a load of one input through the
// sound loader. A sound the loader accepts is played on all its voices and
// mixed, so the mixer meets whatever format and length the loader let in.

#include "platform/backend/Platform.h"
#include "engine/app/App.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundVoice.h"
#include "fuzz/util/ScratchFile.h"
#include "platform/sound/AudioOutput.h"
#include "platform/window/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

inline SoundManager& FuzzSoundManager() {
  static SoundManager* manager = [] {
    // Both live for the run: boxes recorded, the mix read from memory.
    auto* platform = new plat::Platform(plat::PlatformKind::Recording);
    platform->SetAudioMode(plat::AudioOutputMode::Manual);
    auto* app = new App();
    app->UsePlatform(*platform);
    auto* made = new SoundManager(app);  // lives for the run
    if (made->Device() == nullptr) std::abort();
    return made;
  }();
  return *manager;
}

// Loads the bytes as `fileName` through `load`, then plays and mixes them.
template <typename LoadFn>
void LoadAndMix(const uint8_t* data, size_t size, const char* fileName, LoadFn load) {
  SoundManager& manager = FuzzSoundManager();
  plat::ClearRecordedMessageBoxes();
  const std::string path = WriteScratchFile(fileName, data, size);
  Sound sound(&manager);
  load(sound, path.c_str());
  if (sound.VoiceCount() == 0) return;
  sound.Play(1.0f);
  if (SoundVoice* looped = sound.NextVoice()) looped->PlayLooped(0.5f);
  std::vector<int16_t> out(2 * 3000);
  plat::OutputMixer().Fill(out.data(), 3000);
  manager.StopAll();
}

}  // namespace fuzz
