// Decoding Ogg Vorbis with the integer decoder and playing a module whose
// sample is Vorbis-compressed, in one process: the two Vorbis decoders must
// not bind to each other's symbols (that aborts or plays silence).

#include "platform/music/MusicPlayer.h"
#include "platform/sound/OggFile.h"
#include "tests/platform/sound/AudioFixtures.h"
#include "tools/gen/Generator.h"
#include "tools/gen/ModuleWriter.h"
#include "tools/gen/OggWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The step is in radians per frame: 0.05 at 22050 Hz is a tone of about 175 Hz. The peak of 12000
// stays well inside 16 bits.
std::vector<int16_t> Sine(int frames, float step) {
  std::vector<int16_t> pcm;
  for (int i = 0; i < frames; ++i) pcm.push_back(static_cast<int16_t>(12000 * std::sin(i * step)));
  return pcm;
}

// Normalised, so 1 means the same shape at any loudness. Silence on either side gives 0 instead of
// a division by zero, and so fails the thresholds below. Both inputs need at least n samples.
double Correlation(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t n) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += double(a[i]) * b[i];
    aa += double(a[i]) * a[i];
    bb += double(b[i]) * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// A module playing one note of a non-looped sine sample, stored plain or
// Vorbis-compressed.
std::vector<uint8_t> SineModule(bool vorbis) {
  gen::ModuleSpec spec;
  spec.channels = 2;
  gen::ModuleSample sample;
  sample.name = "sine";
  sample.pcm = Sine(8000, 0.1f);
  sample.vorbis = vorbis;
  spec.samples.push_back(sample);
  gen::ModulePattern pattern;
  pattern.rows = 16;
  pattern.At(0, 0, 2).note = 49;
  // Instruments count from 1 in a module, so this is the first sample added above.
  pattern.At(0, 0, 2).instrument = 1;
  spec.patterns.push_back(pattern);
  spec.orders = {0};
  return gen::WriteXm(spec);
}

TEST(CodecTest, OggDecodesAndVorbisModulePlaysInOneProcess) {
  audiotest::ScratchFolder folder;
  gen::DataTree tree(folder.Path());
  const std::vector<int16_t> pcm = Sine(22050, 0.05f);
  ASSERT_TRUE(tree.Write("tone.ogg", gen::EncodeOggVorbis(pcm, 1, 22050, 0.5f)));
  ASSERT_TRUE(tree.Write("plain.xm", SineModule(false)));
  ASSERT_TRUE(tree.Write("vorbis.xm", SineModule(true)));

  plat::OggFile ogg;
  // The file was written as tone.ogg.
  ASSERT_TRUE(ogg.Open(folder.File("TONE.OGG")));  // game paths match without regard to case
  EXPECT_EQ(ogg.Channels(), 1);
  EXPECT_EQ(ogg.Rate(), 22050);
  ASSERT_EQ(ogg.PcmTotal(), 22050);
  std::vector<int16_t> decoded(22050);
  size_t bytes = 0;
  // One Read may return less than asked, so the loop goes on until all 44100 bytes are in. The
  // check on got also ends the test on an error or early end, where the loop would otherwise never
  // finish.
  while (bytes < decoded.size() * 2) {
    const int64_t got = ogg.Read(reinterpret_cast<uint8_t*>(decoded.data()) + bytes,
                                 static_cast<int32_t>(decoded.size() * 2 - bytes));
    ASSERT_GT(got, 0);
    bytes += static_cast<size_t>(got);
  }
  // Vorbis is lossy, so the samples are compared by shape and not for equality.
  EXPECT_GT(Correlation(pcm, decoded, pcm.size()), 0.99);

  // In manual mode the mix advances only when Render asks for frames, which makes the two
  // recordings comparable.
  ASSERT_TRUE(plat::MusicInit(1, 44100, plat::AudioOutputMode::Manual));
  ASSERT_TRUE(plat::MusicStart());
  const plat::MusicHandle plain = plat::MusicLoad(folder.File("plain.xm"), 0);
  const plat::MusicHandle packed = plat::MusicLoad(folder.File("vorbis.xm"), 0);
  ASSERT_NE(plain, 0u);
  ASSERT_NE(packed, 0u);
  ASSERT_TRUE(plat::MusicPlay(plain, 0, plat::MusicRepeat::Once, true));
  const std::vector<int16_t> reference = audiotest::Render(8192);
  // The plain module has to be silent before the packed one starts, or the second recording would
  // hold both.
  ASSERT_TRUE(plat::MusicStopChannel(plain));
  ASSERT_TRUE(plat::MusicPlay(packed, 0, plat::MusicRepeat::Once, true));
  const std::vector<int16_t> heard = audiotest::Render(8192);
  // Checked apart from the correlation, so that a silent decoder shows up as such.
  EXPECT_GT(audiotest::Energy(heard), 10.0);
  EXPECT_GT(Correlation(reference, heard, reference.size()), 0.95);
  EXPECT_TRUE(plat::MusicFree());
}

TEST(CodecTest, BrokenOggIsRefused) {
  audiotest::ScratchFolder folder;
  gen::DataTree tree(folder.Path());
  std::vector<uint8_t> ogg = gen::EncodeOggVorbis(Sine(4000, 0.1f), 1, 22050);
  // An Ogg page header alone takes 27 bytes plus its segment table, so 30 bytes end inside the
  // first page.
  ASSERT_TRUE(tree.Write("cut.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 30)));
  ASSERT_TRUE(tree.WriteText("text.ogg", "not a sound at all"));
  plat::OggFile file;
  EXPECT_FALSE(file.Open(folder.File("cut.ogg")));
  EXPECT_FALSE(file.Open(folder.File("text.ogg")));
  EXPECT_FALSE(file.Open(folder.File("missing.ogg")));
  // After three failed opens there is no stream, and Read answers -1. The encoded bytes merely
  // serve as a buffer of at least 16 bytes.
  EXPECT_EQ(file.Read(ogg.data(), 16), -1);
}

}  // namespace
