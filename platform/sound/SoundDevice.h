#pragma once
// SoundDevice and SoundBuffer: the sound-effects device of the platform and
// its static buffers, mixed in software into the one audio output.
//
// A buffer holds a whole sound as PCM (8- or 16-bit, any rate, any channel
// count; more than two channels are mixed from the first two). It is filled
// through a whole-buffer Lock/Unlock, and plays once or looped at a volume
// in hundredths of a decibel (-10000 silence .. 0 full). Duplicates share the
// sample data but play, stop and take their volume on their own.
//
// Every call is safe against the output's callback thread. A device only
// exists while the output is open (SoundDevice::Create returns none on a
// machine without audio); the callers then keep no buffers at all.

#include "platform/sound/AudioOutput.h"
#include "platform/sound/Mixer.h"

#include <cstdint>
#include <memory>

namespace plat {

constexpr uint16_t kPcmFormatTag = 1;  // WAVE_FORMAT_PCM

// The buffer format as a WAVE header gives it.
struct PcmFormat {
  uint16_t formatTag = kPcmFormatTag;
  uint16_t channels = 1;
  uint32_t samplesPerSecond = kMixRate;
  uint32_t avgBytesPerSecond = kMixRate * 2;
  uint16_t blockAlign = 2;      // bytes per frame
  uint16_t bitsPerSample = 16;
};

struct BufferStore;

class SoundBuffer {
 public:
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;
  // Stops the buffer; the sample data goes with its last buffer.
  ~SoundBuffer();

  // Locks the whole buffer for writing: its bytes and their count. False when
  // it is locked already.
  [[nodiscard]] bool Lock(void** bytes, uint32_t* byteCount);
  // Ends the lock; the bytes become the sound. False when the pointer or the
  // count is not the locked one.
  [[nodiscard]] bool Unlock(void* bytes, uint32_t byteCount);

  // A new buffer over the same sample data, stopped, at full volume.
  std::unique_ptr<SoundBuffer> Duplicate();

  // Starts playing from the current position (a finished one-shot is back
  // at the start); a playing buffer just takes the new looping choice.
  void Play(bool looping);
  // Stops where it is; Play goes on from there.
  void Stop();
  // Hundredths of a decibel, clamped to -10000..0.
  void SetVolume(int32_t hundredthsDb);
  int32_t GetVolume() const { return mVolume; }
  // Moves the play position to a byte offset (0 rewinds).
  void SetCurrentPosition(uint32_t byteOffset);
  uint32_t GetCurrentPosition();
  bool IsPlaying();
  bool IsLooping();

  uint32_t Size() const;
  const PcmFormat& Format() const;

 private:
  friend class SoundDevice;
  SoundBuffer(Mixer& mixer, std::shared_ptr<BufferStore> store);

  Mixer& mMixer;                        // the output's mixer; outlives every buffer
  std::shared_ptr<BufferStore> mStore;  // format, bytes and sample data, shared with duplicates
  MixVoice mVoice;                      // this buffer's play state, registered with the mixer
  int32_t mVolume = 0;                  // hundredths of a decibel
};

class SoundDevice {
 public:
  // Opens (a reference on) the audio output in `mode` (see AudioOutput.h);
  // none when there is no output.
  static std::unique_ptr<SoundDevice> Create(AudioOutputMode mode);
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
  ~SoundDevice();

  // A silent, stopped buffer of `byteCount` bytes, zero-filled. None when the
  // format is not PCM of 8 or 16 bits, the block alignment does not match
  // the channels, or the size is 0 or not below 256 MB.
  std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, uint32_t byteCount);

  Mixer& GetMixer() { return mMixer; }

 private:
  explicit SoundDevice(Mixer& mixer) : mMixer(mixer) {}
  Mixer& mMixer;  // the output's mixer
};

}  // namespace plat
