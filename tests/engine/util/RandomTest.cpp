#include "engine/util/Blinker.h"
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <vector>

// Values computed by hand-running the generator as specified (seed words,
// lag 31, bits 6 and up masked to the power of two above n, then mod n).
// Other code may carry the draw inline, so these must never drift.
TEST(Random, SequenceForASeed) {
  Random random(12345);
  std::vector<int> first;
  for (int k = 0; k < 8; ++k) first.push_back(random.Next(1000));
  EXPECT_EQ(first, (std::vector<int>{919, 608, 504, 89, 594, 684, 255, 939}));
  for (int k = 8; k < 100; ++k) random.Next(1000);
  std::vector<int> later;  // after the ring of 55 words has turned over
  for (int k = 0; k < 4; ++k) later.push_back(random.Next(1000));
  EXPECT_EQ(later, (std::vector<int>{64, 185, 249, 410}));

  Random zero(0);
  std::vector<int> fromZero;
  for (int k = 0; k < 6; ++k) fromZero.push_back(zero.Next(100));
  EXPECT_EQ(fromZero, (std::vector<int>{43, 16, 31, 19, 51, 70}));
}

// A raw step hands out the whole word Next draws from, and advances the
// same one sequence: words and draws interleave without drift.
TEST(Random, RawStepIsTheWordNextDrawsFrom) {
  Random random(12345);
  EXPECT_EQ(random.Step(), 609215998);  // Next(1000) would have given 919
  EXPECT_EQ(random.Next(1000), 608);
  EXPECT_EQ(random.Step(), 51215929);
  EXPECT_EQ(random.Next(1000), 89);
  std::vector<int> lowBits;
  for (int k = 0; k < 4; ++k) lowBits.push_back(random.Step() & 1);
  EXPECT_EQ(lowBits, (std::vector<int>{1, 1, 0, 1}));
  EXPECT_EQ(random.Next(1000), 170);
}

TEST(Random, RangesAndDraws) {
  Random a(777);
  Random b(777);
  // Next(0) draws nothing; Next(1) is 0 but draws.
  EXPECT_EQ(a.Next(0), 0);
  EXPECT_EQ(a.Next(1), 0);
  b.Next(5);
  EXPECT_EQ(a.Next(1000), b.Next(1000));

  // A signed draw takes a second draw for the sign.
  a.Next(3, true);
  b.Next(3);
  b.Next(2);
  EXPECT_EQ(a.Next(1000), b.Next(1000));

  bool sawNegative = false;
  bool sawPositive = false;
  for (int k = 0; k < 2000; ++k) {
    const int r = a.Next(-10);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 9);
    const int s = a.Next(3, true);
    ASSERT_GE(s, -2);
    ASSERT_LE(s, 2);
    sawNegative |= s < 0;
    sawPositive |= s > 0;
    const int big = a.Next(-2147483647 - 1);
    ASSERT_GE(big, 0);
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);

  Random again(777);
  a.Seed(777);
  for (int k = 0; k < 50; ++k) EXPECT_EQ(a.Next(1 << 20), again.Next(1 << 20));
}

TEST(Blinker, PeriodOfTwentyFive) {
  Blinker blinker;
  EXPECT_EQ(blinker.Period(), 100);
  blinker.SetPeriod(25);
  std::vector<int> changes;
  int onCount = 0;
  for (int update = 1; update <= 100; ++update) {
    blinker.Update();
    if (blinker.IsChanged()) changes.push_back(update);
    if (blinker.IsOn()) ++onCount;
    EXPECT_EQ(blinker.IsOn(), (update / 25) % 2 == 1) << "update " << update;
  }
  EXPECT_EQ(changes, (std::vector<int>{25, 50, 75, 100}));
  EXPECT_EQ(onCount, 50);
}
