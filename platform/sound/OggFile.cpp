/*
 * Wraps one decoder stream and its file: Open builds both, the queries and Read work on them, and
 * Close, also run by the destructor and at the start of Open, frees them. While closed, the
 * queries and Read answer with 0 or -1 and do not touch the decoder.
 */
#include "platform/sound/OggFile.h"

#include "platform/files/Files.h"

#include <cstdio>
#include <string>

#include <tremor/ivorbisfile.h>

namespace plat {

struct OggFile::Decoder {
  OggVorbis_File file;  // owns the FILE* handed to ov_open once that succeeded
};

OggFile::OggFile() = default;

OggFile::~OggFile() { Close(); }

bool OggFile::Open(std::string_view gamePath) {
  Close();
  const std::string hostPath = ResolvePath(gamePath);
  FILE* file = std::fopen(hostPath.c_str(), "rb");
  if (file == nullptr) {
    NoteFileError("open", hostPath);
    return false;
  }
  auto decoder = std::make_unique<Decoder>();
  if (ov_open(file, &decoder->file, nullptr, 0) != 0) {
    std::fclose(file);  // on failure the decoder leaves the file to us
    NoteFileError("decode", hostPath, "not an Ogg Vorbis stream");
    return false;
  }
  // Stored only after ov_open succeeded, so a failed Open leaves the object closed and Close never
  // clears a half-opened stream.
  mDecoder = std::move(decoder);
  return true;
}

int32_t OggFile::Channels() const {
  if (!mDecoder) return 0;
  vorbis_info* info = ov_info(&mDecoder->file, -1);
  return info != nullptr ? info->channels : 0;
}

int32_t OggFile::Rate() const {
  if (!mDecoder) return 0;
  vorbis_info* info = ov_info(&mDecoder->file, -1);
  return info != nullptr ? static_cast<int32_t>(info->rate) : 0;
}

int64_t OggFile::PcmTotal() const {
  if (!mDecoder) return -1;
  return ov_pcm_total(&mDecoder->file, -1);
}

int64_t OggFile::Read(void* buffer, int32_t byteCount) {
  if (!mDecoder) return -1;
  int bitstream = 0;
  // May return fewer bytes than asked for before the end, so callers loop until 0 or a negative
  // value.
  return ov_read(&mDecoder->file, static_cast<char*>(buffer), byteCount, &bitstream);
}

void OggFile::Close() {
  if (!mDecoder) return;
  // Must precede the reset: Decoder has no destructor of its own, so freeing it alone would leak
  // the decoder's memory and the open file.
  ov_clear(&mDecoder->file);
  mDecoder.reset();
}

}  // namespace plat
