#include "engine/util/Format.h"

#include <cstdio>
#include <cstring>

namespace {

// The shared buffer. Static storage, so it exists before any global object
// that formats during its own construction.
char gFormatBuffer[kFormatBufferBytes];

}  // namespace

const char* Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const char* text = FormatV(format, arguments);
  va_end(arguments);
  return text;
}

const char* FormatV(const char* format, va_list arguments) {
  if (format == nullptr) {
    gFormatBuffer[0] = '\0';
    return gFormatBuffer;
  }
  // vsnprintf never writes past the buffer and always terminates it, so an
  // over-long result is cut to 2047 bytes instead of overrunning. It writes
  // into a scratch copy first: an argument may be the previous result (the
  // shared buffer itself), which must not be overwritten while it is read.
  char scratch[kFormatBufferBytes];
  const int written = std::vsnprintf(scratch, sizeof(scratch), format, arguments);
  if (written < 0) scratch[0] = '\0';
  std::memcpy(gFormatBuffer, scratch, sizeof(scratch));
  return gFormatBuffer;
}
