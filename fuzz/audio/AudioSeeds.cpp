// Writes the seed corpora of the sound and song-list targets: short
// hand-made ".wav" and ".ogg" files in the formats the loader takes, the
// generated sounds that are small enough, and the generated song list.
//   fuzz_audio_seeds <corpus folder> [<sample-data folder>]
#include "fuzz/util/Seeds.h"
#include "tools/gen/OggWriter.h"
#include "tools/gen/WavWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr uintmax_t kMaxSeedBytes = 16384;  // larger sample files slow every run down

std::vector<int16_t> Tone(int frameCount, int channelCount) {
  std::vector<int16_t> pcm(static_cast<size_t>(frameCount) * channelCount);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((i % 40) * 500 - 10000);
  return pcm;
}

// A WAVE file with a "LIST" chunk between "fmt " and "data", as some
// editors write them: the loader finds the data chunk by its tag.
std::vector<uint8_t> WavWithListChunk() {
  std::vector<uint8_t> wav = gen::WriteWav(Tone(64, 1), 1, 11025);
  const uint8_t list[] = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
  wav.insert(wav.begin() + 36, list, list + sizeof list);
  const uint32_t riffSize = static_cast<uint32_t>(wav.size() - 8);
  for (int i = 0; i < 4; ++i) wav[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
  return wav;
}

}  // namespace

int main(int argc, char** argv) {
  if (!fuzz::HasCorpusArgument(argc, argv)) return 2;
  const std::filesystem::path corpus = argv[1];
  const std::filesystem::path wav = corpus / "wav";
  const std::filesystem::path ogg = corpus / "ogg";
  const std::filesystem::path jukebox = corpus / "jukebox";
  bool ok = true;
  ok &= fuzz::WriteSeed(wav, "mono16.wav", gen::WriteWav(Tone(100, 1), 1, 22050));
  ok &= fuzz::WriteSeed(wav, "stereo8.wav", gen::WriteWav(Tone(80, 2), 2, 44100, 8));
  ok &= fuzz::WriteSeed(wav, "quad16.wav", gen::WriteWav(Tone(20, 4), 4, 8000));
  ok &= fuzz::WriteSeed(wav, "list-chunk.wav", WavWithListChunk());
  ok &= fuzz::WriteSeed(ogg, "mono.ogg", gen::EncodeOggVorbis(Tone(800, 1), 1, 22050));
  ok &= fuzz::WriteSeed(ogg, "stereo.ogg", gen::EncodeOggVorbis(Tone(600, 2), 2, 44100, 0.0f));
  ok &= fuzz::WriteSeed(jukebox, "small.xml",
                        std::string("<SONG><NAME>Title</NAME><HEX>1a</HEX></SONG>\r\n"
                                    "<song>\t<name>Race - No Intro</name><hex>0002001b</hex></song>"
                                    "<OTHER><SONG>x</SONG></OTHER><SONG><NAME>Cut"));
  if (argc > 2) {
    const std::filesystem::path data = argv[2];
    fuzz::CopySeeds(data / "sounds", ".wav", kMaxSeedBytes, wav);
    fuzz::CopySeeds(data / "sounds", ".ogg", kMaxSeedBytes, ogg);
    fuzz::CopySeeds(data, "jukebox.xml", kMaxSeedBytes, jukebox);
  }
  return ok ? 0 : 1;
}
