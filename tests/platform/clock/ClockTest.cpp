/*
 * Checks signed tick differences and two clocks, one moved by hand and one that really waits.
 */
#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(TickDiff, IsSignedAcrossTheWrap) {
  struct Case {
    const char* name;
    uint32_t a, b;
    int32_t expect;
  };
  const Case cases[] = {
      {"plain", 1000u, 400u, 600},
      {"behind", 400u, 1000u, -600},
      {"a just past the wrap", 5u, 0xFFFFFFFBu, 10},
      {"b just past the wrap", 0xFFFFFFFBu, 5u, -10},
      {"equal at the top", 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
  };
  for (const Case& c : cases) {
    // The difference is taken modulo 2^32 and read as signed: 5 - 0xFFFFFFFB gives 10.
    EXPECT_EQ(plat::TickDiff(c.a, c.b), c.expect) << c.name;
  }
}

TEST(VirtualClock, MovesOnlyWhenToldAndWraps) {
  plat::VirtualClock clock(0xFFFFFFFEu);
  EXPECT_EQ(clock.Ticks(), 0xFFFFFFFEu);
  clock.Sleep(1);
  EXPECT_EQ(clock.Ticks(), 0xFFFFFFFFu);
  clock.Advance(3);
  // 0xFFFFFFFF plus 3 wraps to 2.
  EXPECT_EQ(clock.Ticks(), 2u);
  clock.Set(77);
  EXPECT_EQ(clock.Ticks(), 77u);
}

TEST(SystemClock, NeverRunsBackwards) {
  plat::SystemClock& clock = plat::SystemClock::Instance();
  const uint32_t first = clock.Ticks();
  clock.Sleep(2);
  // TickDiff keeps this right even if the counter wraps during the sleep.
  EXPECT_GE(plat::TickDiff(clock.Ticks(), first), 1);
}

}  // namespace
