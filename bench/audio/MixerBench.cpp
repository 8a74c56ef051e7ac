// The mixer's cost for one second of output with 32 voices and one module
// playing. The "seconds_per_audio_second" counter is the fraction of real
// time the mix takes (0.01 = 1% of one core).

#include "platform/music/MusicPlayer.h"
#include "platform/sound/AudioOutput.h"
#include "platform/sound/SoundDevice.h"
#include "tools/gen/Generator.h"
#include "tools/gen/ModuleWriter.h"
#include "tools/gen/MusicGen.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Times the software mixer by filling a buffer directly, in manual output mode, so the benchmark
// loop itself asks for the audio. Tone voices are created and started first, then optionally a
// generated module is written to a temporary file, loaded and started. Only the fills are timed,
// and setup and clean-up stay outside the loop.
constexpr int32_t kVoices = 32;

std::unique_ptr<plat::SoundBuffer> ToneBuffer(plat::SoundDevice& device, int index) {
  plat::PcmFormat f;
  f.samplesPerSecond = index % 2 == 0 ? 22050 : 44100;  // half of them resampled
  f.avgBytesPerSecond = f.samplesPerSecond * 2;
  const uint32_t frames = f.samplesPerSecond;
  auto buffer = device.CreateBuffer(f, frames * 2);
  void* bytes = nullptr;
  uint32_t size = 0;
  if (!buffer || !buffer->Lock(&bytes, &size)) return nullptr;
  auto* samples = static_cast<int16_t*>(bytes);
  for (uint32_t i = 0; i < frames; ++i) {
    // The step in radians per sample grows with the index, from 0.01 for voice 0 to 0.103 for
    // voice 31, so each voice has its own waveform.
    samples[i] = static_cast<int16_t>(2000 * std::sin(i * (0.01f + index * 0.003f)));
  }
  if (!buffer->Unlock(bytes, size)) return nullptr;
  return buffer;
}

void BM_MixOneSecond(benchmark::State& state) {
  auto device = plat::SoundDevice::Create(plat::AudioOutputMode::Manual);
  // Declared after the device, so the buffers are destroyed before it.
  std::vector<std::unique_ptr<plat::SoundBuffer>> voices;
  for (int i = 0; i < kVoices; ++i) {
    voices.push_back(ToneBuffer(*device, i));
    voices.back()->SetVolume(-300 * (i % 5));
    voices.back()->Play(true);
  }
  const bool withMusic = state.range(0) != 0;
  // The process id keeps benchmark processes running at once from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tw-bench-music-" + std::to_string(getpid()) + ".xm");
  plat::MusicHandle module = 0;
  if (withMusic) {
    gen::DataTree tree(file.parent_path());
    tree.Write(file.filename().string(), gen::WriteXm(gen::BuildGameMusic().module));
    (void)plat::MusicInit(1, 44100, plat::AudioOutputMode::Manual);
    (void)plat::MusicStart();
    module = plat::MusicLoad(file.string(), plat::kMusicLoopFlag);
    (void)plat::MusicPlay(module, 3, plat::MusicRepeat::ModuleDefault, true);
  }
  // Two samples per frame, allocated once so the loop doesn't time the allocation.
  std::vector<int16_t> out(static_cast<size_t>(plat::kMixRate) * 2);
  for (auto _ : state) {
    plat::OutputMixer().Fill(out.data(), plat::kMixRate);
    benchmark::DoNotOptimize(out.data());
  }
  // Each iteration is one second of audio, so the inverted rate is time divided by iterations: 100
  // iterations in 2 s give 0.02.
  state.counters["seconds_per_audio_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (withMusic) {
    (void)plat::MusicFree();
    // With an error code, a failed removal is ignored instead of throwing.
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
}

}  // namespace

BENCHMARK(BM_MixOneSecond)->Arg(0)->Arg(1)->ArgName("music")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
