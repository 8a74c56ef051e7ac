/*
 * Loads small generated sound files through a SoundManager and checks what reaches the voices'
 * buffers: volume, play position, format and size. Tests start from a manager built on the App of
 * AudioTest and a mono beep.wav; CreateSound gives a Sound whose voices are then started by Play,
 * by PlayAt or directly. Load failures are observed through the platform's recorded message boxes,
 * a shared list that has to be cleared before boxes are counted. The manager also reads and writes
 * a volume setting, so its lifetime is part of what is tested.
 */
#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundVoice.h"
#include "platform/sound/SoundDevice.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tools/gen/OggWriter.h"
#include "tools/gen/SoundGen.h"
#include "tools/gen/WavWriter.h"

#include <cstring>

namespace {

using audiotest::AudioTest;

// Fills interleaved samples with a ramp of 50 steps, from -7000 up to 49 x 300 - 7000 = 7700,
// which stays within 16 bits. The index runs over samples, not frames, so in stereo the left and
// right of one frame get neighbouring steps and differ.
std::vector<int16_t> Tone(int frames, int channels) {
  std::vector<int16_t> pcm(static_cast<size_t>(frames) * channels);
  // The subtraction is done in size_t and wraps for the first 24 steps; the cast to 16 bits brings
  // back the negative value, -7000 for i = 0.
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((i % 50) * 300 - 7000);
  return pcm;
}

// Overwrites four bytes in little-endian order, as a WAVE file stores its sizes. The bytes from at
// to at + 3 must exist already, since nothing here grows the vector.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

class SoundTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    mManager = std::make_unique<SoundManager>(mApp.get());
    ASSERT_NE(mManager->Device(), nullptr);
    ASSERT_TRUE(mTree->Write("beep.wav", gen::WriteWav(Tone(2000, 1), 1, 22050)));
  }
  void TearDown() override {
    // The manager goes before the base class is torn down: it was built on mApp and still writes
    // its volume setting on the way out.
    mManager.reset();
    AudioTest::TearDown();
  }

  // Which voices are playing, as a text of 0 and 1 per voice.
  static std::string Playing(const Sound& sound) {
    std::string out;
    for (int32_t i = 0; i < sound.VoiceCount(); ++i) {
      out += sound.Voice(i)->Buffer()->IsPlaying() ? '1' : '0';
    }
    return out;
  }

  std::unique_ptr<SoundManager> mManager;
};

// trunc((log10(v x 9 + 1) - 1) x 2333), anything below -2000 silent.
TEST_F(SoundTest, VolumeCurve) {
  // At 0.5, log10(5.5) - 1 = -0.2596, and x 2333 that is -605.7, cut to -605. At 0.05 the result
  // is -1956 and still counts; at 0.04 it is about -2021 and becomes -10000. For -1 the logarithm
  // would be taken of -8, which has no value, so that case must end as silence too.
  struct Case {
    float volume;
    int32_t expect;
  } cases[] = {
      {1.0f, 0}, {0.5f, -605}, {0.1f, -1682}, {0.05f, -1956}, {0.04f, -10000}, {0.03f, -10000},
      {0.01f, -10000}, {0.0f, -10000}, {-1.0f, -10000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SoundManager::HundredthsDbOf(c.volume), c.expect) << c.volume;
  }
  Sound* sound = mManager->CreateSound(Path("beep").c_str(), 0);
  mManager->mMasterVolume = 0.5f;
  sound->Play(1.0f);
  EXPECT_EQ(sound->Voice(0)->Buffer()->GetVolume(), -605) << "the master volume scales each play";
}

// Three extra voices: four voices, and plays go 1, 2, 3, 4, 1.
TEST_F(SoundTest, PlaysTakeVoicesInTurn) {
  Sound* sound = mManager->CreateSound(Path("beep").c_str(), 3);
  ASSERT_EQ(sound->VoiceCount(), 4);
  const char* expect[] = {"1000", "0100", "0010", "0001", "1000"};
  for (const char* e : expect) {
    // Stopping first leaves only the newest voice as 1 in the text. It must not move the turn, or
    // the plays would not step by one voice.
    mManager->StopAll();
    sound->Play(1.0f);
    EXPECT_EQ(Playing(*sound), e);
  }
  // Five plays over four voices leave the turn at 5 mod 4 = 1.
  EXPECT_EQ(sound->NextVoice(), sound->Voice(1));
}

// Master volume 0 plays nothing at all; 0.01 plays, silenced by the curve.
// A disabled manager starts no voice.
TEST_F(SoundTest, MasterVolumeAndEnabledFlag) {
  Sound* sound = mManager->CreateSound(Path("beep").c_str(), 1);
  mManager->mMasterVolume = 0.0f;
  sound->Play(1.0f);
  EXPECT_EQ(Playing(*sound), "00");
  EXPECT_EQ(sound->mNextVoice, 0) << "the turn does not move either";
  // Not zero, so the voice starts and takes its turn, but (log10(1.09) - 1) x 2333 is about -2246,
  // below the -2000 limit.
  mManager->mMasterVolume = 0.01f;
  sound->Play(1.0f);
  EXPECT_EQ(Playing(*sound), "10");
  EXPECT_EQ(sound->Voice(0)->Buffer()->GetVolume(), SoundManager::kSilence);
  mManager->StopAll();
  mManager->mMasterVolume = 1.0f;
  mManager->mEnabled = false;
  sound->Play(1.0f);
  // Goes to the voice directly, past Sound::Play, so the looped start has to respect the flag as
  // well.
  sound->NextVoice()->PlayLooped(1.0f);
  EXPECT_EQ(Playing(*sound), "00");
}

// A re-triggered voice starts its sound again from the beginning.
TEST_F(SoundTest, ReplayRestartsTheSound) {
  Sound* sound = mManager->CreateSound(Path("beep").c_str(), 0);
  sound->Play(1.0f);
  audiotest::Render(1000);
  // Shows that the position had moved; otherwise the check for 0 below would also pass for a sound
  // that never advanced.
  ASSERT_GT(sound->Voice(0)->Buffer()->GetCurrentPosition(), 0u);
  sound->Play(1.0f);
  EXPECT_EQ(sound->Voice(0)->Buffer()->GetCurrentPosition(), 0u);
}

// The volume falls in a straight line from 1 at the near distance to 0 at the far one, held within
// 0 and 1. At x = 1000 it is 1 - (1000 - 500) / 1000 = 0.5; x = 4000 lies 1000 from the second
// listener and gives the same; x = 2500 is too far from both.
TEST_F(SoundTest, VolumeAtFollowsNearestListener) {
  mManager->mNearDistance = 500.0f;
  mManager->mFarDistance = 1500.0f;
  EXPECT_EQ(mManager->VolumeAt(0, 0, 0), 0.0f) << "no listener points";
  mManager->mListenerCount = 2;
  mManager->mListeners[0] = Vec3(0, 0, 0);
  mManager->mListeners[1] = Vec3(5000, 0, 0);
  struct Case {
    float x;
    float expect;
  } cases[] = {{1000, 0.5f}, {1500, 0.0f}, {400, 1.0f}, {500, 1.0f}, {1600, 0.0f},
               {4000, 0.5f}, {2500, 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(mManager->VolumeAt(c.x, 0, 0), c.expect) << c.x;
  EXPECT_FLOAT_EQ(mManager->VolumeAt(0, 600, 800), 0.5f) << "distance in 3D";

  // At this distance an unguarded division would be 0 / 0; with a span of 1 the result is 1 - 0 /
  // 1 = 1.
  mManager->mNearDistance = mManager->mFarDistance = 1000.0f;
  EXPECT_FLOAT_EQ(mManager->VolumeAt(1000, 0, 0), 1.0f) << "a zero span counts as 1";

  Sound* sound = mManager->CreateSound(Path("beep").c_str(), 0);
  mManager->mListenerCount = 0;
  sound->PlayAt(0, 0, 0, 1.0f);
  EXPECT_EQ(sound->Voice(0)->Buffer()->GetVolume(), SoundManager::kSilence);
}

// "<name>.ogg" before "<name>.wav"; a stereo 16-bit WAVE plays as such.
TEST_F(SoundTest, LoadsOggFirstAndStereoWav) {
  ASSERT_TRUE(mTree->Write("both.ogg", gen::EncodeOggVorbis(Tone(4410, 1), 1, 44100)));
  ASSERT_TRUE(mTree->Write("both.wav", gen::WriteWav(Tone(1000, 2), 2, 22050)));
  ASSERT_TRUE(mTree->Write("stereo.wav", gen::WriteWav(Tone(1000, 2), 2, 22050)));
  Sound* both = mManager->CreateSound(Path("both").c_str(), 0);
  ASSERT_EQ(both->VoiceCount(), 1);
  // Rate and size tell the two files apart: the Ogg has 4410 x 2 = 8820 bytes at 44100, the WAVE
  // 1000 x 2 x 2 = 4000 bytes at 22050.
  EXPECT_EQ(both->Voice(0)->Buffer()->Format().samplesPerSecond, 44100u);
  EXPECT_EQ(both->Voice(0)->Buffer()->Size(), 4410u * 2);
  // The file was written in lower case, so this also checks that case does not matter in a sound's
  // name.
  Sound* stereo = mManager->CreateSound(Path("STEREO").c_str(), 2);
  ASSERT_EQ(stereo->VoiceCount(), 3);
  const plat::PcmFormat& f = stereo->Voice(2)->Buffer()->Format();
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.bitsPerSample, 16);
  EXPECT_EQ(f.blockAlign, 4);
  stereo->Play(1.0f);
  const std::vector<int16_t> mix = audiotest::Render(8);
  EXPECT_NE(mix[2], mix[3]) << "the two sides differ";
  // An absent file is no error: the Sound exists without voices, and no message box appears.
  Sound* missing = mManager->CreateSound(Path("nothing").c_str(), 4);
  EXPECT_EQ(missing->VoiceCount(), 0);
  missing->Play(1.0f);
  EXPECT_EQ(missing->NextVoice(), nullptr);
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
}

// Broken WAVE files: the numbered message under "HEY" or the bytes present,
// never a read outside the file.
TEST_F(SoundTest, BrokenWavFiles) {
  // 100 mono frames give 200 data bytes behind a 44-byte header: format tag at 20, channel count
  // at 22, block alignment at 32, data tag at 36 and data size at 40. The cases edit these
  // offsets.
  const std::vector<uint8_t> good = gen::WriteWav(Tone(100, 1), 1, 22050);
  auto edit = [&](auto change) {
    std::vector<uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;  // null: loads
    uint32_t size;        // buffer bytes when it loads
  };
  // The number tells how far loading got: 1 for the RIFF tag, 2 for the WAVE tag, 3 for a chunk
  // that is missing or cut, 4 for an unusable format or empty data. A data size past the end is
  // held to the 200 bytes present.
  const Case cases[] = {
      {"empty", {}, "Could not load sound (1)", 0},
      {"not RIFF", edit([](auto& b) { b[0] = 'X'; }), "Could not load sound (1)", 0},
      {"not WAVE", edit([](auto& b) { b[9] = 'X'; }), "Could not load sound (2)", 0},
      {"header cut short", edit([](auto& b) { b.resize(24); }), "Could not load sound (3)", 0},
      {"no data chunk", edit([](auto& b) { b[36] = 'x'; }), "Could not load sound (3)", 0},
      {"data tag without size", edit([](auto& b) { b.resize(42); }), "Could not load sound (3)", 0},
      {"no channels", edit([](auto& b) { b[22] = 0; }), "Could not load sound (4)", 0},
      {"no block alignment", edit([](auto& b) { b[32] = 0; }), "Could not load sound (4)", 0},
      {"not PCM", edit([](auto& b) { b[20] = 2; }), "Could not load sound (4)", 0},
      {"empty data", edit([](auto& b) { Put32(b, 40, 0); }), "Could not load sound (4)", 0},
      {"size past the end", edit([](auto& b) { Put32(b, 40, 0x7fffffff); }), nullptr, 200},
      {"size within the file", edit([](auto& b) { Put32(b, 40, 100); }), nullptr, 100},
  };
  for (const Case& c : cases) {
    plat::ClearRecordedMessageBoxes();
    ASSERT_TRUE(mTree->Write("broken.wav", c.bytes));
    // The same name is rewritten for each case, so the file has to be read again; a result kept by
    // name would still show 200 bytes in the last case, which wants 100.
    Sound* sound = mManager->CreateSound(Path("broken").c_str(), 1);
    const auto& boxes = plat::RecordedMessageBoxes();
    if (c.message == nullptr) {
      EXPECT_TRUE(boxes.empty()) << c.name;
      ASSERT_EQ(sound->VoiceCount(), 2) << c.name;
      EXPECT_EQ(sound->Voice(1)->Buffer()->Size(), c.size) << c.name;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.name;
      EXPECT_EQ(boxes[0].caption, "HEY") << c.name;
      EXPECT_EQ(boxes[0].text, c.message) << c.name;
      EXPECT_EQ(sound->VoiceCount(), 0) << c.name;
      sound->Play(1.0f);
    }
  }
  // A name that exists but cannot be read (a folder): the path as caption.
  plat::ClearRecordedMessageBoxes();
  std::filesystem::create_directory(Path("folder.wav"));
  mManager->CreateSound(Path("folder").c_str(), 0);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, Path("folder.wav"));
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, "Could not load sound");
}

// Without an audio device nothing loads, nothing plays, nothing is reported.
TEST_F(SoundTest, NoDeviceRunsSilent) {
  // The manager from SetUp goes first, so that the one built below is the one that meets the
  // missing device.
  mManager.reset();
  mPlatform->SetAudioMode(plat::AudioOutputMode::Unavailable);
  // Eight zero bytes carry no RIFF tag and would be reported if a device were there.
  ASSERT_TRUE(mTree->Write("broken.wav", std::vector<uint8_t>(8, 0)));
  SoundManager silent(nullptr);
  EXPECT_EQ(silent.Device(), nullptr);
  for (const char* name : {"beep", "broken", "missing"}) {
    Sound* sound = silent.CreateSound(Path(name).c_str(), 3);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->VoiceCount(), 0);
    sound->Play(1.0f);
    sound->PlayAt(1, 2, 3, 1.0f);
    EXPECT_EQ(sound->NextVoice(), nullptr);
  }
  silent.StopAll();
  silent.Update();
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
}

// "Sound Volume": read when the manager is built, written when it goes; a
// value that cannot be read as a float gives 0.
TEST_F(SoundTest, SoundVolumeSetting) {
  RegistrySettings& registry = *mApp->mRegistry;
  {
    // The inner scopes matter: leaving the first one destroys the manager and writes 0.25, which
    // the second manager then reads.
    SoundManager fresh(mApp.get());
    EXPECT_EQ(fresh.mMasterVolume, 1.0f);
    fresh.mMasterVolume = 0.25f;
  }
  {
    SoundManager again(mApp.get());
    EXPECT_EQ(again.mMasterVolume, 0.25f);
  }
  registry.Open();
  // A DWORD under this name exists but is no float, so the result is 0 and not the 1 that an unset
  // value gives.
  ASSERT_TRUE(registry.WriteDword("Sound Volume", 7));
  registry.Close();
  SoundManager broken(mApp.get());
  EXPECT_EQ(broken.mMasterVolume, 0.0f);
}

// The generated sounds: every declared name loads, both kinds are present,
// and no two sound alike.
TEST_F(SoundTest, GeneratedSoundsLoad) {
  int oggCount = 0;
  std::vector<std::vector<uint8_t>> files;
  for (const gen::SoundRecipe& recipe : gen::DeclaredSounds()) {
    ASSERT_TRUE(gen::WriteSound(*mTree, recipe)) << recipe.name;
    oggCount += recipe.ogg ? 1 : 0;
    Sound* sound = mManager->CreateSound(Path(recipe.name).c_str(), 1);
    EXPECT_EQ(sound->VoiceCount(), 2) << recipe.name;
    // The comparison uses freshly synthesized samples at one common rate, not the files, so two
    // recipes cannot differ merely by being stored as Ogg and WAVE.
    const std::vector<int16_t> pcm = gen::Synthesize(recipe, 22050);
    files.emplace_back(reinterpret_cast<const uint8_t*>(pcm.data()),
                       reinterpret_cast<const uint8_t*>(pcm.data() + pcm.size()));
  }
  EXPECT_EQ(gen::DeclaredSounds().size(), 56u);
  EXPECT_GT(oggCount, 10);
  // Of 56 sounds, 11 to 45 may be Ogg, which leaves at least 11 WAVE files as well.
  EXPECT_LT(oggCount, 46);
  for (size_t i = 0; i < files.size(); ++i) {
    for (size_t j = i + 1; j < files.size(); ++j) {
      EXPECT_NE(files[i], files[j]) << gen::DeclaredSounds()[i].name << " "
                                    << gen::DeclaredSounds()[j].name;
    }
  }
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
}

}  // namespace
