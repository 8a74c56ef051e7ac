#pragma once
// The game's sound effects as short synthesized sounds: every sound the game
// declares, each its own recipe, written as ".ogg" or ".wav" (both kinds, so
// both loaders run). The recipes are shared with the tests.

#include "tools/gen/Generator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// A sound: a wave at a frequency that sweeps from `startHz` to `endHz`, under
// an attack/decay envelope, optionally with a tremolo.
struct SoundRecipe {
  const char* name;       // the game's name, without extension ("sounds\ting")
  Wave wave;
  float startHz;
  float endHz;
  float seconds;
  float attackSeconds;
  float decayPower;       // envelope (1 - t)^decayPower after the attack; 0 = flat
  float tremoloHz;        // 0 = none
  bool ogg;               // written as ".ogg", else ".wav"
  bool stereo;            // ".wav" only: two channels, slightly different
};

// Every declared sound, in the order the game declares them.
const std::vector<SoundRecipe>& DeclaredSounds();

// Interleaved 16-bit frames of a recipe at `rate`.
std::vector<int16_t> Synthesize(const SoundRecipe& recipe, int32_t rate);

// Writes one sound file into the tree; false when it cannot be written.
bool WriteSound(const DataTree& tree, const SoundRecipe& recipe);

}  // namespace gen
