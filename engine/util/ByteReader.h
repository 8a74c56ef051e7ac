#pragma once
// ByteReader: bounded little-endian reads over a file's bytes for the model,
// world, collision, material and cache readers. Every read checks the bytes left first; a read
// past the end fails, reads nothing and leaves the reader failed, so a
// truncated or corrupt file is refused instead of read beyond its end.

#include <cstddef>
#include <cstdint>

class String;

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

  [[nodiscard]] bool ReadInt(int32_t& value);
  [[nodiscard]] bool ReadFloat(float& value);
  [[nodiscard]] bool ReadFloats(float* values, size_t count);
  [[nodiscard]] bool ReadBytes(void* out, size_t count);
  // A string of the files: int32 length counting the NUL, then the bytes.
  // Lengths above maxLength, or bytes without a NUL inside them, fail. A
  // length of 0 or less reads as an empty (null) text.
  [[nodiscard]] bool ReadString(String& text, int32_t maxLength);
  // Whether `count` items of `itemBytes` each can still follow; guards
  // counts before anything is allocated for them.
  bool CanHold(int64_t count, size_t itemBytes) const;

  size_t Remaining() const { return mSize - mOffset; }
  size_t Offset() const { return mOffset; }
  void SetOffset(size_t offset) { mOffset = offset <= mSize ? offset : mSize; }
  const uint8_t* Data() const { return mData; }
  size_t Size() const { return mSize; }
  bool Failed() const { return mFailed; }
  void Fail() { mFailed = true; }

 private:
  const uint8_t* mData;  // not owned
  size_t mSize;          // bytes at mData
  size_t mOffset = 0;    // next byte to read
  bool mFailed = false;  // a read or a check failed
};
