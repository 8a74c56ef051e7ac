/*
 * Turns raw PCM bytes into the 16-bit samples the mixer reads, and drives playback by changing a
 * voice under the mixer's mutex. SoundDevice holds a reference on the output and creates buffers;
 * each buffer registers its own voice over a store it may share with duplicates. New sound data
 * arrives by Lock, a write to the raw bytes, then Unlock, which converts them and swaps the result
 * in. The raw bytes are never read by the mixer, so they can be written while the old samples
 * still play.
 */
#include "platform/sound/SoundDevice.h"

#include "platform/sound/AudioOutput.h"

#include <algorithm>
#include <vector>

namespace plat {

// What a buffer and its duplicates share. The raw bytes stay as written (so
// a later Lock sees them); Unlock converts them into `data`, the form the
// mixer reads, in place, so every duplicate hears the change.
struct BufferStore {
  PcmFormat format;                  // as created
  std::vector<uint8_t> bytes;        // the buffer's contents as written
  std::shared_ptr<SampleData> data;  // 16-bit, 1 or 2 channels; guarded by the mixer's mutex
  bool locked = false;               // between Lock and Unlock
};

namespace {

constexpr int32_t kSilence = -10000;            // hundredths of a decibel
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;  // the largest static buffer
constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 200000;

bool FormatIsPlayable(const PcmFormat& format) {
  if (format.formatTag != kPcmFormatTag) return false;
  if (format.channels == 0 || format.channels > 8) return false;
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
  // ConvertBytes divides by blockAlign and takes its byte offsets from it, so it has to be exact:
  // 16-bit stereo needs 4.
  if (format.blockAlign != format.channels * format.bitsPerSample / 8) return false;
  return format.samplesPerSecond >= kMinRate && format.samplesPerSecond <= kMaxRate;
}

// Converts whole frames of the raw bytes to 16-bit mono or stereo. Channels
// past the second are dropped (no sound of ours has them).
void ConvertBytes(const BufferStore& store, SampleData& out) {
  const PcmFormat& f = store.format;
  // A trailing partial frame is left out: 10 bytes at 4 per frame give 2 frames.
  const size_t frames = store.bytes.size() / f.blockAlign;
  const int32_t outChannels = std::min<int32_t>(f.channels, 2);
  out.samples.assign(frames * static_cast<size_t>(outChannels), 0);
  const uint8_t* in = store.bytes.data();
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* frame = in + i * f.blockAlign;
    for (int32_t c = 0; c < outChannels; ++c) {
      int16_t value;
      if (f.bitsPerSample == 16) {
        // Built low byte first, so the result does not depend on the host's byte order.
        value = static_cast<int16_t>(frame[c * 2] | (frame[c * 2 + 1] << 8));
      } else {
        // 8-bit samples are unsigned around 128: 128 becomes 0, 255 becomes 32512 and 0 becomes
        // -32768.
        value = static_cast<int16_t>((frame[c] - 128) << 8);
      }
      out.samples[i * outChannels + c] = value;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------

SoundBuffer::SoundBuffer(Mixer& mixer, std::shared_ptr<BufferStore> store)
    : mMixer(mixer), mStore(std::move(store)) {
  // Set before registration, since the mixer dereferences the data of a playing voice without a
  // null check.
  mVoice.data = mStore->data;
  auto guard = mMixer.Guard();
  mMixer.AddVoiceLocked(&mVoice);
}

SoundBuffer::~SoundBuffer() {
  // Waits for a running Fill to finish, so the voice is out of the list before its memory goes.
  auto guard = mMixer.Guard();
  mMixer.RemoveVoiceLocked(&mVoice);
}

bool SoundBuffer::Lock(void** bytes, uint32_t* byteCount) {
  // The flag lives in the shared store, so a lock held through one buffer also refuses its
  // duplicates.
  if (mStore->locked) return false;
  mStore->locked = true;
  *bytes = mStore->bytes.data();
  *byteCount = static_cast<uint32_t>(mStore->bytes.size());
  return true;
}

bool SoundBuffer::Unlock(void* bytes, uint32_t byteCount) {
  // A mismatch leaves the buffer locked, and the caller can still unlock it with the right values.
  if (!mStore->locked || bytes != mStore->bytes.data() || byteCount != mStore->bytes.size()) {
    return false;
  }
  mStore->locked = false;
  // Converted outside the mutex, so the audio thread waits only for the swap. The old samples end
  // up in `converted`, which is destroyed after the guard and so is freed with the mutex released.
  // The frame count stays the same, which keeps the positions of playing duplicates valid.
  SampleData converted;
  converted.channels = mStore->data->channels;
  converted.rate = mStore->data->rate;
  ConvertBytes(*mStore, converted);
  auto guard = mMixer.Guard();
  mStore->data->samples.swap(converted.samples);
  return true;
}

std::unique_ptr<SoundBuffer> SoundBuffer::Duplicate() {
  return std::unique_ptr<SoundBuffer>(new SoundBuffer(mMixer, mStore));
}

void SoundBuffer::Play(bool looping) {
  auto guard = mMixer.Guard();
  mVoice.looping = looping;
  mVoice.playing = true;
}

void SoundBuffer::Stop() {
  auto guard = mMixer.Guard();
  mVoice.playing = false;
}

void SoundBuffer::SetVolume(int32_t hundredthsDb) {
  mVolume = std::clamp(hundredthsDb, kSilence, 0);
  const float gain = GainOfHundredthsDb(mVolume);
  auto guard = mMixer.Guard();
  mVoice.gain = gain;
}

void SoundBuffer::SetCurrentPosition(uint32_t byteOffset) {
  // Rounds down to a whole frame: offset 10 at 4 bytes per frame is frame 2, and
  // GetCurrentPosition then returns 8. An offset past the end is accepted; the next mix of the
  // playing voice wraps or stops it.
  const uint64_t frame = byteOffset / mStore->format.blockAlign;
  auto guard = mMixer.Guard();
  mVoice.position = frame << 32;
}

uint32_t SoundBuffer::GetCurrentPosition() {
  auto guard = mMixer.Guard();
  return static_cast<uint32_t>((mVoice.position >> 32) * mStore->format.blockAlign);
}

bool SoundBuffer::IsPlaying() {
  auto guard = mMixer.Guard();
  return mVoice.playing;
}

bool SoundBuffer::IsLooping() {
  auto guard = mMixer.Guard();
  return mVoice.looping;
}

uint32_t SoundBuffer::Size() const { return static_cast<uint32_t>(mStore->bytes.size()); }

const PcmFormat& SoundBuffer::Format() const { return mStore->format; }

// ---------------------------------------------------------------------------

std::unique_ptr<SoundDevice> SoundDevice::Create(AudioOutputMode mode) {
  // A failed acquire takes no reference, so there is nothing to give back here; after a success
  // the destructor releases it.
  if (!AcquireAudioOutput(mode)) return nullptr;
  return std::unique_ptr<SoundDevice>(new SoundDevice(OutputMixer()));
}

SoundDevice::~SoundDevice() { ReleaseAudioOutput(); }

std::unique_ptr<SoundBuffer> SoundDevice::CreateBuffer(const PcmFormat& format,
                                                       uint32_t byteCount) {
  if (!FormatIsPlayable(format) || byteCount == 0 || byteCount > kMaxBufferBytes) return nullptr;
  auto store = std::make_shared<BufferStore>();
  store->format = format;
  // Silence is the midpoint of the format: 128 for unsigned 8-bit, 0 for signed 16-bit.
  store->bytes.assign(byteCount, format.bitsPerSample == 8 ? 128 : 0);
  store->data = std::make_shared<SampleData>();
  store->data->channels = std::min<int32_t>(format.channels, 2);
  store->data->rate = static_cast<int32_t>(format.samplesPerSecond);
  // Needs no guard, as no voice points at this data yet.
  ConvertBytes(*store, *store->data);
  return std::unique_ptr<SoundBuffer>(new SoundBuffer(mMixer, std::move(store)));
}

}  // namespace plat
