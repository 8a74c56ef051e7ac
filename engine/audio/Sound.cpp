/*
 * Turns an .ogg or .wav file into a set of voices that share the work of playing one effect. Load
 * picks the file, and LoadOgg or LoadWav describes the format, creates a device buffer, fills it
 * between Lock and Unlock and hands it to AddVoices. Until that last step mVoices stays empty, so
 * a failure at any earlier stage leaves a silent sound. Playing then goes through TakeVoice, which
 * rotates mNextVoice over the voices.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundVoice.h"
#include "engine/report/DebugLog.h"
#include "engine/util/String.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"
#include "platform/sound/OggFile.h"
#include "platform/sound/SoundDevice.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kWavCaption = "HEY";
constexpr int32_t kOggReadChunk = 4096;  // bytes decoded per read call

// A sound that stays silent names its file and why in the log.
void NotLoaded(const char* path, const char* why) { DebugPrint("Sound %s not loaded: %s", path, why); }

// WAVE header fields at the fixed offsets the sound files use.
constexpr size_t kFormatTagOffset = 20;
constexpr size_t kChannelsOffset = 22;
constexpr size_t kRateOffset = 24;
constexpr size_t kBlockAlignOffset = 32;
constexpr size_t kDataSearchStart = 34;  // also the end of the fixed fields

// Gives false when fewer than four bytes remain at `at`, so callers may probe a short file without
// checking its length first.
bool TagAt(const std::vector<uint8_t>& bytes, size_t at, const char* tag) {
  return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

Sound::Sound(SoundManager* manager) : mManager(manager) {}

Sound::~Sound() {
  // Deleting a voice also stops its buffer, so this has to happen while the device still exists;
  // SoundManager deletes its sounds before it resets the device.
  for (int i = 0; i < mVoices.Count(); ++i) delete static_cast<SoundVoice*>(mVoices.At(i));
  mVoices.Clear();
}

SoundVoice* Sound::Voice(int32_t index) const { return static_cast<SoundVoice*>(mVoices.At(index)); }

// ---------------------------------------------------------------------------

void Sound::Load(const char* name, int32_t extraVoices) {
  String path;
  path.Format("%s.ogg", name);
  // The choice rests on existence alone: an .ogg that exists but does not decode is not replaced
  // by the .wav of the same name.
  if (plat::FileExists(path.Text())) {
    LoadOgg(path.Text(), extraVoices);
    return;
  }
  path.Format("%s.wav", name);
  if (plat::FileExists(path.Text())) {
    LoadWav(path.Text(), extraVoices);
    return;
  }
  // Without a device silence is the normal state, so a missing file is logged only when there is
  // one.
  if (mManager->Device() != nullptr) NotLoaded(name, "no .ogg or .wav file of that name");
}

void Sound::LoadOgg(const char* path, int32_t extraVoices) {
  plat::SoundDevice* device = mManager->Device();
  if (device == nullptr) return;
  plat::OggFile ogg;
  if (!ogg.Open(path)) {
    NotLoaded(path, plat::LastFileError().c_str());
    return;
  }
  const int32_t channels = ogg.Channels();
  const int32_t rate = ogg.Rate();
  const int64_t frames = ogg.PcmTotal();
  // Tested before the values are narrowed to unsigned fields and multiplied into sizes below.
  if (channels <= 0 || rate <= 0 || frames <= 0) {
    NotLoaded(path, "no channels, rate or length");
    return;
  }
  plat::PcmFormat format;
  format.formatTag = plat::kPcmFormatTag;
  format.channels = static_cast<uint16_t>(channels);
  format.samplesPerSecond = static_cast<uint32_t>(rate);
  format.bitsPerSample = 16;
  // Two bytes per 16-bit sample: stereo gives 4 bytes a frame, and at 44100 frames a second 176400
  // bytes a second.
  format.blockAlign = static_cast<uint16_t>(channels * 2);
  format.avgBytesPerSecond = format.samplesPerSecond * format.blockAlign;
  // The product is formed in 64 bits so that the limit is tested before the cast to uint32_t. For
  // 44100 Hz stereo the limit is a little over three hours.
  const int64_t length = frames * format.blockAlign;
  if (length > 0x7fffffff) {
    NotLoaded(path, "too long");
    return;
  }
  std::unique_ptr<plat::SoundBuffer> buffer =
      device->CreateBuffer(format, static_cast<uint32_t>(length));
  if (!buffer) {
    NotLoaded(path, "no sound buffer for its format");
    return;
  }
  void* bytes = nullptr;
  uint32_t size = 0;
  if (!buffer->Lock(&bytes, &size)) {
    NotLoaded(path, "its sound buffer could not be filled");
    return;
  }
  uint32_t done = 0;
  // Read may return fewer bytes than asked for, so `done` advances by what arrived. With full
  // reads a buffer of 10000 bytes fills as 4096, 4096 and 1808.
  while (done < size) {
    const int32_t want = static_cast<int32_t>(std::min<uint32_t>(size - done, kOggReadChunk));
    const int64_t got = ogg.Read(static_cast<uint8_t*>(bytes) + done, want);
    if (got <= 0) break;  // the end, or a broken stream: the rest stays silent
    done += static_cast<uint32_t>(got);
  }
  if (!buffer->Unlock(bytes, size)) {
    NotLoaded(path, "its sound buffer could not be filled");
    return;
  }
  AddVoices(std::move(buffer), extraVoices);
}

// The header is read at fixed offsets as the sound files were written, then
// the data chunk is found by its tag. Every read is checked against the
// file's length: a short file, a header without channels or a data size past
// the end gives the numbered message or the bytes that are there, never a
// read outside the file.
void Sound::LoadWav(const char* path, int32_t extraVoices) {
  plat::SoundDevice* device = mManager->Device();
  if (device == nullptr) return;
  std::vector<uint8_t> file;
  if (!plat::ReadWholeFile(path, file)) {
    NotLoaded(path, plat::LastFileError().c_str());
    plat::ShowMessageBox(path, "Could not load sound");
    return;
  }
  if (!TagAt(file, 0, "RIFF")) {
    NotLoaded(path, "no RIFF header");
    plat::ShowMessageBox(kWavCaption, "Could not load sound (1)");
    return;
  }
  // In a RIFF file the form type follows the 4-byte tag and a 4-byte length, hence offset 8.
  if (!TagAt(file, 8, "WAVE")) {
    NotLoaded(path, "not a WAVE file");
    plat::ShowMessageBox(kWavCaption, "Could not load sound (2)");
    return;
  }
  // A file too short for the fixed fields cannot hold a data chunk either.
  size_t dataTag = file.size();
  if (file.size() >= kDataSearchStart) {
    // The search goes byte by byte and takes the first match; chunk lengths are not followed. With
    // a plain 16-byte format chunk the tag is found at 12 + 8 + 16 = 36.
    for (size_t at = kDataSearchStart; at + 4 <= file.size(); ++at) {
      if (TagAt(file, at, "data")) {
        dataTag = at;
        break;
      }
    }
  }
  // One test covers two cases: no tag found, where dataTag still equals the file size, and a tag
  // without room for its 4-byte length. Passing it also proves the file holds at least 42 bytes,
  // so the fixed header reads below stay in range.
  if (dataTag + 8 > file.size()) {
    NotLoaded(path, "no data chunk");
    plat::ShowMessageBox(kWavCaption, "Could not load sound (3)");
    return;
  }
  plat::PcmFormat format;
  format.formatTag = le::ReadU16(&file[kFormatTagOffset]);
  format.channels = le::ReadU16(&file[kChannelsOffset]);
  format.samplesPerSecond = le::ReadU32(&file[kRateOffset]);
  // The bit depth is derived from the block size, not read from the header: 4 bytes over 2
  // channels give 16 bits.
  format.blockAlign = le::ReadU16(&file[kBlockAlignOffset]);
  // No channels gives no bit depth, and the buffer below is refused.
  format.bitsPerSample =
      format.channels != 0 ? static_cast<uint16_t>(format.blockAlign / format.channels * 8) : 0;
  format.avgBytesPerSecond = format.samplesPerSecond * format.blockAlign;
  const size_t dataStart = dataTag + 8;
  // A length past the end is cut to the bytes present: in a 1000-byte file with the tag at 36 the
  // data starts at 44, so a stated 5000 becomes 956.
  const uint32_t dataSize = static_cast<uint32_t>(
      std::min<size_t>(le::ReadU32(&file[dataTag + 4]), file.size() - dataStart));

  std::unique_ptr<plat::SoundBuffer> buffer = device->CreateBuffer(format, dataSize);
  if (!buffer) {
    NotLoaded(path, "no sound buffer for its format");
    plat::ShowMessageBox(kWavCaption, "Could not load sound (4)");
    return;
  }
  void* bytes = nullptr;
  uint32_t size = 0;
  if (!buffer->Lock(&bytes, &size)) {
    NotLoaded(path, "its sound buffer could not be filled");
    plat::ShowMessageBox(kWavCaption, "Could not load sound (5)");
    return;
  }
  // The locked size comes from the buffer and need not equal the request, so the smaller of the
  // two bounds the copy.
  std::memcpy(bytes, file.data() + dataStart, std::min<uint32_t>(size, dataSize));
  if (!buffer->Unlock(bytes, size)) {
    NotLoaded(path, "its sound buffer could not be filled");
    plat::ShowMessageBox(kWavCaption, "Could not load sound (6)");
    return;
  }
  AddVoices(std::move(buffer), extraVoices);
}

void Sound::AddVoices(std::unique_ptr<plat::SoundBuffer> buffer, int32_t extraVoices) {
  std::vector<std::unique_ptr<plat::SoundBuffer>> duplicates;
  // The duplicates are made before the original is moved into its voice, since `buffer` is null
  // after the move. An extraVoices of 3 gives four voices; 0 gives one.
  for (int32_t i = 0; i < extraVoices; ++i) duplicates.push_back(buffer->Duplicate());
  mVoices.Add(new SoundVoice(mManager, std::move(buffer)));
  for (auto& duplicate : duplicates) mVoices.Add(new SoundVoice(mManager, std::move(duplicate)));
}

// ---------------------------------------------------------------------------

SoundVoice* Sound::TakeVoice() {
  // mNextVoice may stand one past the last voice, where the lookup gives null and the turn
  // restarts. With three voices the order is 0, 1, 2, 0. With none the second lookup is null as
  // well, so callers must expect null.
  SoundVoice* voice = Voice(mNextVoice);
  if (voice == nullptr) {
    mNextVoice = 0;
    voice = Voice(0);
  }
  ++mNextVoice;
  return voice;
}

void Sound::Play(float volume) {
  // A muted play returns before TakeVoice and so does not use up a turn.
  if (mManager->Device() == nullptr || mManager->mMasterVolume == 0.0f) return;
  SoundVoice* voice = TakeVoice();
  if (voice != nullptr) voice->Play(volume);
}

SoundVoice* Sound::NextVoice() {
  // The master volume is not tested here, so a caller can take a voice while muted. The voice
  // stays in the rotation, and a later Play can reach it again.
  if (mManager->Device() == nullptr) return nullptr;
  return TakeVoice();
}

void Sound::PlayAt(float x, float y, float z, float volume) {
  // The distance is measured once, at the start; a sound already playing does not follow moving
  // listeners.
  Play(volume * mManager->VolumeAt(x, y, z));
}
