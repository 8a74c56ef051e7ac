/*
 * Compares texts byte by byte with ASCII capitals folded to small letters; the whole-text and
 * prefix tests share one counted loop.
 */
#include "engine/util/SameText.h"

#include <cstring>

namespace {

unsigned char Folded(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

}  // namespace

bool SameTextPrefix(const char* a, const char* b, size_t count) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (size_t i = 0; i < count; ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
    // Both end here; an end in only one fails the test above, so neither is read past its NUL.
    if (a[i] == '\0') return true;
  }
  return true;
}

bool SameText(const char* a, const char* b) { return SameTextPrefix(a, b, static_cast<size_t>(-1)); }

bool HasPrefix(const char* text, const char* prefix) {
  return SameTextPrefix(text, prefix, prefix != nullptr ? std::strlen(prefix) : 0);
}
