#pragma once
// The project's one assert macro. A failed TW_ASSERT calls the installed
// handler (tests install one that fails the current case); the default
// handler prints the condition and aborts. Asserts are for programmer errors
// only; expected failures (a missing file, a bad level) are return values.

namespace tw {

using AssertHandler = void (*)(const char* condition, const char* file, int line);

// Installs a handler and returns the previous one; nullptr restores the default.
AssertHandler SetAssertHandler(AssertHandler handler);

// Called by TW_ASSERT on failure.
void AssertFailed(const char* condition, const char* file, int line);

}  // namespace tw

#define TW_ASSERT(cond) \
  ((cond) ? (void)0 : ::tw::AssertFailed(#cond, __FILE__, __LINE__))
