#include "tools/gen/WavWriter.h"

#include <cstring>

namespace gen {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffffu);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WriteWav(const std::vector<int16_t>& samples, int32_t channels,
                              int32_t rate, int32_t bitsPerSample) {
  const uint32_t bytesPerSample = bitsPerSample == 8 ? 1 : 2;
  const uint32_t blockAlign = static_cast<uint32_t>(channels) * bytesPerSample;
  const uint32_t dataSize = static_cast<uint32_t>(samples.size()) * bytesPerSample;
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  Put32(out, 36 + dataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint32_t>(channels));
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, bytesPerSample * 8);
  PutTag(out, "data");
  Put32(out, dataSize);
  for (int16_t s : samples) {
    if (bytesPerSample == 1) {
      out.push_back(static_cast<uint8_t>((s >> 8) + 128));
    } else {
      Put16(out, static_cast<uint16_t>(s));
    }
  }
  return out;
}

}  // namespace gen
