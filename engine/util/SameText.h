#pragma once
// The one case-insensitive comparison of names, ids, tags and key names.
// Only the ASCII letters fold (every name the game reads is ASCII); a null
// text counts as the empty text.

#include <cstddef>

// Whether the two texts are the same, case aside.
bool SameText(const char* a, const char* b);
// Whether the first `count` bytes of the texts are the same, case aside
// (a text shorter than `count` must end where the other does).
bool SameTextPrefix(const char* a, const char* b, size_t count);
// Whether `text` begins with `prefix`, case aside.
bool HasPrefix(const char* text, const char* prefix);
