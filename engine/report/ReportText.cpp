/*
 * Builds report text one byte at a time. Whatever the kind of value, the appending methods end in
 * AppendByte, whose single bounds check prevents an overrun and which terminates the text after
 * each byte. Only element values are escaped, so the tags given to Open and Close must already be
 * valid names.
 */
#include "engine/report/ReportText.h"

#include "platform/crash/CrashHandler.h"

namespace {

constexpr size_t kUntrustedTextBytes = 256;

}  // namespace

ReportText::ReportText(char* buffer, size_t capacity)
    : mBuffer(buffer), mCapacity(capacity), mLength(0) {
  if (mCapacity > 0) mBuffer[0] = '\0';
}

void ReportText::AppendByte(char byte) {
  // One byte stays free for the zero: with a capacity of 8 the text stops at 7 bytes.
  if (mLength + 1 >= mCapacity) return;
  mBuffer[mLength++] = byte;
  mBuffer[mLength] = '\0';
}

void ReportText::Append(const char* text) {
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) AppendByte(*p);
}

void ReportText::AppendValue(const char* text) {
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) {
    // Unsigned, so that bytes from 128 up, as in UTF-8 text, are not dropped as control bytes
    // where char is signed.
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 32 || byte == 127) continue;
    switch (byte) {
      case '&': Append("&amp;"); break;
      case '<': Append("&lt;"); break;
      case '>': Append("&gt;"); break;
      default: AppendByte(*p); break;
    }
  }
}

void ReportText::AppendUntrustedValue(const char* text) {
  if (text == nullptr) {
    Append("(none)");
    return;
  }
  char copy[kUntrustedTextBytes];
  // Copying first means the escaping loop walks only local memory.
  if (plat::SafeCopyText(copy, sizeof(copy), text) < 0) {
    Append("(unreadable)");
    return;
  }
  AppendValue(copy);
}

void ReportText::AppendNumber(uint64_t value, int minDigits) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && count < static_cast<int>(sizeof(digits)));
  // The digits were collected last first, so the padding goes out before they are read backwards:
  // 7 with minDigits 2 gives "07".
  for (int i = count; i < minDigits && i < 20; ++i) AppendByte('0');
  while (count > 0) AppendByte(digits[--count]);
}

void ReportText::AppendSigned(int64_t value) {
  if (value < 0) {
    AppendByte('-');
    // Adding 1 before negating keeps the lowest int64_t from overflowing; -5 becomes 4, then 5.
    AppendNumber(static_cast<uint64_t>(-(value + 1)) + 1);
  } else {
    AppendNumber(static_cast<uint64_t>(value));
  }
}

void ReportText::Open(const char* tag) {
  AppendByte('<');
  Append(tag);
  AppendByte('>');
}

void ReportText::Close(const char* tag) {
  Append("</");
  Append(tag);
  AppendByte('>');
}

void ReportText::Tag(const char* tag, const char* value) {
  Open(tag);
  AppendValue(value);
  Close(tag);
}

void ReportText::UntrustedTag(const char* tag, const char* value) {
  Open(tag);
  AppendUntrustedValue(value);
  Close(tag);
}
