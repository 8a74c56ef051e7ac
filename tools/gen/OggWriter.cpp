/*
 * Builds a complete Ogg Vorbis stream in memory from interleaved 16-bit samples, calling the
 * encoder library through a table of function pointers filled at run time. The encode sets up the
 * codec state, puts three header packets on pages of their own, then feeds the samples in chunks
 * and drains the finished blocks after each one. Blocks become packets, packets become pages, and
 * pages are copied to the result. A library that cannot be loaded, bad arguments or refused
 * settings give an empty vector.
 */
#include "tools/gen/OggWriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <vorbis/vorbisenc.h>

namespace gen {
namespace {

// The encoder's vorbis_* calls are looked up in the encoder library itself.
// A program that also links the game's integer decoder statically has that
// decoder's functions of the same names inside it, with other structures;
// calls written directly here would bind to those and crash.
struct Encoder {
  decltype(&vorbis_info_init) info_init = nullptr;
  decltype(&vorbis_info_clear) info_clear = nullptr;
  decltype(&vorbis_encode_init_vbr) encode_init_vbr = nullptr;
  decltype(&vorbis_comment_init) comment_init = nullptr;
  decltype(&vorbis_comment_clear) comment_clear = nullptr;
  decltype(&vorbis_analysis_init) analysis_init = nullptr;
  decltype(&vorbis_block_init) block_init = nullptr;
  decltype(&vorbis_block_clear) block_clear = nullptr;
  decltype(&vorbis_dsp_clear) dsp_clear = nullptr;
  decltype(&vorbis_analysis_headerout) analysis_headerout = nullptr;
  decltype(&vorbis_analysis_buffer) analysis_buffer = nullptr;
  decltype(&vorbis_analysis_wrote) analysis_wrote = nullptr;
  decltype(&vorbis_analysis_blockout) analysis_blockout = nullptr;
  decltype(&vorbis_analysis) analysis = nullptr;
  decltype(&vorbis_bitrate_addblock) bitrate_addblock = nullptr;
  decltype(&vorbis_bitrate_flushpacket) bitrate_flushpacket = nullptr;
  bool ok = false;
};

template <class Fn>
bool Bind(void* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(library, name));
  return fn != nullptr;
}

const Encoder& TheEncoder() {
  static const Encoder encoder = [] {
    Encoder e;
    // The lookup runs once, on first use, and the handle stays open, so the pointers hold for the
    // rest of the run. RTLD_LOCAL keeps the library's names out of the global scope.
    void* library = dlopen("libvorbisenc.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return e;
    // The chain stops at the first name that is not found and leaves the later pointers null, so
    // no pointer may be called unless `ok` is true.
    e.ok = Bind(library, "vorbis_info_init", e.info_init) &&
           Bind(library, "vorbis_info_clear", e.info_clear) &&
           Bind(library, "vorbis_encode_init_vbr", e.encode_init_vbr) &&
           Bind(library, "vorbis_comment_init", e.comment_init) &&
           Bind(library, "vorbis_comment_clear", e.comment_clear) &&
           Bind(library, "vorbis_analysis_init", e.analysis_init) &&
           Bind(library, "vorbis_block_init", e.block_init) &&
           Bind(library, "vorbis_block_clear", e.block_clear) &&
           Bind(library, "vorbis_dsp_clear", e.dsp_clear) &&
           Bind(library, "vorbis_analysis_headerout", e.analysis_headerout) &&
           Bind(library, "vorbis_analysis_buffer", e.analysis_buffer) &&
           Bind(library, "vorbis_analysis_wrote", e.analysis_wrote) &&
           Bind(library, "vorbis_analysis_blockout", e.analysis_blockout) &&
           Bind(library, "vorbis_analysis", e.analysis) &&
           Bind(library, "vorbis_bitrate_addblock", e.bitrate_addblock) &&
           Bind(library, "vorbis_bitrate_flushpacket", e.bitrate_flushpacket);
    return e;
  }();
  return encoder;
}

// A page only points into memory the stream owns, so its bytes are copied out before the next call
// on that stream.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int32_t channels,
                                     int32_t rate, float quality) {
  std::vector<uint8_t> out;
  const Encoder& v = TheEncoder();
  if (!v.ok || channels < 1 || channels > 2 || rate <= 0) return out;
  vorbis_info info;
  v.info_init(&info);
  if (v.encode_init_vbr(&info, channels, rate, quality) != 0) {
    v.info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  v.comment_init(&comment);
  vorbis_dsp_state dsp;
  v.analysis_init(&dsp, &info);
  vorbis_block block;
  v.block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x7457);  // any serial number

  ogg_packet header;
  ogg_packet headerComment;
  ogg_packet headerCode;
  v.analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing forces the headers out even though they do not fill a page, because Vorbis audio must
  // begin on a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  // A trailing partial frame is dropped: 5 samples in stereo make 2 frames.
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  constexpr size_t kChunk = 1024;
  size_t done = 0;
  bool ended = false;
  while (!ended) {
    // `done` never passes `frames`, so the unsigned subtraction cannot wrap. 2500 frames go in as
    // 1024, 1024, 452 and then 0, which marks the end.
    const size_t n = std::min(kChunk, frames - done);
    if (n == 0) {
      v.analysis_wrote(&dsp, 0);  // end of stream
    } else {
      float** buffer = v.analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        for (int32_t c = 0; c < channels; ++c) {
          // Interleaved samples are split into one array per channel and scaled to -1 .. just
          // under 1; the right sample of stereo frame 3 is samples[7].
          buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
        }
      }
      v.analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    while (v.analysis_blockout(&dsp, &block) == 1) {
      // No packet is taken here, because the bitrate manager hands packets out in the flush loop
      // below.
      v.analysis(&block, nullptr);
      v.bitrate_addblock(&block);
      ogg_packet packet;
      while (v.bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page) != 0) ended = true;
        }
      }
    }
    // The zero-length pass is the last one even if no end page was seen; whatever is still queued
    // is flushed after the loop.
    if (n == 0) ended = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  // Torn down in reverse order of setup, since the block refers to the dsp state and that state to
  // the info.
  ogg_stream_clear(&stream);
  v.block_clear(&block);
  v.dsp_clear(&dsp);
  v.comment_clear(&comment);
  v.info_clear(&info);
  return out;
}

}  // namespace gen
