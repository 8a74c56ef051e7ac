/*
 * Composes each tune from a table row and a seeded random sequence, then writes one module and the
 * song list that points into it. BuildGameMusic walks kTunes; for each row MakePattern fills three
 * patterns, drawing the melody from one Lcg passed through all three, and the order where the tune
 * begins becomes its song position. GenerateMusic hands that single result to both WriteXm and
 * JukeboxText, so positions and orders agree. Adding or moving a random draw changes the rest of
 * that tune's melody.
 */
#include "tools/gen/MusicGen.h"

#include <cmath>
#include <cstdio>

namespace gen {
namespace {

constexpr int32_t kChannels = 4;       // lead, bass, drums, arpeggio
constexpr int32_t kRows = 32;          // rows per pattern
constexpr int32_t kCycleFrames = 32;   // single-cycle wave length: C-4 plays ~261 Hz
constexpr float kPi = 3.14159265f;

// The values are 1-based places in the result of BasicInstruments, which must append its samples
// in this order.
enum Instrument : uint8_t { kSquare = 1, kTriangle = 2, kSaw = 3, kSine = 4, kDrum = 5 };

struct Tune {
  const char* name;
  bool noIntroVariant;  // also listed as "<name> - No Intro"
  uint8_t root;         // note number of the key (49 = C-4)
  bool minor;
  uint8_t speed;        // ticks per row
  uint8_t lead;         // lead instrument
  uint32_t seed;        // melody seed
};

// Every song the game plays by name.
const Tune kTunes[] = {
    {"Main Theme", true, 49, false, 5, kSquare, 11},
    {"Rodent Nation", true, 51, false, 4, kSquare, 23},
    {"Cascade Race", true, 46, false, 5, kSaw, 37},
    {"Gerbil Groove", true, 53, true, 4, kTriangle, 41},
    {"Dizzy!", true, 48, true, 3, kSaw, 59},
    {"Happy Rush", true, 56, false, 3, kSquare, 67},
    {"Up Race", true, 44, false, 4, kSine, 71},
    {"Fight!", true, 50, true, 3, kSaw, 83},
    {"Ninja Rodent", true, 47, true, 4, kSquare, 97},
    {"Rodenthood", true, 54, false, 5, kTriangle, 101},
    {"Rodent Chase", true, 45, true, 3, kSquare, 113},
    {"Bucky Break", true, 52, false, 4, kSine, 127},
    {"Master Theme", true, 43, true, 5, kSaw, 131},
    {"Game Over", false, 41, true, 8, kTriangle, 139},
    {"Goal!", false, 55, false, 3, kSquare, 149},
    {"HIGH SCORES", false, 50, false, 5, kSine, 151},
    {"TOURNAMENT", false, 48, false, 5, kSquare, 163},
    {"Loading", false, 46, true, 6, kTriangle, 173},
};

// Semitones above the root for the seven degrees of each scale.
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

struct Lcg {
  uint32_t state;
  uint32_t Next(uint32_t n) {
    state = state * 1103515245u + 12345u;
    // Uses the upper half because the low bits of such a generator repeat after short periods. n
    // must not be 0; the result is 0..n - 1.
    return (state >> 16) % n;
  }
};

uint8_t ScaleNote(const Tune& tune, int degree) {
  const int* scale = tune.minor ? kMinor : kMajor;
  // Rounds down, where plain division would round toward zero and leave a negative index for
  // scale. Degree -1 gives octave -1 and step 6, so root 49 in major yields 49 - 12 + 11 = 48.
  int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  int step = degree - octave * 7;
  int note = tune.root + octave * 12 + scale[step];
  // Outside 1..96 a value would stop being a pitch: 0 is an empty field and 97 is note off.
  if (note < 1) note = 1;
  if (note > 96) note = 96;
  return static_cast<uint8_t>(note);
}

// One pattern of a tune. `part` 0 is the intro (lead alone over a drone),
// 1 and 2 the body with bass, drums and arpeggio.
ModulePattern MakePattern(const Tune& tune, int part, Lcg& rng) {
  ModulePattern p;
  p.rows = kRows;
  p.cells.resize(static_cast<size_t>(kRows * kChannels));
  // Scale degrees of the chords, eight rows each. Part 2 ends on degree 0, back on the key before
  // the body repeats.
  const int progression[4] = {0, tune.minor ? 5 : 3, 4, part == 2 ? 0 : 4};
  for (int row = 0; row < kRows; ++row) {
    const int chord = progression[row / 8];
    // Even rows get a note about three times in four, at degree chord + 5 to chord + 11. Odd rows
    // stop at the first test and draw nothing.
    if (row % 2 == 0 && rng.Next(4) != 0) {
      ModuleCell& lead = p.At(row, 0, kChannels);
      lead.note = ScaleNote(tune, 7 + chord + static_cast<int>(rng.Next(7)) - 2);
      lead.instrument = tune.lead;
      lead.volume = static_cast<uint8_t>(0x10 + 40);
    }
    if (part == 0) {
      if (row == 0) {
        ModuleCell& drone = p.At(row, 1, kChannels);
        // Degree -7 is the root an octave down. The sine sample loops, so one note sounds through
        // the pattern.
        drone.note = ScaleNote(tune, -7);
        drone.instrument = kSine;
        drone.volume = 0x10 + 36;
      }
      continue;
    }
    if (row % 4 == 0) {
      ModuleCell& bass = p.At(row, 1, kChannels);
      // Two octaves below the chord, alternating with four degrees higher: root 49 in major plays
      // 25 on row 0 and 32 on row 4.
      bass.note = ScaleNote(tune, chord - 14 + (row % 8 == 4 ? 4 : 0));
      bass.instrument = kTriangle;
      bass.volume = 0x10 + 56;
    }
    if (row % 4 == 0 || (tune.speed <= 3 && row % 2 == 0)) {
      ModuleCell& drum = p.At(row, 2, kChannels);
      drum.note = row % 8 == 4 ? 61 : 37;  // snare higher than kick
      drum.instrument = kDrum;
      drum.volume = 0x10 + 48;
    }
    if (row % 2 == 1) {
      ModuleCell& arp = p.At(row, 3, kChannels);
      // Rows 1, 3 and 5 play degrees 0, 2 and 4 above the chord, then the cycle repeats. It does
      // not restart with the chord: row 9, the first under the second chord, adds 2.
      arp.note = ScaleNote(tune, chord + 2 * ((row / 2) % 3));
      arp.instrument = kSaw;
      arp.volume = 0x10 + 20;
    }
  }
  return p;
}

}  // namespace

std::vector<ModuleSample> BasicInstruments() {
  std::vector<ModuleSample> samples;
  const char* names[4] = {"square", "triangle", "saw", "sine"};
  for (int w = 0; w < 4; ++w) {
    ModuleSample s;
    s.name = names[w];
    for (int i = 0; i < kCycleFrames; ++i) {
      // The 32 frames span exactly one cycle, so the loop joins without a gap. The square peaks at
      // 10000, the other waves at about 20000.
      const float phase = static_cast<float>(i) / kCycleFrames;
      float v = 0.0f;
      switch (w) {
        case 0: v = phase < 0.5f ? 0.5f : -0.5f; break;
        case 1: v = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase; break;
        case 2: v = 2.0f * phase - 1.0f; break;
        default: v = std::sin(2.0f * kPi * phase); break;
      }
      s.pcm.push_back(static_cast<int16_t>(v * 20000.0f));
    }
    s.loopStart = 0;
    s.loopLength = kCycleFrames;
    s.relativeNote = 0;
    samples.push_back(s);
  }
  ModuleSample drum;
  drum.name = "drum";
  uint32_t noise = 0xBEEF;
  for (int i = 0; i < 3000; ++i) {
    noise = noise * 1664525u + 1013904223u;
    // Cubing makes the decay steep: halfway through, the level is down to 0.125.
    const float env = std::pow(1.0f - static_cast<float>(i) / 3000.0f, 3.0f);
    const float tone = std::sin(static_cast<float>(i) * 0.08f * (1.0f - i / 4000.0f));
    // Maps the top 24 bits to -1..1. As the weights 0.6 and 0.4 add up to 1, the sample stays
    // within 24000 and fits int16_t.
    const float n = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    drum.pcm.push_back(static_cast<int16_t>((tone * 0.6f + n * 0.4f) * env * 24000.0f));
  }
  samples.push_back(drum);
  return samples;
}

GameMusic BuildGameMusic() {
  GameMusic music;
  ModuleSpec& m = music.module;
  m.name = "Tumblewisp music";
  m.channels = kChannels;
  m.speed = 5;
  m.tempo = 125;
  m.samples = BasicInstruments();
  for (const Tune& tune : kTunes) {
    // A fresh generator per tune keeps its melody independent of the other rows in the table.
    Lcg rng{tune.seed};
    // Patterns and orders grow together, three per tune. Their numbers must fit a byte and
    // WriteXm's limit of 256, which leaves room for 85 tunes.
    const uint8_t first = static_cast<uint8_t>(m.patterns.size());
    const int32_t introOrder = static_cast<int32_t>(m.orders.size());
    for (int part = 0; part < 3; ++part) {
      ModulePattern pattern = MakePattern(tune, part, rng);
      if (part == 0) {
        // Every song sets its own speed on its first row, and again where
        // the body starts, so a start past the intro keeps it.
        pattern.At(0, 2, kChannels).effect = 0x0F;
        pattern.At(0, 2, kChannels).param = tune.speed;
      }
      if (part == 1) {
        pattern.At(0, 3, kChannels).effect = 0x0F;
        pattern.At(0, 3, kChannels).param = tune.speed;
      }
      if (part == 2) {
        ModuleCell& jump = pattern.At(kRows - 1, 1, kChannels);
        jump.effect = 0x0B;  // position jump back to the first body order
        // The second tune has orders 3, 4 and 5, so its last row jumps to 4.
        jump.param = static_cast<uint8_t>(introOrder + 1);
      }
      m.patterns.push_back(pattern);
      m.orders.push_back(static_cast<uint8_t>(first + part));
    }
    music.songs.push_back({tune.name, introOrder});
    if (tune.noIntroVariant) {
      music.songs.push_back({std::string(tune.name) + " - No Intro", introOrder + 1});
    }
  }
  return music;
}

std::string JukeboxText(const std::vector<JukeboxSong>& songs) {
  std::string text;
  for (const JukeboxSong& song : songs) {
    char hex[16];
    // Plain hexadecimal without a prefix: position 16 becomes "10". Eight digits and the NUL fit
    // the buffer.
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(song.position));
    // Names go in unescaped, so they must not contain characters that XML reserves, such as & or
    // <.
    text += "<SONG>\r\n\t<NAME>" + song.name + "</NAME>\r\n\t<HEX>" + hex + "</HEX>\r\n</SONG>\r\n";
  }
  return text;
}

namespace {

bool GenerateMusic(const DataTree& tree) {
  const GameMusic music = BuildGameMusic();
  const std::vector<uint8_t> module = WriteXm(music.module);
  // WriteXm returns nothing for a description outside its limits; stopping here leaves both files
  // unwritten.
  if (module.empty()) return false;
  // The song list is written only once the module it refers to has been written.
  return tree.Write("music\\music.mo3", module) && tree.WriteText("jukebox.xml", JukeboxText(music.songs));
}

}  // namespace

}  // namespace gen

TW_GENERATOR("music", 71, gen::GenerateMusic);
