/*
 * Synthesizes the sound effects from a table of recipes and writes each one into the data tree as
 * an Ogg Vorbis or WAV file. Each recipe goes through the same path: an oscillator or held noise
 * sweeps between two frequencies, an envelope and an optional tremolo shape its level, and the
 * result becomes 16-bit samples for one of the two writers. Nothing random from outside enters the
 * samples, so a recipe gives the same PCM on every run. The synthesis and the writing step must
 * agree on the channel count, which is two only for stereo recipes that are not Ogg.
 */
#include "tools/gen/SoundGen.h"

#include "tools/gen/OggWriter.h"
#include "tools/gen/WavWriter.h"

#include <cmath>
#include <string>

namespace gen {
namespace {

constexpr int32_t kSoundRate = 22050;  // frames per second of the generated sounds
constexpr float kPi = 3.14159265f;

}  // namespace

// Names as the game declares them; the extra voices are the game's business.
const std::vector<SoundRecipe>& DeclaredSounds() {
  using W = Wave;
  // Values follow the field order of SoundRecipe: wave, start and end frequency, length, attack,
  // decay power, tremolo, then the ogg and stereo flags. Stereo is set only on rows with ogg
  // false, because Synthesize ignores it for Ogg sounds.
  static const std::vector<SoundRecipe> sounds = {
      {"sounds\\collide", W::Noise, 300, 120, 0.15f, 0.002f, 3, 0, true, false},
      {"sounds\\roll", W::Noise, 90, 90, 1.0f, 0.0f, 0, 7, false, false},
      {"sounds\\whistle", W::Sine, 1800, 2200, 0.6f, 0.02f, 0.5f, 9, true, false},
      {"sounds\\bumper", W::Square, 600, 900, 0.2f, 0.002f, 2, 0, false, true},
      {"sounds\\ballbreak", W::Noise, 2000, 400, 0.5f, 0.001f, 2, 0, true, false},
      {"sounds\\ballbreaksmall", W::Noise, 3000, 900, 0.25f, 0.001f, 2, 0, false, false},
      {"sounds\\thwomp", W::Sine, 110, 40, 0.4f, 0.002f, 2, 0, true, false},
      {"sounds\\snap", W::Noise, 4000, 4000, 0.08f, 0.0f, 4, 0, false, false},
      {"sounds\\popup", W::Sine, 300, 900, 0.18f, 0.005f, 1, 0, true, false},
      {"sounds\\dropin", W::Triangle, 900, 200, 0.35f, 0.005f, 1, 0, false, false},
      {"sounds\\dropinshort", W::Triangle, 900, 400, 0.15f, 0.005f, 1, 0, true, false},
      {"sounds\\popout", W::Sine, 250, 1100, 0.2f, 0.005f, 1, 0, false, false},
      {"sounds\\pipebump1", W::Triangle, 180, 150, 0.2f, 0.002f, 2, 0, true, false},
      {"sounds\\pipebump2", W::Triangle, 220, 170, 0.2f, 0.002f, 2, 0, false, false},
      {"sounds\\pipebump3", W::Triangle, 260, 200, 0.2f, 0.002f, 2, 0, true, false},
      {"sounds\\gearclank", W::Square, 700, 500, 0.1f, 0.001f, 3, 0, false, false},
      {"sounds\\bridgeslam", W::Noise, 200, 80, 0.6f, 0.001f, 2, 0, true, false},
      {"sounds\\platformtick", W::Square, 1500, 1500, 0.04f, 0.0f, 2, 0, false, false},
      {"sounds\\gluestuck", W::Saw, 160, 90, 0.5f, 0.02f, 1, 12, true, false},
      {"sounds\\bubble1", W::Sine, 500, 1300, 0.12f, 0.005f, 1, 0, false, false},
      {"sounds\\bubble2", W::Sine, 650, 1600, 0.1f, 0.005f, 1, 0, true, false},
      {"sounds\\wheelcreak", W::Saw, 420, 380, 0.7f, 0.05f, 1, 18, false, false},
      {"sounds\\catapult", W::Noise, 600, 1500, 0.45f, 0.01f, 1, 0, true, false},
      {"sounds\\trapdoor", W::Saw, 140, 70, 0.4f, 0.003f, 2, 0, false, false},
      {"sounds\\fwing", W::Sine, 400, 2400, 0.3f, 0.01f, 1, 0, true, false},
      {"sounds\\clink", W::Sine, 2600, 2500, 0.25f, 0.001f, 3, 0, false, true},
      {"sounds\\whoosh", W::Noise, 800, 300, 0.5f, 0.15f, 1, 0, true, false},
      {"sounds\\chomp", W::Square, 200, 90, 0.2f, 0.002f, 2, 0, false, false},
      {"sounds\\fan-start", W::Saw, 60, 240, 1.0f, 0.05f, 0.3f, 0, true, false},
      {"sounds\\fan-blow", W::Noise, 240, 240, 1.0f, 0.0f, 0, 20, false, false},
      {"sounds\\crack", W::Noise, 5000, 1500, 0.2f, 0.0f, 3, 0, true, false},
      {"sounds\\crumble", W::Noise, 700, 200, 0.8f, 0.01f, 1, 15, false, false},
      {"sounds\\sawstartup", W::Saw, 200, 900, 0.8f, 0.02f, 0.3f, 0, true, false},
      {"sounds\\sawcut", W::Saw, 900, 850, 0.5f, 0.01f, 1, 25, false, false},
      {"sounds\\minipop", W::Sine, 800, 1400, 0.06f, 0.002f, 1, 0, true, false},
      {"sounds\\bell", W::Sine, 1320, 1320, 1.2f, 0.002f, 2, 6, false, true},
      {"sounds\\zip", W::Square, 300, 3000, 0.15f, 0.002f, 1, 0, true, false},
      {"sounds\\ting", W::Sine, 3520, 3520, 0.4f, 0.001f, 3, 0, false, false},
      {"sounds\\shrink", W::Triangle, 1200, 300, 0.5f, 0.01f, 0.5f, 10, true, false},
      {"sounds\\grow", W::Triangle, 300, 1200, 0.5f, 0.01f, 0.5f, 10, false, false},
      {"sounds\\tweet", W::Sine, 3000, 4200, 0.15f, 0.005f, 1, 30, true, false},
      {"sounds\\creakyplatform", W::Saw, 310, 280, 0.6f, 0.05f, 1, 14, false, false},
      {"sounds\\wubba", W::Sine, 150, 150, 0.6f, 0.01f, 1, 5, true, false},
      {"sounds\\saw", W::Saw, 700, 700, 1.0f, 0.01f, 0, 30, false, false},
      {"sounds\\sawspeedy", W::Saw, 1100, 1100, 1.0f, 0.01f, 0, 45, true, false},
      {"sounds\\dawgstep1", W::Sine, 90, 60, 0.25f, 0.002f, 2, 0, false, false},
      {"sounds\\dawgstep2", W::Sine, 80, 50, 0.25f, 0.002f, 2, 0, true, false},
      {"sounds\\dawgsmash", W::Noise, 150, 50, 0.7f, 0.001f, 2, 0, false, true},
      {"sounds\\sizzle", W::Noise, 6000, 6000, 0.9f, 0.05f, 0.5f, 11, true, false},
      {"sounds\\explode", W::Noise, 900, 60, 1.0f, 0.001f, 1.5f, 0, false, true},
      {"sounds\\vac-o-sux", W::Noise, 300, 1200, 0.8f, 0.1f, 0.5f, 0, true, false},
      {"sounds\\speedcylinder", W::Square, 200, 1600, 0.3f, 0.005f, 1, 0, false, false},
      {"sounds\\bonuspop", W::Sine, 1000, 2000, 0.2f, 0.003f, 1, 0, true, false},
      {"sounds\\buzzbonus", W::Square, 220, 220, 0.5f, 0.01f, 0.5f, 16, false, false},
      {"sounds\\breakbridge", W::Noise, 400, 100, 0.9f, 0.002f, 1.5f, 9, true, false},
      {"sounds\\unlock", W::Triangle, 660, 1320, 0.6f, 0.01f, 1, 8, false, true},
  };
  return sounds;
}

// ---------------------------------------------------------------------------

std::vector<int16_t> Synthesize(const SoundRecipe& recipe, int32_t rate) {
  // WriteSound passes 1 channel for Ogg sounds, so they must be made mono here whatever their
  // stereo flag says.
  const int32_t channels = (!recipe.ogg && recipe.stereo) ? 2 : 1;
  const int32_t frames = static_cast<int32_t>(recipe.seconds * static_cast<float>(rate));
  std::vector<int16_t> out(static_cast<size_t>(frames) * channels);
  float phase = 0.0f;
  // The seed depends only on the length of the name, so noise sounds with names of equal length
  // draw the same sequence of values, each at its own pace.
  uint32_t noise = 0x1234567u ^ static_cast<uint32_t>(std::string(recipe.name).size() * 2654435761u);
  float held = 0.0f;       // noise value held for one period of the "frequency"
  // Starting at a full period makes the first noise frame draw a value instead of holding the
  // initial 0.
  float heldPhase = 1.0f;
  for (int32_t i = 0; i < frames; ++i) {
    // Runs from 0 to just under 1 over the sound, so 1 - t below stays positive.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    const float hz = recipe.startHz + (recipe.endHz - recipe.startHz) * t;
    // The phase is summed frame by frame, which keeps the wave continuous while the frequency
    // sweeps. At 1320 Hz and 22050 frames per second each step is about 0.06 of a cycle.
    phase += hz / static_cast<float>(rate);
    // Only the fraction is kept, since the wave shapes below expect a phase from 0 to under 1.
    phase -= std::floor(phase);
    float v = 0.0f;
    switch (recipe.wave) {
      case Wave::Sine: v = std::sin(2.0f * kPi * phase); break;
      case Wave::Square: v = phase < 0.5f ? 0.7f : -0.7f; break;
      case Wave::Saw: v = 2.0f * phase - 1.0f; break;
      // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back; phases 0.25 and 0.75 both
      // give 0.
      case Wave::Triangle: v = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase; break;
      case Wave::Noise:
        // Sample-and-hold noise: the "frequency" sets how often it changes.
        heldPhase += hz * 4.0f / static_cast<float>(rate);
        // Four values are drawn per period: 90 Hz at 22050 frames per second holds each for about
        // 61 frames, while 6000 Hz steps by more than 1 and so draws a new one every frame.
        if (heldPhase >= 1.0f) {
          heldPhase -= std::floor(heldPhase);
          noise = noise * 1664525u + 1013904223u;
          // The upper 24 bits of the generator, 0 .. 16777215, are scaled to -1 .. just under 1.
          held = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        }
        v = held;
        break;
    }
    const float seconds = static_cast<float>(i) / static_cast<float>(rate);
    float envelope = 1.0f;
    if (recipe.attackSeconds > 0.0f && seconds < recipe.attackSeconds) {
      envelope = seconds / recipe.attackSeconds;
    } else if (recipe.decayPower > 0.0f) {
      // The decay is measured over the whole sound, not from the end of the attack: with 0.5
      // seconds, a 0.15 second attack and power 1, it takes over at 0.7.
      envelope = std::pow(1.0f - t, recipe.decayPower);
    }
    if (recipe.tremoloHz > 0.0f) {
      // Swings the level between 0.5 and 1, so tremolo only ever lowers it.
      envelope *= 0.75f + 0.25f * std::sin(2.0f * kPi * recipe.tremoloHz * seconds);
    }
    // Wave and envelope stay within 1, so the sample stays within 0.6 and the conversion to 16
    // bits cannot overflow.
    const float sample = v * envelope * 0.6f;
    out[static_cast<size_t>(i) * channels] = static_cast<int16_t>(sample * 32767.0f);
    if (channels == 2) {
      // The right channel a little later and softer, so stereo is audible.
      const size_t earlier = i >= 40 ? static_cast<size_t>(i - 40) * 2 : 0;
      // `earlier` is the index of a left sample already written: frame 100 reads out[120], the
      // left side of frame 60. The first 40 frames all repeat the left sample of frame 0.
      out[static_cast<size_t>(i) * 2 + 1] = static_cast<int16_t>(out[earlier] * 0.8f);
    }
  }
  return out;
}

bool WriteSound(const DataTree& tree, const SoundRecipe& recipe) {
  const std::vector<int16_t> pcm = Synthesize(recipe, kSoundRate);
  if (recipe.ogg) {
    const std::vector<uint8_t> ogg = EncodeOggVorbis(pcm, 1, kSoundRate);
    // An empty result means encoding failed, so no file is written and the failure is reported.
    if (ogg.empty()) return false;
    return tree.Write(std::string(recipe.name) + ".ogg", ogg);
  }
  const int32_t channels = recipe.stereo ? 2 : 1;
  return tree.Write(std::string(recipe.name) + ".wav", WriteWav(pcm, channels, kSoundRate));
}

namespace {

bool GenerateSounds(const DataTree& tree) {
  bool ok = true;
  // WriteSound stands before `&& ok`, so one failed sound does not keep the rest from being
  // written.
  for (const SoundRecipe& recipe : DeclaredSounds()) ok = WriteSound(tree, recipe) && ok;
  return ok;
}

}  // namespace

}  // namespace gen

TW_GENERATOR("sounds", 70, gen::GenerateSounds);
