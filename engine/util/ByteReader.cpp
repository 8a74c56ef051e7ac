/*
 * Decodes little-endian values from borrowed memory, moving one shared offset past what was read.
 * Single values go through ReadBytes for their bounds test, while ReadFloats and ReadString also
 * check whole blocks themselves. The failed flag stays set, so after one failure each later read
 * refuses too.
 */
#include "engine/util/ByteReader.h"

#include "engine/util/String.h"
#include "platform/base/LittleEndian.h"

#include <cstring>

bool ByteReader::ReadBytes(void* out, size_t count) {
  // Comparing with the bytes left, rather than adding count to the offset, keeps a huge count from
  // wrapping round.
  if (mFailed || count > Remaining()) {
    mFailed = true;
    return false;
  }
  if (count == 0) return true;  // `out` may then be no buffer at all (an empty array)
  std::memcpy(out, mData + mOffset, count);
  mOffset += count;
  return true;
}

bool ByteReader::ReadInt(int32_t& value) {
  uint8_t bytes[4];
  if (!ReadBytes(bytes, 4)) return false;
  value = le::ReadI32(bytes);
  return true;
}

bool ByteReader::ReadFloat(float& value) {
  uint8_t bytes[4];
  if (!ReadBytes(bytes, 4)) return false;
  value = le::ReadF32(bytes);
  return true;
}

bool ByteReader::ReadFloats(float* values, size_t count) {
  if (!CanHold(static_cast<int64_t>(count), 4)) {
    mFailed = true;
    return false;
  }
  const uint8_t* at = mData + mOffset;
  for (size_t i = 0; i < count; ++i) values[i] = le::ReadF32(at + 4 * i);
  mOffset += count * 4;
  return true;
}

bool ByteReader::ReadString(String& text, int32_t maxLength) {
  int32_t length = 0;
  if (!ReadInt(length)) return false;
  if (length <= 0) {
    text.Assign(nullptr);
    return true;
  }
  if (length > maxLength || static_cast<size_t>(length) > Remaining()) {
    mFailed = true;
    return false;
  }
  const char* bytes = reinterpret_cast<const char*>(mData + mOffset);
  // Assign gets no length, so a NUL must be found within the stated bytes first.
  const void* nul = std::memchr(bytes, 0, static_cast<size_t>(length));
  if (nul == nullptr) {
    mFailed = true;
    return false;
  }
  text.Assign(bytes);
  // Moves by the stored length, not the text's: a length of 8 holding "abc" and a NUL still skips
  // all 8.
  mOffset += static_cast<size_t>(length);
  return true;
}

bool ByteReader::CanHold(int64_t count, size_t itemBytes) const {
  if (mFailed || count < 0) return false;
  if (itemBytes == 0) return true;
  // Dividing avoids an overflowing product; 10 bytes left hold 2 items of 4.
  return static_cast<uint64_t>(count) <= Remaining() / itemBytes;
}
