#pragma once
// The game's music: one tracker module ("music\music.mo3", an XM module that
// the music library recognises by its content) holding every tune at its own
// orders, and "jukebox.xml", which names each song and its position (order
// in the low 16 bits, row in the high 16, written in hexadecimal).
//
// Each tune is an intro pattern followed by two body patterns; the last body
// pattern jumps back to the first, so a looped song repeats its body and a
// song played once ends there. The " - No Intro" songs start at the body.

#include "tools/gen/Generator.h"
#include "tools/gen/ModuleWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct JukeboxSong {
  std::string name;
  int32_t position;  // order | row << 16
};

struct GameMusic {
  ModuleSpec module;
  std::vector<JukeboxSong> songs;  // in jukebox order
};

// The whole music of the game, built the same way on every run.
GameMusic BuildGameMusic();

// "jukebox.xml" for a song list.
std::string JukeboxText(const std::vector<JukeboxSong>& songs);

// Simple instruments shared with the test fixtures: looped single-cycle
// waves (square, triangle, saw, sine) and a noise drum.
std::vector<ModuleSample> BasicInstruments();

}  // namespace gen
