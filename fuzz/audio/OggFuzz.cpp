// Feeds arbitrary bytes to the ".ogg" loader (the integer Vorbis decoder and
// the whole-sound buffer it fills) with one extra voice; a sound it accepts
// is played and mixed.
#include "fuzz/audio/SoundFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LoadAndMix(data, size, "fuzz.ogg",
                   [](Sound& sound, const char* path) { sound.LoadOgg(path, 1); });
  return 0;
}
