// Feeds arbitrary bytes to the ".wav" loader with two extra voices; a sound
// it accepts is played and mixed.
#include "fuzz/audio/SoundFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LoadAndMix(data, size, "fuzz.wav",
                   [](Sound& sound, const char* path) { sound.LoadWav(path, 2); });
  return 0;
}
