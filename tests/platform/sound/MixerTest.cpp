#include "platform/sound/AudioOutput.h"
#include "platform/sound/SoundDevice.h"
#include "tests/platform/sound/AudioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using audiotest::Render;

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDevice = plat::SoundDevice::Create(plat::AudioOutputMode::Manual);
    ASSERT_NE(mDevice, nullptr);
  }
  void TearDown() override { mDevice.reset(); }

  // A 16-bit buffer holding the given interleaved samples.
  std::unique_ptr<plat::SoundBuffer> Buffer(const std::vector<int16_t>& samples,
                                            uint16_t channels = 1, uint32_t rate = plat::kMixRate) {
    plat::PcmFormat f;
    f.channels = channels;
    f.samplesPerSecond = rate;
    f.blockAlign = static_cast<uint16_t>(channels * 2);
    f.avgBytesPerSecond = rate * f.blockAlign;
    auto buffer = mDevice->CreateBuffer(f, static_cast<uint32_t>(samples.size() * 2));
    EXPECT_NE(buffer, nullptr);
    if (!buffer) return buffer;
    void* bytes = nullptr;
    uint32_t size = 0;
    EXPECT_TRUE(buffer->Lock(&bytes, &size));
    std::memcpy(bytes, samples.data(), size);
    EXPECT_TRUE(buffer->Unlock(bytes, size));
    return buffer;
  }

  std::unique_ptr<plat::SoundDevice> mDevice;
};

// Volumes in hundredths of a decibel become linear gains: 10^(mB / 2000).
TEST_F(MixerTest, VolumeScalesConstantSignal) {
  struct Case {
    const char* name;
    int32_t volume;
    int16_t expect;
  } cases[] = {
      {"full", 0, 16000},
      {"-6 dB", -600, static_cast<int16_t>(16000 * 0.501187f)},
      {"-20 dB", -2000, 1600},
      {"silence", -10000, 0},
      {"below silence clamps", -20000, 0},
  };
  auto buffer = Buffer(std::vector<int16_t>(4096, 16000));
  for (const Case& c : cases) {
    buffer->SetVolume(c.volume);
    buffer->SetCurrentPosition(0);
    buffer->Play(false);
    const std::vector<int16_t> mix = Render(64);
    EXPECT_NEAR(mix[10], c.expect, 2) << c.name;
    EXPECT_EQ(mix[10], mix[11]) << c.name << ": mono goes to both sides";
    buffer->Stop();
  }
}

// A one-shot plays its frames once, stops and is back at its start; a looping
// buffer wraps to its first frame.
TEST_F(MixerTest, OnceStopsAndLoopWraps) {
  std::vector<int16_t> ramp(100);
  for (int i = 0; i < 100; ++i) ramp[i] = static_cast<int16_t>(100 * (i + 1));
  auto buffer = Buffer(ramp);

  buffer->Play(false);
  std::vector<int16_t> mix = Render(150);
  EXPECT_EQ(mix[99 * 2], 10000);
  EXPECT_EQ(mix[100 * 2], 0);
  EXPECT_EQ(mix[149 * 2], 0);
  EXPECT_FALSE(buffer->IsPlaying());
  EXPECT_EQ(buffer->GetCurrentPosition(), 0u);

  buffer->Play(true);
  mix = Render(250);
  EXPECT_EQ(mix[0], 100);
  EXPECT_EQ(mix[100 * 2], 100);
  EXPECT_EQ(mix[249 * 2], 5000);
  EXPECT_TRUE(buffer->IsPlaying());
}

// Stop keeps the position (Play goes on from there); setting it to 0 rewinds.
TEST_F(MixerTest, StopKeepsPositionRewindRestarts) {
  std::vector<int16_t> ramp(1000);
  for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<int16_t>(i * 10);
  auto buffer = Buffer(ramp);
  buffer->Play(false);
  Render(300);
  buffer->Stop();
  EXPECT_EQ(Render(10)[0], 0);
  buffer->Play(false);
  EXPECT_EQ(Render(1)[0], 3000);
  buffer->Stop();
  buffer->SetCurrentPosition(0);
  buffer->Play(false);
  EXPECT_EQ(Render(1)[0], 0);
  EXPECT_EQ(Render(1)[0], 10);
}

// Duplicates hear the same sample data, including later writes to it, but
// play and stop on their own.
TEST_F(MixerTest, DuplicatesShareDataNotState) {
  auto original = Buffer(std::vector<int16_t>(1000, 1000));
  auto copy = original->Duplicate();
  ASSERT_NE(copy, nullptr);
  copy->Play(true);
  EXPECT_EQ(Render(4)[0], 1000);
  original->Play(true);
  EXPECT_EQ(Render(4)[0], 2000);
  original->Stop();
  EXPECT_EQ(Render(4)[0], 1000);

  void* bytes = nullptr;
  uint32_t size = 0;
  ASSERT_TRUE(original->Lock(&bytes, &size));
  std::vector<int16_t> quiet(size / 2, 250);
  std::memcpy(bytes, quiet.data(), size);
  ASSERT_TRUE(original->Unlock(bytes, size));
  EXPECT_EQ(Render(4)[0], 250);
  original.reset();
  EXPECT_EQ(Render(4)[0], 250) << "the copy keeps the data after the original goes";
}

// Rate and channel conversion: a 22050 Hz buffer lasts twice its frames; a
// stereo buffer keeps its sides.
TEST_F(MixerTest, ConvertsRateAndChannels) {
  auto slow = Buffer(std::vector<int16_t>(100, 4000), 1, 22050);
  slow->Play(false);
  std::vector<int16_t> mix = Render(210);
  EXPECT_EQ(mix[198 * 2], 4000);
  EXPECT_EQ(mix[202 * 2], 0);

  std::vector<int16_t> sides;
  for (int i = 0; i < 50; ++i) {
    sides.push_back(3000);
    sides.push_back(-7000);
  }
  auto stereo = Buffer(sides, 2);
  stereo->Play(false);
  mix = Render(10);
  EXPECT_EQ(mix[4], 3000);
  EXPECT_EQ(mix[5], -7000);
}

// Many loud voices clip at the 16-bit limits with the right sign instead of
// wrapping round into noise.
TEST_F(MixerTest, ManyVoicesSaturate) {
  auto first = Buffer(std::vector<int16_t>(2000, 30000));
  std::vector<std::unique_ptr<plat::SoundBuffer>> voices;
  for (int i = 0; i < 31; ++i) voices.push_back(first->Duplicate());
  first->Play(false);
  for (auto& v : voices) v->Play(false);
  std::vector<int16_t> mix = Render(512);
  for (int16_t s : mix) ASSERT_EQ(s, 32767);

  auto negative = Buffer(std::vector<int16_t>(2000, -30000));
  std::vector<std::unique_ptr<plat::SoundBuffer>> more;
  for (int i = 0; i < 40; ++i) more.push_back(negative->Duplicate());
  first->Stop();
  for (auto& v : voices) v->Stop();
  for (auto& v : more) v->Play(false);
  mix = Render(512);
  for (int16_t s : mix) ASSERT_EQ(s, -32768);
}

TEST_F(MixerTest, RefusesFormatsItCannotPlay) {
  struct Case {
    const char* name;
    plat::PcmFormat format;
    uint32_t bytes;
  };
  auto with = [](auto change) {
    plat::PcmFormat f;
    change(f);
    return f;
  };
  const Case cases[] = {
      {"not PCM", with([](plat::PcmFormat& f) { f.formatTag = 3; }), 100},
      {"no channels", with([](plat::PcmFormat& f) { f.channels = 0; }), 100},
      {"24-bit", with([](plat::PcmFormat& f) { f.bitsPerSample = 24; f.blockAlign = 3; }), 99},
      {"alignment off", with([](plat::PcmFormat& f) { f.blockAlign = 4; }), 100},
      {"rate 0", with([](plat::PcmFormat& f) { f.samplesPerSecond = 0; }), 100},
      {"empty", plat::PcmFormat{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(mDevice->CreateBuffer(c.format, c.bytes), nullptr) << c.name;

  plat::PcmFormat eightBit;
  eightBit.bitsPerSample = 8;
  eightBit.blockAlign = 1;
  auto buffer = mDevice->CreateBuffer(eightBit, 64);
  ASSERT_NE(buffer, nullptr);
  void* bytes = nullptr;
  uint32_t size = 0;
  ASSERT_TRUE(buffer->Lock(&bytes, &size));
  std::memset(bytes, 128 + 64, size);  // unsigned 8-bit: +64 of 128
  ASSERT_TRUE(buffer->Unlock(bytes, size));
  buffer->Play(false);
  EXPECT_EQ(Render(2)[0], 64 << 8);
}

TEST(AudioOutputTest, UnavailableOutputGivesNoDevice) {
  EXPECT_EQ(plat::SoundDevice::Create(plat::AudioOutputMode::Unavailable), nullptr);
  EXPECT_FALSE(plat::IsAudioOutputOpen());
}

// The real device path with the dummy driver: opens, plays for a moment from
// the callback thread while the game thread changes voices, and closes.
TEST(AudioOutputTest, DeviceRunsWhileVoicesChange) {
  auto device = plat::SoundDevice::Create(plat::AudioOutputMode::Device);
  if (!device) GTEST_SKIP() << "no audio driver here";
  plat::PcmFormat f;
  auto buffer = device->CreateBuffer(f, 8000);
  ASSERT_NE(buffer, nullptr);
  for (int i = 0; i < 2000; ++i) {
    auto copy = buffer->Duplicate();
    copy->Play(i % 2 == 0);
    copy->SetVolume(-(i % 3000));
  }
  device.reset();
  EXPECT_FALSE(plat::IsAudioOutputOpen());
}

// On a machine without a sound card the game says once that it runs
// without sound, and the sound library's own complaints stay off the
// console, however often the output is tried (the sounds and the music each
// try). ALSA is the driver a machine without a sound server falls back to.
TEST(AudioOutputTest, NoSoundCardGivesOneLine) {
  const std::string driver = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  const bool first = plat::AcquireAudioOutput(plat::AudioOutputMode::Device);
  const bool second = !first && plat::AcquireAudioOutput(plat::AudioOutputMode::Device);
  const std::string printed = testing::internal::GetCapturedStderr();
  if (first) plat::ReleaseAudioOutput();
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  if (first) GTEST_SKIP() << "this machine has a sound card";
  EXPECT_FALSE(second);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  EXPECT_NE(printed.find("runs without sound"), std::string::npos) << printed;
}

}  // namespace
