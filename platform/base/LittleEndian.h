#pragma once
// Little-endian numbers in byte buffers, as every binary file and settings
// value of the game holds them: reads and writes at a place, a reader that
// walks a buffer whose length was checked before, and a writer that appends.
// Byte by byte, so the host's own order does not matter; floats travel as
// their IEEE bits.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace le {

inline uint16_t ReadU16(const uint8_t* in) {
  return static_cast<uint16_t>(in[0] | in[1] << 8);
}
inline uint32_t ReadU32(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
         static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}
inline int32_t ReadI32(const uint8_t* in) { return static_cast<int32_t>(ReadU32(in)); }
inline float ReadF32(const uint8_t* in) { return std::bit_cast<float>(ReadU32(in)); }

inline void WriteU32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline void WriteI32(uint8_t* out, int32_t value) { WriteU32(out, static_cast<uint32_t>(value)); }
inline void WriteF32(uint8_t* out, float value) { WriteU32(out, std::bit_cast<uint32_t>(value)); }

// Reads one number after another from a buffer long enough for them all.
class Reader {
 public:
  explicit Reader(const uint8_t* data) : mData(data) {}
  uint8_t U8() { return *mData++; }
  uint16_t U16() { return Step(ReadU16(mData), 2); }
  uint32_t U32() { return Step(ReadU32(mData), 4); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() { return std::bit_cast<float>(U32()); }
  // The next `count` bytes as they stand, passed over.
  const uint8_t* Bytes(size_t count) { return Step(mData, count); }

 private:
  template <typename T>
  T Step(T value, size_t size) {
    mData += size;
    return value;
  }
  const uint8_t* mData;  // the next byte; not owned
};

// Appends numbers and bytes to a buffer.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : mOut(out) {}
  void U8(uint8_t value) { mOut.push_back(value); }
  void U16(uint16_t value) {
    mOut.push_back(static_cast<uint8_t>(value));
    mOut.push_back(static_cast<uint8_t>(value >> 8));
  }
  void U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) mOut.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void F32(float value) { U32(std::bit_cast<uint32_t>(value)); }
  // Bytes as they stand in memory.
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    mOut.insert(mOut.end(), bytes, bytes + size);
  }

 private:
  std::vector<uint8_t>& mOut;  // not owned
};

}  // namespace le
