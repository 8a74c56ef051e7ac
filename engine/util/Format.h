#pragma once
// Format: printf with the C library's rules into one shared 2048-byte
// buffer. The returned text stays valid until the next call (a second call
// overwrites the first result); results longer than 2047 bytes are cut to
// 2047. Single-threaded, as the whole program is.

#include <cstdarg>

const char* Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* FormatV(const char* format, va_list arguments);

constexpr int kFormatBufferBytes = 2048;  // size of the shared buffer, NUL included
