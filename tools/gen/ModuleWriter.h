#pragma once
// Extended Module (XM) files written from a description: the music of the
// sample-data tree and the module fixtures of the tests. Each instrument has
// one sample; a sample can be stored as 16-bit PCM or, for the tests of a
// module with compressed samples, as an Ogg Vorbis stream (the OggMod form
// of XM, which the music library decodes itself).

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct ModuleSample {
  std::string name;             // up to 22 characters kept
  std::vector<int16_t> pcm;     // mono frames
  int32_t loopStart = 0;        // frames
  int32_t loopLength = 0;       // frames; 0 = no loop
  uint8_t volume = 64;          // 0..64
  int8_t relativeNote = 0;      // semitones added to every note
  int8_t finetune = 0;          // -128..127, 1/128 semitone
  bool vorbis = false;          // stored Ogg Vorbis-compressed
};

// One cell of a pattern; 0 in a field means "nothing there".
struct ModuleCell {
  uint8_t note = 0;        // 1..96 (49 = C-4), 97 = note off
  uint8_t instrument = 0;  // 1-based
  uint8_t volume = 0;      // volume column (0x10..0x50 = volume 0..64)
  uint8_t effect = 0;      // effect letter as a number (0x0B = position jump, 0x0F = speed)
  uint8_t param = 0;
};

struct ModulePattern {
  int32_t rows = 64;
  std::vector<ModuleCell> cells;  // rows x channels, row-major; missing cells are empty
  ModuleCell& At(int32_t row, int32_t channel, int32_t channels) {
    if (cells.size() < static_cast<size_t>(rows * channels)) cells.resize(rows * channels);
    return cells[static_cast<size_t>(row * channels + channel)];
  }
};

struct ModuleSpec {
  std::string name;                    // up to 20 characters kept
  int32_t channels = 4;                // even, 2..32
  int32_t speed = 6;                   // ticks per row
  int32_t tempo = 125;                 // beats per minute
  int32_t restart = 0;                 // order the module restarts at
  std::vector<uint8_t> orders;         // pattern numbers, at most 256
  std::vector<ModulePattern> patterns;
  std::vector<ModuleSample> samples;   // instrument i + 1 plays samples[i]
};

// The whole file. Empty when the description does not fit the format.
std::vector<uint8_t> WriteXm(const ModuleSpec& spec);

}  // namespace gen
