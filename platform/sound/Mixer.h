#pragma once
// Mixer: the software mixer behind the one audio output. It adds every
// playing voice (static PCM buffers, see SoundDevice.h) and every mix source
// (the music modules) into one stream of 16-bit stereo frames at kMixRate.
//
// Threads: Fill runs on the audio device's callback thread while the game
// thread starts, stops and changes voices. Every access to voices, sources
// and sample data goes through the mixer's one mutex (Guard); Fill holds it
// for one block at a time. Nothing here allocates inside Fill.
//
// The mix is portable code: tests build a Mixer, or use the output's mixer
// in manual mode, and call Fill on a memory buffer with no device at all.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {

// The output format every voice and source is mixed to.
constexpr int32_t kMixRate = 44100;    // frames per second
constexpr int32_t kMixChannels = 2;    // interleaved left, right

// PCM sample data of one buffer, shared by the buffer and its duplicates.
// Held as 16-bit, one or two channels, at the data's own rate; the mixer
// converts rate and channel count as it plays.
struct SampleData {
  int32_t channels = 1;          // 1 mono, 2 stereo
  int32_t rate = kMixRate;       // frames per second of the data
  std::vector<int16_t> samples;  // interleaved frames
  int64_t FrameCount() const { return static_cast<int64_t>(samples.size()) / channels; }
};

// One playing instance of sample data (a static sound buffer's play
// state). Owned by its buffer; the mixer only points at it while registered.
struct MixVoice {
  std::shared_ptr<SampleData> data;  // never null once registered
  bool playing = false;              // being mixed
  bool looping = false;              // wraps to the start at the end
  uint64_t position = 0;             // read position in source frames, 32.32 fixed point
  float gain = 1.0f;                 // linear, 0 = silent
};

// Something that renders stereo float frames into the mix (music).
class MixSource {
 public:
  MixSource() = default;
  MixSource(const MixSource&) = delete;
  MixSource& operator=(const MixSource&) = delete;
  virtual ~MixSource() = default;
  // Adds `frames` interleaved stereo frames, full scale 1.0, into `accum`.
  // Called on the audio thread with the mixer's mutex held.
  virtual void MixInto(float* accum, int32_t frames) = 0;
};

class Mixer {
 public:
  Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer();

  // Lock for every change to a registered voice or source.
  std::unique_lock<std::mutex> Guard() { return std::unique_lock<std::mutex>(mMutex); }

  // Registration; callers hold Guard. A voice or source must be removed
  // before it is destroyed.
  void AddVoiceLocked(MixVoice* voice);
  void RemoveVoiceLocked(MixVoice* voice);
  void AddSourceLocked(MixSource* source);
  void RemoveSourceLocked(MixSource* source);

  // Renders `frames` interleaved 16-bit stereo frames into `out`. Sums are
  // saturated at the 16-bit limits, so a loud mix clips instead of wrapping
  // round into noise.
  void Fill(int16_t* out, int32_t frames);

  // Voices registered (playing or not) and sources; for tests and benchmarks.
  size_t VoiceCount();
  size_t SourceCount();

 private:
  static constexpr int32_t kBlockFrames = 1024;  // frames mixed per pass of Fill

  void MixVoiceLocked(MixVoice& voice, float* accum, int32_t frames);

  std::mutex mMutex;                 // guards everything below and the voices' state
  std::vector<MixVoice*> mVoices;    // registered voices; not owned
  std::vector<MixSource*> mSources;  // registered sources; not owned
  std::vector<float> mAccum;         // kBlockFrames stereo float frames, reused
};

// Linear gain of a buffer volume in hundredths of a decibel:
// 10^(mB / 2000); -10000 or below is silence (0).
float GainOfHundredthsDb(int32_t hundredthsDb);

}  // namespace plat
