#include "platform/music/MusicPlayer.h"

#include "platform/files/Files.h"
#include "platform/sound/AudioOutput.h"

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include <libopenmpt/libopenmpt.h>

namespace plat {
namespace {

constexpr int32_t kBlockFrames = 1024;  // frames rendered per call, as the mixer's block

// One loaded module and its channel. Registered with the output mixer as a
// source for its whole life; everything but the constructor runs under the
// mixer's lock.
class ModuleChannel : public MixSource {
 public:
  ModuleChannel(openmpt_module* module, bool loopsByDefault)
      : mModule(module), mLoopsByDefault(loopsByDefault),
        mRender(static_cast<size_t>(kBlockFrames) * 2, 0.0f) {}
  ~ModuleChannel() override { openmpt_module_destroy(mModule); }

  void MixInto(float* accum, int32_t frames) override;

  openmpt_module* mModule;    // owned
  bool mLoopsByDefault;       // loaded with the loop flag
  bool mPlaying = false;      // being rendered
  bool mLooping = false;      // repeat count -1 (forever) or 0 (once)
  int32_t mVolume = 100;      // channel volume 0..100
  std::vector<float> mRender; // one block of rendered stereo frames
};

struct LibraryState {
  bool initialised = false;   // MusicInit succeeded, MusicFree not yet called
  bool outputHeld = false;    // a reference on the audio output is held (device 1)
  bool started = false;       // MusicStart called, MusicStop not since
  int32_t globalVolume = 100; // 0..100
  int32_t error = kMusicOk;   // last error code
  MusicHandle nextHandle = 1; // handles are never reused within a run
  std::map<MusicHandle, std::unique_ptr<ModuleChannel>> modules;  // owned
};

// Never destroyed: the App that frees the library may itself be a global
// object destroyed after any function static made later than it.
LibraryState& Library() {
  static LibraryState* state = new LibraryState;
  return *state;
}

// The mixer's lock also guards the library's flags that MixInto reads.
void ModuleChannel::MixInto(float* accum, int32_t frames) {
  LibraryState& lib = Library();
  if (!mPlaying || !lib.started) return;
  int32_t done = 0;
  while (done < frames) {
    const int32_t want = std::min(frames - done, kBlockFrames);
    const size_t got = openmpt_module_read_interleaved_float_stereo(
        mModule, kMixRate, static_cast<size_t>(want), mRender.data());
    const float gain = static_cast<float>(mVolume) * static_cast<float>(lib.globalVolume) *
                       (1.0f / 10000.0f);
    float* out = accum + static_cast<size_t>(done) * 2;
    for (size_t i = 0; i < got * 2; ++i) out[i] += mRender[i] * gain;
    done += static_cast<int32_t>(got);
    if (got < static_cast<size_t>(want)) {
      mPlaying = false;  // a once-through play reached its end
      return;
    }
  }
}

bool Fail(int32_t code) {
  Library().error = code;
  return false;
}

bool Succeed() {
  Library().error = kMusicOk;
  return true;
}

ModuleChannel* Find(MusicHandle handle) {
  LibraryState& lib = Library();
  auto it = lib.modules.find(handle);
  return it == lib.modules.end() ? nullptr : it->second.get();
}

// Common checks of the per-module calls; sets the error on failure.
ModuleChannel* Channel(MusicHandle handle) {
  if (!Library().initialised) {
    Fail(kMusicErrorInit);
    return nullptr;
  }
  ModuleChannel* channel = Find(handle);
  if (channel == nullptr) Fail(kMusicErrorHandle);
  return channel;
}

}  // namespace

// ---------------------------------------------------------------------------

bool MusicInit(int32_t device, uint32_t rate, AudioOutputMode mode) {
  LibraryState& lib = Library();
  if (lib.initialised) return Fail(kMusicErrorAlready);
  if (device != 0 && device != 1) return Fail(kMusicErrorDevice);
  if (rate != 0 && (rate < 1000 || rate > 200000)) return Fail(kMusicErrorFormat);
  if (device == 1) {
    if (!AcquireAudioOutput(mode)) return Fail(kMusicErrorDriver);
    lib.outputHeld = true;
  }
  lib.initialised = true;
  lib.started = false;
  return Succeed();
}

bool MusicStart() {
  LibraryState& lib = Library();
  if (!lib.initialised) return Fail(kMusicErrorInit);
  auto guard = OutputMixer().Guard();
  lib.started = true;
  return Succeed();
}

bool MusicStop() {
  LibraryState& lib = Library();
  if (!lib.initialised) return Fail(kMusicErrorInit);
  auto guard = OutputMixer().Guard();
  lib.started = false;
  return Succeed();
}

bool MusicFree() {
  LibraryState& lib = Library();
  if (!lib.initialised) return Fail(kMusicErrorInit);
  {
    auto guard = OutputMixer().Guard();
    for (auto& entry : lib.modules) OutputMixer().RemoveSourceLocked(entry.second.get());
    lib.started = false;
  }
  lib.modules.clear();
  if (lib.outputHeld) {
    ReleaseAudioOutput();
    lib.outputHeld = false;
  }
  lib.initialised = false;
  return Succeed();
}

bool MusicSetGlobalVolume(int32_t volume) {
  LibraryState& lib = Library();
  auto guard = OutputMixer().Guard();
  lib.globalVolume = std::clamp(volume, 0, 100);
  return Succeed();
}

int32_t MusicGetGlobalVolume() { return Library().globalVolume; }

// ---------------------------------------------------------------------------

MusicHandle MusicLoad(std::string_view gamePath, uint32_t flags) {
  LibraryState& lib = Library();
  if (!lib.initialised) {
    Fail(kMusicErrorInit);
    return 0;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(gamePath, bytes)) {
    Fail(kMusicErrorFileOpen);
    return 0;
  }
  int error = OPENMPT_ERROR_OK;
  openmpt_module* module = openmpt_module_create_from_memory2(
      bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_default,
      nullptr, &error, nullptr, nullptr);
  if (module == nullptr) {
    Fail(error == OPENMPT_ERROR_OUT_OF_MEMORY ? kMusicErrorMemory : kMusicErrorFormat);
    return 0;
  }
  auto channel = std::unique_ptr<ModuleChannel>(
      new (std::nothrow) ModuleChannel(module, (flags & kMusicLoopFlag) != 0));
  if (!channel) {
    openmpt_module_destroy(module);
    Fail(kMusicErrorMemory);
    return 0;
  }
  const MusicHandle handle = lib.nextHandle++;
  {
    auto guard = OutputMixer().Guard();
    OutputMixer().AddSourceLocked(channel.get());
  }
  lib.modules.emplace(handle, std::move(channel));
  Succeed();
  return handle;
}

bool MusicFreeModule(MusicHandle handle) {
  ModuleChannel* channel = Channel(handle);
  if (channel == nullptr) return false;
  {
    auto guard = OutputMixer().Guard();
    OutputMixer().RemoveSourceLocked(channel);
  }
  Library().modules.erase(handle);
  return Succeed();
}

// ---------------------------------------------------------------------------

bool MusicPlay(MusicHandle handle, uint32_t position, MusicRepeat repeat, bool reset) {
  ModuleChannel* channel = Channel(handle);
  if (channel == nullptr) return false;
  const int32_t order = static_cast<int32_t>(position & 0xffffu);
  const int32_t row = static_cast<int32_t>(position >> 16);
  const bool looping = repeat == MusicRepeat::ModuleDefault && channel->mLoopsByDefault;
  auto guard = OutputMixer().Guard();
  // Seeking to an order starts the song there with fresh channel state, which
  // is what a reset asks for; without a reset the position is taken as well.
  (void)reset;
  openmpt_module_set_repeat_count(channel->mModule, looping ? -1 : 0);
  openmpt_module_set_position_order_row(channel->mModule, order, row);
  channel->mLooping = looping;
  channel->mPlaying = true;
  return Succeed();
}

bool MusicSetVolume(MusicHandle handle, int32_t volume) {
  ModuleChannel* channel = Channel(handle);
  if (channel == nullptr) return false;
  auto guard = OutputMixer().Guard();
  channel->mVolume = std::clamp(volume, 0, 100);
  return Succeed();
}

bool MusicStopChannel(MusicHandle handle) {
  ModuleChannel* channel = Channel(handle);
  if (channel == nullptr) return false;
  auto guard = OutputMixer().Guard();
  channel->mPlaying = false;
  return Succeed();
}

bool MusicGetState(MusicHandle handle, MusicChannelState* state) {
  ModuleChannel* channel = Channel(handle);
  if (channel == nullptr) return false;
  auto guard = OutputMixer().Guard();
  state->playing = channel->mPlaying;
  state->looping = channel->mLooping;
  state->order = openmpt_module_get_current_order(channel->mModule);
  state->row = openmpt_module_get_current_row(channel->mModule);
  state->volume = channel->mVolume;
  return Succeed();
}

int32_t MusicErrorCode() { return Library().error; }

}  // namespace plat
