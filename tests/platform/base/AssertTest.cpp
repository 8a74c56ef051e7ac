/*
 * Installs a counting handler and checks that TW_ASSERT calls it for the false condition but not
 * for the true one.
 */
#include "platform/base/Assert.h"

#include <gtest/gtest.h>

namespace {

int gFailures = 0;
void CountingHandler(const char*, const char*, int) { ++gFailures; }

TEST(Assert, RoutesFailuresToTheInstalledHandler) {
  tw::AssertHandler previous = tw::SetAssertHandler(CountingHandler);
  gFailures = 0;
  TW_ASSERT(1 + 1 == 2);
  TW_ASSERT(1 + 1 == 3);
  tw::SetAssertHandler(previous);
  EXPECT_EQ(gFailures, 1);
}

}  // namespace
