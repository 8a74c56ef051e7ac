/*
 * Builds a whole WAVE file in memory in one forward pass, so both size fields are worked out from
 * the sample count before the first byte is written.
 */
#include "tools/gen/WavWriter.h"

#include "platform/base/LittleEndian.h"

#include <cstring>

namespace gen {
namespace {

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WriteWav(const std::vector<int16_t>& samples, int32_t channels,
                              int32_t rate, int32_t bitsPerSample) {
  // Any depth other than 8 is written as 16 bits, and the header's depth field is derived from
  // this value too.
  const uint32_t bytesPerSample = bitsPerSample == 8 ? 1 : 2;
  const uint32_t blockAlign = static_cast<uint32_t>(channels) * bytesPerSample;
  const uint32_t dataSize = static_cast<uint32_t>(samples.size()) * bytesPerSample;
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 + dataSize - 8.
  le::Writer(out).U32(36 + dataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  le::Writer(out).U32(16);
  le::Writer(out).U16(1);  // PCM
  le::Writer(out).U16(static_cast<uint32_t>(channels));
  le::Writer(out).U32(static_cast<uint32_t>(rate));
  le::Writer(out).U32(static_cast<uint32_t>(rate) * blockAlign);
  le::Writer(out).U16(blockAlign);
  le::Writer(out).U16(bytesPerSample * 8);
  PutTag(out, "data");
  le::Writer(out).U32(dataSize);
  for (int16_t s : samples) {
    if (bytesPerSample == 1) {
      // Eight-bit WAVE samples are unsigned around 128: -32768 becomes 0, 0 becomes 128, 32767
      // becomes 255.
      out.push_back(static_cast<uint8_t>((s >> 8) + 128));
    } else {
      le::Writer(out).U16(static_cast<uint16_t>(s));
    }
  }
  return out;
}

}  // namespace gen
