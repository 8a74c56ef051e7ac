#include "platform/sound/AudioOutput.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include <dlfcn.h>

namespace plat {
namespace {

constexpr Uint16 kDeviceBufferFrames = 1024;  // ~23 ms at 44.1 kHz

struct OutputState {
  int32_t references = 0;                          // holders of the open output
  SDL_AudioDeviceID device = 0;                    // 0 when none (manual mode, closed)
  bool subsystemStarted = false;                   // SDL audio was initialised by us
  bool silenceReported = false;                    // "runs without sound" was printed
};

// The output's state, the mixer and the library state below are never
// destroyed: the game's App is a global object whose destructor closes the
// services during static destruction, after function statics made later
// than it would already be gone.
OutputState& State() {
  static OutputState* state = new OutputState;
  return *state;
}

void SDLCALL FillFromDevice(void* userdata, Uint8* stream, int len) {
  auto* mixer = static_cast<Mixer*>(userdata);
  const int32_t frames = len / static_cast<int32_t>(sizeof(int16_t) * kMixChannels);
  mixer->Fill(reinterpret_cast<int16_t*>(stream), frames);
}

// ALSA prints its own errors to the console while SDL probes a machine
// without a sound card (a dozen lines per try). SDL reports the failure
// anyway, so the library's printing is turned off: the library is loaded
// here (SDL loads the same one later, so the setting holds for it) and
// given an error handler that drops the messages. Nothing changes where the
// library is missing.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) (void)set(SilentAlsaError);
  // The library stays loaded for the rest of the run, with the handler.
}

// One line, the first time only, when the game goes on without sound.
void ReportSilence(OutputState& state) {
  if (state.silenceReported) return;
  state.silenceReported = true;
  std::fprintf(stderr, "sound: no audio device (%s); the game runs without sound\n",
               SDL_GetError());
}

bool OpenDevice(OutputState& state) {
  QuietenAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReportSilence(state);
    return false;
  }
  state.subsystemStarted = true;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(kMixChannels);
  want.samples = kDeviceBufferFrames;
  want.callback = FillFromDevice;
  want.userdata = &OutputMixer();
  SDL_AudioSpec have;
  // No allowed changes: SDL converts our format to the hardware's.
  state.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (state.device == 0) {
    ReportSilence(state);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.subsystemStarted = false;
    return false;
  }
  SDL_PauseAudioDevice(state.device, 0);
  return true;
}

}  // namespace

bool AcquireAudioOutput(AudioOutputMode mode) {
  OutputState& state = State();
  if (state.references > 0) {
    ++state.references;
    return true;
  }
  switch (mode) {
    case AudioOutputMode::Unavailable:
      return false;
    case AudioOutputMode::Manual:
      break;
    case AudioOutputMode::Device:
      if (!OpenDevice(state)) return false;
      break;
  }
  state.references = 1;
  return true;
}

void ReleaseAudioOutput() {
  OutputState& state = State();
  if (state.references <= 0) return;
  if (--state.references > 0) return;
  if (state.device != 0) {
    SDL_CloseAudioDevice(state.device);  // waits for a running callback to end
    state.device = 0;
  }
  if (state.subsystemStarted) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.subsystemStarted = false;
  }
}

bool IsAudioOutputOpen() { return State().references > 0; }

Mixer& OutputMixer() {
  static Mixer* mixer = new Mixer;  // never destroyed, see State()
  return *mixer;
}

}  // namespace plat
