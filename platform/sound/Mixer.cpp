/*
 * Renders registered voices and sources to 16-bit stereo on request. Fill takes the mutex, cuts
 * the request into blocks, clears the float accumulator, lets each playing voice and each source
 * add to it, then clamps and rounds the sums into the output. A voice keeps its own read position
 * between calls, so a sound runs on unbroken from one Fill to the next. The methods ending in
 * Locked take no lock themselves: the mutex is not recursive and their caller already holds it.
 */
#include "platform/sound/Mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

constexpr float kSampleScale = 1.0f / 32768.0f;  // int16 to full scale 1.0
constexpr int32_t kSilentHundredthsDb = -10000;  // the volume scale's silence

}  // namespace

Mixer::Mixer() : mAccum(static_cast<size_t>(kBlockFrames) * kMixChannels, 0.0f) {
  mVoices.reserve(256);
}

Mixer::~Mixer() = default;

// ---------------------------------------------------------------------------

void Mixer::AddVoiceLocked(MixVoice* voice) {
  if (std::find(mVoices.begin(), mVoices.end(), voice) == mVoices.end()) mVoices.push_back(voice);
}

void Mixer::RemoveVoiceLocked(MixVoice* voice) {
  mVoices.erase(std::remove(mVoices.begin(), mVoices.end(), voice), mVoices.end());
}

void Mixer::AddSourceLocked(MixSource* source) {
  if (std::find(mSources.begin(), mSources.end(), source) == mSources.end()) {
    mSources.push_back(source);
  }
}

void Mixer::RemoveSourceLocked(MixSource* source) {
  mSources.erase(std::remove(mSources.begin(), mSources.end(), source), mSources.end());
}

size_t Mixer::VoiceCount() {
  std::lock_guard<std::mutex> lock(mMutex);
  return mVoices.size();
}

size_t Mixer::SourceCount() {
  std::lock_guard<std::mutex> lock(mMutex);
  return mSources.size();
}

// ---------------------------------------------------------------------------

void Mixer::Fill(int16_t* out, int32_t frames) {
  std::lock_guard<std::mutex> lock(mMutex);
  // The accumulator holds one block, so 2500 frames go out as 1024, 1024 and 452. A count of zero
  // or less writes nothing.
  while (frames > 0) {
    const int32_t block = std::min(frames, kBlockFrames);
    float* accum = mAccum.data();
    std::fill(accum, accum + static_cast<size_t>(block) * kMixChannels, 0.0f);
    for (MixVoice* voice : mVoices) {
      if (voice->playing) MixVoiceLocked(*voice, accum, block);
    }
    for (MixSource* source : mSources) source->MixInto(accum, block);
    for (int32_t i = 0; i < block * kMixChannels; ++i) {
      // Full scale 1.0 becomes 32768, one more than int16_t can hold, so the clamp must come
      // before the cast.
      const float v = std::clamp(accum[i] * 32768.0f, -32768.0f, 32767.0f);
      out[i] = static_cast<int16_t>(std::lrint(v));
    }
    out += static_cast<size_t>(block) * kMixChannels;
    frames -= block;
  }
}

// Linear interpolation between neighbouring source frames; the read position
// advances by rate / kMixRate source frames per output frame. A looping voice
// wraps (its last frame interpolates toward its first); a one-shot voice stops
// at the end and goes back to the start, as a finished static buffer does.
void Mixer::MixVoiceLocked(MixVoice& voice, float* accum, int32_t frames) {
  const SampleData& data = *voice.data;
  const int64_t frameCount = data.FrameCount();
  // Data shorter than one frame ends here; further down, `end` would be 0 and the wrap would
  // divide by it.
  if (frameCount <= 0) {
    voice.playing = false;
    voice.position = 0;
    return;
  }
  // Source frames per output frame in 32.32 fixed point: 22050 Hz data gives 0x80000000, half a
  // frame.
  const uint64_t step = (static_cast<uint64_t>(data.rate) << 32) / kMixRate;
  const uint64_t end = static_cast<uint64_t>(frameCount) << 32;
  auto wrapOrStop = [&voice, end]() {
    if (voice.looping) {
      // The remainder keeps the overshoot: in a 100-frame loop, position 100.5 goes on at 0.5, so
      // the pitch holds across the seam.
      voice.position %= end;
      return true;
    }
    voice.playing = false;
    voice.position = 0;
    return false;
  };
  if (voice.gain <= 0.0f) {
    // A silent voice still moves on, so it ends when it would have ended.
    voice.position += step * static_cast<uint64_t>(frames);
    if (voice.position >= end) wrapOrStop();
    return;
  }
  const int16_t* s = data.samples.data();
  const float gain = voice.gain * kSampleScale;
  const bool stereo = data.channels == 2;
  for (int32_t i = 0; i < frames; ++i) {
    // Tested before the samples are read, because a step or SetCurrentPosition may have put the
    // position past the end.
    if (voice.position >= end && !wrapOrStop()) return;
    const int64_t index = static_cast<int64_t>(voice.position >> 32);
    int64_t next = index + 1;
    // The last frame of a one-shot has no successor, so it is blended with itself rather than read
    // beyond the data.
    if (next >= frameCount) next = voice.looping ? 0 : index;
    const float frac = static_cast<float>(voice.position & 0xffffffffu) * (1.0f / 4294967296.0f);
    float left;
    float right;
    if (stereo) {
      const float l0 = s[index * 2];
      const float r0 = s[index * 2 + 1];
      left = l0 + (s[next * 2] - l0) * frac;
      right = r0 + (s[next * 2 + 1] - r0) * frac;
    } else {
      const float m0 = s[index];
      left = m0 + (s[next] - m0) * frac;
      right = left;
    }
    accum[i * 2] += left * gain;
    accum[i * 2 + 1] += right * gain;
    voice.position += step;
  }
  // A sound that ends exactly with the block stops now, so IsPlaying does not report it until the
  // next Fill.
  if (voice.position >= end) wrapOrStop();
}

// ---------------------------------------------------------------------------

float GainOfHundredthsDb(int32_t hundredthsDb) {
  if (hundredthsDb <= kSilentHundredthsDb) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  // For example, -2000 gives 0.1 and -600 about 0.5.
  return std::pow(10.0f, static_cast<float>(hundredthsDb) / 2000.0f);
}

}  // namespace plat
