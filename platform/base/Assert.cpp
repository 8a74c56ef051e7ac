/*
 * Holds one process-wide handler pointer that is never null, so a failed assert can call it
 * unchecked.
 */
#include "platform/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace tw {
namespace {

void DefaultHandler(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::abort();
}

AssertHandler gHandler = DefaultHandler;

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  AssertHandler previous = gHandler;
  gHandler = handler ? handler : DefaultHandler;
  return previous;
}

void AssertFailed(const char* condition, const char* file, int line) {
  // If the handler returns, execution carries on after the failed assert.
  gHandler(condition, file, line);
}

}  // namespace tw
