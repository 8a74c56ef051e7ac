/*
 * Takes the music player through its whole life with small modules generated on the spot. The
 * fixture writes a module and a plain text file into a scratch folder, starts the player with
 * manual output and loads the module. The tests then play it, pull sound with audiotest::Render
 * and look at the reported state or at the energy of the samples. The player is reached through
 * free functions with one shared state, so TearDown frees it before the next test initialises it
 * again.
 */
#include "platform/music/MusicPlayer.h"
#include "tests/platform/sound/AudioFixtures.h"
#include "tools/gen/Generator.h"
#include "tools/gen/ModuleWriter.h"
#include "tools/gen/MusicGen.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kRows = 16;

// Three orders of one pattern each; order 1 jumps back to itself at its last
// row, so order 1 looped never ends and played once ends after one pass.
std::vector<uint8_t> ThreeOrderModule() {
  gen::ModuleSpec spec;
  spec.channels = 2;
  spec.samples = gen::BasicInstruments();
  for (int p = 0; p < 3; ++p) {
    gen::ModulePattern pattern;
    pattern.rows = kRows;
    for (int r = 0; r < kRows; r += 2) {
      // Eight notes a pattern, on the even rows. Pattern 0 runs from 40 to 47, pattern 1 from 47
      // to 54 and pattern 2 from 54 to 61, so the orders differ in pitch.
      pattern.At(r, 0, 2).note = static_cast<uint8_t>(40 + p * 7 + r / 2);
      pattern.At(r, 0, 2).instrument = 1;
    }
    spec.patterns.push_back(pattern);
  }
  // Effect 0x0B is the XM position jump and its parameter the order to go to. It sits in channel
  // 1, clear of the notes in channel 0.
  spec.patterns[1].At(kRows - 1, 1, 2).effect = 0x0B;
  spec.patterns[1].At(kRows - 1, 1, 2).param = 1;
  spec.orders = {0, 1, 2};
  return gen::WriteXm(spec);
}

class MusicPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The files must exist before MusicLoad below. A failed ASSERT here makes gtest skip the test
    // body, yet TearDown still runs.
    ASSERT_TRUE(mTree.Write("song.xm", ThreeOrderModule()));
    ASSERT_TRUE(mTree.WriteText("notes.txt", "no module here"));
    ASSERT_TRUE(plat::MusicInit(1, 44100, plat::AudioOutputMode::Manual));
    ASSERT_TRUE(plat::MusicStart());
    ASSERT_TRUE(plat::MusicSetGlobalVolume(100));
    mHandle = plat::MusicLoad(mFolder.File("song.xm"), plat::kMusicLoopFlag);
    ASSERT_NE(mHandle, 0u);
  }
  void TearDown() override { (void)plat::MusicFree(); }

  plat::MusicChannelState State() {
    plat::MusicChannelState state;
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(plat::MusicGetState(mHandle, &state));
    return state;
  }

  audiotest::ScratchFolder mFolder;
  // Initialised from mFolder, so it has to be declared after it.
  gen::DataTree mTree{mFolder.Path()};
  plat::MusicHandle mHandle = 0;
};

// The position word: order in the low 16 bits, row in the high 16.
TEST_F(MusicPlayerTest, PlayStartsAtOrderAndRow) {
  ASSERT_TRUE(plat::MusicPlay(mHandle, 2u | (8u << 16), plat::MusicRepeat::ModuleDefault, true));
  audiotest::Render(64);
  plat::MusicChannelState state = State();
  EXPECT_TRUE(state.playing);
  EXPECT_EQ(state.order, 2);
  EXPECT_EQ(state.row, 8);
}

TEST_F(MusicPlayerTest, OnceEndsLoopedRepeats) {
  ASSERT_TRUE(plat::MusicPlay(mHandle, 1, plat::MusicRepeat::Once, true));
  audiotest::Render(44100 * 3);  // one pass of 16 rows takes about 1.9 s
  EXPECT_FALSE(State().playing);

  ASSERT_TRUE(plat::MusicPlay(mHandle, 1, plat::MusicRepeat::ModuleDefault, true));
  // Five seconds cover more than two passes of 1.9 s, so the jump at the last row has been taken
  // at least twice.
  audiotest::Render(44100 * 5);
  plat::MusicChannelState state = State();
  EXPECT_TRUE(state.playing);
  EXPECT_TRUE(state.looping);
  EXPECT_EQ(state.order, 1) << "the loop stays inside the song";
}

// What is heard: channel volume x global volume; a stopped channel or the
// paused output is silent.
TEST_F(MusicPlayerTest, VolumesAndStopsSilence) {
  ASSERT_TRUE(plat::MusicPlay(mHandle, 0, plat::MusicRepeat::ModuleDefault, true));
  const double full = audiotest::Energy(audiotest::Render(4096));
  EXPECT_GT(full, 1.0);
  ASSERT_TRUE(plat::MusicSetVolume(mHandle, 50));
  const double half = audiotest::Energy(audiotest::Render(4096));
  // Energy goes with the square of the amplitude, so half the volume gives 0.5 x 0.5 = 0.25. The
  // margin allows for the two renders hearing different stretches of the tune.
  EXPECT_NEAR(half / full, 0.25, 0.1);
  ASSERT_TRUE(plat::MusicSetGlobalVolume(0));
  EXPECT_EQ(audiotest::Energy(audiotest::Render(1024)), 0.0);
  ASSERT_TRUE(plat::MusicSetGlobalVolume(100));
  ASSERT_TRUE(plat::MusicStop());
  EXPECT_EQ(audiotest::Energy(audiotest::Render(1024)), 0.0);
  // No new MusicPlay is needed: the channel outlived the stop of the output. Sound has to be back
  // here, or the silence after MusicStopChannel would prove nothing.
  ASSERT_TRUE(plat::MusicStart());
  EXPECT_GT(audiotest::Energy(audiotest::Render(1024)), 0.0);
  ASSERT_TRUE(plat::MusicStopChannel(mHandle));
  EXPECT_EQ(audiotest::Energy(audiotest::Render(1024)), 0.0);
}

// Several modules at once, each on its own channel.
TEST_F(MusicPlayerTest, CopiesPlayIndependently) {
  const plat::MusicHandle copy = plat::MusicLoad(mFolder.File("song.xm"), plat::kMusicLoopFlag);
  ASSERT_NE(copy, 0u);
  ASSERT_TRUE(plat::MusicPlay(mHandle, 0, plat::MusicRepeat::ModuleDefault, true));
  ASSERT_TRUE(plat::MusicPlay(copy, 2, plat::MusicRepeat::ModuleDefault, true));
  audiotest::Render(256);
  EXPECT_EQ(State().order, 0);
  plat::MusicChannelState other;
  ASSERT_TRUE(plat::MusicGetState(copy, &other));
  EXPECT_EQ(other.order, 2);
  ASSERT_TRUE(plat::MusicFreeModule(copy));
  EXPECT_FALSE(plat::MusicGetState(copy, &other));
  EXPECT_EQ(plat::MusicErrorCode(), plat::kMusicErrorHandle);
}

TEST_F(MusicPlayerTest, ErrorCodes) {
  EXPECT_EQ(plat::MusicLoad(mFolder.File("missing.xm"), 0), 0u);
  EXPECT_EQ(plat::MusicErrorCode(), plat::kMusicErrorFileOpen);
  EXPECT_EQ(plat::MusicLoad(mFolder.File("notes.txt"), 0), 0u);
  EXPECT_EQ(plat::MusicErrorCode(), plat::kMusicErrorFormat);
  EXPECT_FALSE(plat::MusicInit(1, 44100, plat::AudioOutputMode::Manual));
  EXPECT_EQ(plat::MusicErrorCode(), plat::kMusicErrorAlready);
  // Freed first, so that the next MusicInit fails over its device number and not because the
  // player is already running.
  ASSERT_TRUE(plat::MusicFree());
  EXPECT_FALSE(plat::MusicInit(7, 44100, plat::AudioOutputMode::Manual));
  EXPECT_EQ(plat::MusicErrorCode(), plat::kMusicErrorDevice);
  EXPECT_EQ(plat::MusicLoad(mFolder.File("song.xm"), 0), 0u);
  EXPECT_EQ(plat::MusicErrorCode(), plat::kMusicErrorInit);

  // Without an output device, device 1 fails and device 0 still works.
  EXPECT_FALSE(plat::MusicInit(1, 44100, plat::AudioOutputMode::Unavailable));
  EXPECT_EQ(plat::MusicErrorCode(), plat::kMusicErrorDriver);
  EXPECT_TRUE(plat::MusicInit(0, 44100, plat::AudioOutputMode::Unavailable));
  EXPECT_NE(plat::MusicLoad(mFolder.File("song.xm"), 0), 0u);
}

// The generated music: every song of the list starts where the list says,
// and no two tunes sound the same.
TEST_F(MusicPlayerTest, GeneratedSongsStartWhereListedAndDiffer) {
  const gen::GameMusic music = gen::BuildGameMusic();
  // XM bytes under an .mo3 name: the load below passes only if the player accepts them whatever
  // the extension says.
  ASSERT_TRUE(mTree.Write("music.mo3", gen::WriteXm(music.module)));
  const plat::MusicHandle module = plat::MusicLoad(mFolder.File("music.mo3"), plat::kMusicLoopFlag);
  ASSERT_NE(module, 0u);
  std::vector<std::vector<int16_t>> heard;
  for (const gen::JukeboxSong& song : music.songs) {
    ASSERT_TRUE(plat::MusicPlay(module, static_cast<uint32_t>(song.position),
                                plat::MusicRepeat::ModuleDefault, true));
    plat::MusicChannelState state;
    ASSERT_TRUE(plat::MusicGetState(module, &state));
    EXPECT_EQ(state.order, song.position & 0xffff) << song.name;
    std::vector<int16_t> mix = audiotest::Render(44100);
    EXPECT_GT(audiotest::Energy(mix), 1.0) << song.name;
    // Exact comparison of one second of sound with every earlier song. The vector grows in list
    // order, so index i also finds the song's name in music.songs.
    for (size_t i = 0; i < heard.size(); ++i) {
      EXPECT_NE(heard[i], mix) << song.name << " sounds like " << music.songs[i].name;
    }
    heard.push_back(std::move(mix));
  }
}

}  // namespace
