#pragma once
// Ogg Vorbis encoding of 16-bit PCM into memory, for the sample-data sounds
// and for test fixtures (sound files, modules with compressed samples).

#include <cstdint>
#include <vector>

namespace gen {

// Encodes interleaved 16-bit frames (`channels` 1 or 2) at `rate` with the
// encoder's variable bit rate at `quality` (-0.1 .. 1.0). Empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int32_t channels,
                                     int32_t rate, float quality = 0.3f);

}  // namespace gen
