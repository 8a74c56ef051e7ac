#include "tools/gen/ModuleWriter.h"

#include "platform/base/LittleEndian.h"
#include "tools/gen/OggWriter.h"

#include <algorithm>
#include <cstring>

namespace gen {
namespace {

constexpr int32_t kSampleRateC4 = 8363;      // frames per second a sample plays at on C-4
constexpr uint32_t kInstrumentHeaderSize = 263;
constexpr uint32_t kSampleHeaderSize = 40;

void Put8(std::vector<uint8_t>& out, uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
void PutText(std::vector<uint8_t>& out, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

// Packed pattern data: a flag byte (0x80 | which fields follow) per cell,
// then the present fields; an empty cell is the single byte 0x80.
std::vector<uint8_t> PackPattern(const ModulePattern& pattern, int32_t channels) {
  std::vector<uint8_t> out;
  for (int32_t r = 0; r < pattern.rows; ++r) {
    for (int32_t c = 0; c < channels; ++c) {
      const size_t index = static_cast<size_t>(r * channels + c);
      ModuleCell cell;
      if (index < pattern.cells.size()) cell = pattern.cells[index];
      uint8_t flags = 0x80;
      if (cell.note != 0) flags |= 0x01;
      if (cell.instrument != 0) flags |= 0x02;
      if (cell.volume != 0) flags |= 0x04;
      if (cell.effect != 0) flags |= 0x08;
      if (cell.param != 0) flags |= 0x10;
      out.push_back(flags);
      if (cell.note != 0) out.push_back(cell.note);
      if (cell.instrument != 0) out.push_back(cell.instrument);
      if (cell.volume != 0) out.push_back(cell.volume);
      if (cell.effect != 0) out.push_back(cell.effect);
      if (cell.param != 0) out.push_back(cell.param);
    }
  }
  return out;
}

// Sample data as XM stores it: 16-bit deltas, or an Ogg Vorbis stream.
std::vector<uint8_t> SampleBytes(const ModuleSample& sample) {
  std::vector<uint8_t> out;
  if (sample.vorbis) {
    // OggMod form: the size the PCM would take, then the Ogg stream.
    le::Writer(out).U32(static_cast<uint32_t>(sample.pcm.size() * 2));
    const std::vector<uint8_t> ogg = EncodeOggVorbis(sample.pcm, 1, 22050, 0.4f);
    if (ogg.empty()) return {};
    out.insert(out.end(), ogg.begin(), ogg.end());
    return out;
  }
  int16_t previous = 0;
  for (int16_t s : sample.pcm) {
    le::Writer(out).U16(static_cast<uint16_t>(static_cast<int16_t>(s - previous)));
    previous = s;
  }
  return out;
}

}  // namespace

std::vector<uint8_t> WriteXm(const ModuleSpec& spec) {
  std::vector<uint8_t> out;
  if (spec.orders.empty() || spec.orders.size() > 256 || spec.patterns.size() > 256 ||
      spec.samples.size() > 128 || spec.channels < 2 || spec.channels > 32) {
    return out;
  }
  PutText(out, "Extended Module: ", 17);
  PutText(out, spec.name, 20);
  Put8(out, 0x1A);
  PutText(out, "Tumblewisp datagen", 20);
  le::Writer(out).U16(0x0104);
  le::Writer(out).U32(276);  // header size from this field on
  le::Writer(out).U16(static_cast<uint32_t>(spec.orders.size()));
  le::Writer(out).U16(static_cast<uint32_t>(spec.restart));
  le::Writer(out).U16(static_cast<uint32_t>(spec.channels));
  le::Writer(out).U16(static_cast<uint32_t>(spec.patterns.size()));
  le::Writer(out).U16(static_cast<uint32_t>(spec.samples.size()));
  le::Writer(out).U16(1);  // linear frequency table
  le::Writer(out).U16(static_cast<uint32_t>(spec.speed));
  le::Writer(out).U16(static_cast<uint32_t>(spec.tempo));
  for (size_t i = 0; i < 256; ++i) Put8(out, i < spec.orders.size() ? spec.orders[i] : 0);

  for (const ModulePattern& pattern : spec.patterns) {
    const std::vector<uint8_t> packed = PackPattern(pattern, spec.channels);
    le::Writer(out).U32(9);
    Put8(out, 0);
    le::Writer(out).U16(static_cast<uint32_t>(pattern.rows));
    le::Writer(out).U16(static_cast<uint32_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
  }

  for (const ModuleSample& sample : spec.samples) {
    const std::vector<uint8_t> data = SampleBytes(sample);
    const size_t start = out.size();
    le::Writer(out).U32(kInstrumentHeaderSize);
    PutText(out, sample.name, 22);
    Put8(out, 0);   // type
    le::Writer(out).U16(1);  // one sample
    le::Writer(out).U32(kSampleHeaderSize);
    for (int i = 0; i < 96; ++i) Put8(out, 0);  // every note plays sample 0
    for (int i = 0; i < 48 + 48; ++i) Put8(out, 0);  // envelopes unused
    out.resize(start + kInstrumentHeaderSize, 0);  // envelope counts, vibrato, fade-out: 0
    // Sample header: lengths in bytes.
    const bool looped = sample.loopLength > 0 && !sample.vorbis;
    le::Writer(out).U32(static_cast<uint32_t>(data.size()));
    le::Writer(out).U32(looped ? static_cast<uint32_t>(sample.loopStart * 2) : 0);
    le::Writer(out).U32(looped ? static_cast<uint32_t>(sample.loopLength * 2) : 0);
    Put8(out, sample.volume);
    Put8(out, static_cast<uint8_t>(sample.finetune));
    Put8(out, (looped ? 0x01 : 0x00) | 0x10);  // forward loop, 16-bit
    Put8(out, 128);                            // centre panning
    Put8(out, static_cast<uint8_t>(sample.relativeNote));
    Put8(out, 0);
    PutText(out, sample.name, 22);
    out.insert(out.end(), data.begin(), data.end());
  }
  return out;
}

}  // namespace gen
