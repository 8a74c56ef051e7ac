#pragma once
// The music library: tracker modules rendered with libopenmpt and mixed into
// the one audio output next to the sound effects. It keeps the interface the
// music code of the engine expects of such a library: a global start-up on
// an output device, modules loaded from files and known by handle, each
// module its own channel that plays from an order/row position looped or
// once, a channel volume and a global music volume (both 0..100), and a last
// error code with the library's numbers.
//
// Devices: 1 is the default real output; 0 is "no output", where everything
// works and nothing is heard. A module is recognised by its content, so any
// format libopenmpt reads may stand behind any file name.
//
// Threads: every call comes from the game thread; the rendering runs on the
// output's callback thread under the mixer's lock.

#include "platform/sound/AudioOutput.h"

#include <cstdint>
#include <string_view>

namespace plat {

// Last-error codes.
enum MusicError : int32_t {
  kMusicOk = 0,
  kMusicErrorMemory = 1,       // out of memory
  kMusicErrorFileOpen = 2,     // the file could not be opened
  kMusicErrorDriver = 3,       // no output device available
  kMusicErrorFormat = 6,       // not a module format we read / unsupported output format
  kMusicErrorInit = 8,         // MusicInit has not succeeded
  kMusicErrorStart = 9,        // MusicStart has not been called
  kMusicErrorAlready = 14,     // already initialised
  kMusicErrorHandle = 5,       // not a module handle
  kMusicErrorNo3D = 21,        // 3D support (never used here)
  kMusicErrorDevice = 23,      // no such device number
  kMusicErrorUnknown = -1,
};

constexpr uint32_t kMusicLoopFlag = 4;  // load flag: the module loops by default

using MusicHandle = uint32_t;  // 0 = none

// How MusicPlay repeats: as the module's load flags say, or once.
enum class MusicRepeat { ModuleDefault, Once };

// What a module's channel is doing; for tests and the harness.
struct MusicChannelState {
  bool playing = false;  // started and not yet stopped or at its end
  bool looping = false;  // repeats forever
  int32_t order = 0;     // current order position
  int32_t row = 0;       // current row
  int32_t volume = 100;  // channel volume 0..100
};

// Start-up on a device at a rate (the mix is always at the output's rate);
// device 1 opens the shared audio output in `mode`, device 0 plays silently.
[[nodiscard]] bool MusicInit(int32_t device, uint32_t rate, AudioOutputMode mode);
// Starts (or resumes) the output of every playing module.
[[nodiscard]] bool MusicStart();
// Pauses the output; the channels keep their positions.
[[nodiscard]] bool MusicStop();
// Frees every module and ends the start-up.
[[nodiscard]] bool MusicFree();

// Global music volume 0..100 (clamped), applied over every channel.
[[nodiscard]] bool MusicSetGlobalVolume(int32_t volume);
int32_t MusicGetGlobalVolume();

// Loads a whole module file (a game path); 0 on failure.
MusicHandle MusicLoad(std::string_view gamePath, uint32_t flags);
// Frees one module.
[[nodiscard]] bool MusicFreeModule(MusicHandle handle);

// Plays from a position (order in the low 16 bits, row in the high 16);
// `reset` clears the playing notes and effects first.
[[nodiscard]] bool MusicPlay(MusicHandle handle, uint32_t position, MusicRepeat repeat, bool reset);
// Channel volume 0..100 (clamped).
[[nodiscard]] bool MusicSetVolume(MusicHandle handle, int32_t volume);
[[nodiscard]] bool MusicStopChannel(MusicHandle handle);
[[nodiscard]] bool MusicGetState(MusicHandle handle, MusicChannelState* state);

// The code of the last call's failure (kMusicOk after a success).
int32_t MusicErrorCode();

}  // namespace plat
