#pragma once
// ReportText: a text built in a fixed buffer the caller owns, for the crash
// report, which is written from a signal handler: nothing here allocates,
// locks or faults. Appends past the capacity are dropped (the text is cut,
// never overrun), and the text is kept zero-terminated.
//
// Values written into elements are XML-escaped ('&', '<', '>') and lose
// their control bytes, so a value can neither end its element early nor
// break a line of the report.

#include <cstddef>
#include <cstdint>

class ReportText {
 public:
  // `capacity` bytes at `buffer`, one of them kept for the terminating zero.
  ReportText(char* buffer, size_t capacity);
  ReportText(const ReportText&) = delete;
  ReportText& operator=(const ReportText&) = delete;

  // Appends trusted text as it is.
  void Append(const char* text);
  // Appends a value escaped for an element's content.
  void AppendValue(const char* text);
  // Appends text behind a pointer that may be stale: copied through
  // plat::SafeCopyText first (at most 255 bytes), "(unreadable)" when the
  // pointer cannot be read, "(none)" when it is null.
  void AppendUntrustedValue(const char* text);
  // Appends a number in decimal, with leading zeros to `minDigits`.
  void AppendNumber(uint64_t value, int minDigits = 1);
  // Appends a signed number in decimal.
  void AppendSigned(int64_t value);
  // "<tag>" and "</tag>" around whatever the caller appends in between.
  void Open(const char* tag);
  void Close(const char* tag);
  // "<tag>value</tag>", the value escaped.
  void Tag(const char* tag, const char* value);
  // "<tag>value</tag>" of a value behind a pointer that may be stale (see
  // AppendUntrustedValue).
  void UntrustedTag(const char* tag, const char* value);

  const char* Text() const { return mBuffer; }
  size_t Length() const { return mLength; }

 private:
  void AppendByte(char byte);

  char* mBuffer;     // the caller's buffer; not owned
  size_t mCapacity;  // bytes at mBuffer, > 0
  size_t mLength;    // bytes used, < mCapacity
};
