#pragma once
// AudioOutput: the program's one audio output, shared by the sound effects
// and the music. The first user opens it, the last one closes it. It owns the
// Mixer; in the program an SDL2 audio device pulls the mixer from its
// callback thread.
//
// Modes (the platform object chooses one; the first user's opens the
// output, later users share whatever was opened):
// - Device: open the default SDL output (16-bit stereo at kMixRate; SDL
//   converts to whatever the hardware takes). When no device opens the
//   output is unavailable and its users run silent.
// - Manual: no device; the output counts as open and nothing pulls the
//   mixer, so a test reads the mix from memory with Mixer::Fill.
// - Unavailable: every open fails, as on a machine without audio.

#include "platform/sound/Mixer.h"

namespace plat {

enum class AudioOutputMode { Device, Manual, Unavailable };


// Takes one reference on the output, opening it with the first. True when
// output is available (a device, or manual mode); the reference is only
// taken then, and must be given back with ReleaseAudioOutput.
[[nodiscard]] bool AcquireAudioOutput(AudioOutputMode mode);
void ReleaseAudioOutput();

// True while a reference is held and the output is available.
bool IsAudioOutputOpen();

// The mixer of the output. It exists for the whole run, open or not.
Mixer& OutputMixer();

}  // namespace plat
