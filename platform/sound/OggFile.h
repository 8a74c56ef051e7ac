#pragma once
// OggFile: an Ogg Vorbis stream opened through the integer decoder's file
// layer (open from an opened file with the default callbacks, stream
// information, total PCM frames, 16-bit reads, clear). The decoder is linked
// statically with its symbols hidden, so it never meets the floating-point
// decoder the music library brings into the same process.

#include <cstdint>
#include <memory>
#include <string_view>

namespace plat {

class OggFile {
 public:
  OggFile();
  OggFile(const OggFile&) = delete;
  OggFile& operator=(const OggFile&) = delete;
  // Clears the decoder, which closes the file.
  ~OggFile();

  // Opens a game path for binary reading and the stream on it. False when
  // the file cannot be opened or is no Vorbis stream (the file is closed).
  [[nodiscard]] bool Open(std::string_view gamePath);

  int32_t Channels() const;
  int32_t Rate() const;
  // Total PCM frames over all links; a negative value when unknown.
  int64_t PcmTotal() const;
  // Decodes up to `byteCount` bytes of interleaved 16-bit little-endian
  // samples; returns the bytes written, 0 at the end, negative on an error.
  int64_t Read(void* buffer, int32_t byteCount);

  void Close();

 private:
  struct Decoder;
  std::unique_ptr<Decoder> mDecoder;  // the open stream; null when closed
};

}  // namespace plat
