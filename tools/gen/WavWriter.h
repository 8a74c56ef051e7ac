#pragma once
// RIFF/WAVE files of PCM samples, for the sample-data sounds and the tests.

#include <cstdint>
#include <vector>

namespace gen {

// A canonical 44-byte-header WAVE file: "fmt " chunk of 16 bytes at offset
// 12, then the "data" chunk. `bitsPerSample` is 8 or 16; 16-bit samples are
// written as given, 8-bit ones from their high byte.
std::vector<uint8_t> WriteWav(const std::vector<int16_t>& samples, int32_t channels,
                              int32_t rate, int32_t bitsPerSample = 16);

}  // namespace gen
