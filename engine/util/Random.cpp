/*
 * Produces pseudo-random integers from a ring of state words. Seed fills the ring from one number,
 * Step replaces the oldest word and moves both indexes on, and Next cuts a Step result down to a
 * range. Since all draws advance the same state, an added or dropped draw changes all that follow.
 */
#include "engine/util/Random.h"

#include <chrono>

namespace {

uint32_t TickCountMs() {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  using std::chrono::steady_clock;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

Random::Random(uint32_t tickCount) { Seed(tickCount); }

Random::~Random() = default;

Random& Random::Global() {
  static Random random(TickCountMs());
  return random;
}

void Random::Seed(uint32_t tickCount) {
  mS[0] = static_cast<int32_t>(tickCount & kWordMask);
  mS[1] = 1;
  for (int k = 2; k < kWordCount; ++k) {
    mS[k] = static_cast<int32_t>((static_cast<uint32_t>(mS[k - 2]) + static_cast<uint32_t>(mS[k - 1])) & kWordMask);
  }
  // With mJ 31 places ahead of the oldest word, the partner is the word made 55 - 31 = 24 steps
  // ago.
  mI = 0;
  mJ = kLag;
}

int32_t Random::Next(int32_t n, bool maybeNegative) {
  if (n == 0) return 0;
  // |n| in unsigned arithmetic, so the most negative int32 is no overflow.
  const uint32_t range = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  uint64_t mask = 2;
  while (mask < range) mask <<= 1;
  const uint32_t v = static_cast<uint32_t>(Step());
  // For n = 6 the mask is 8, so three bits give 0..7, and the remainder folds 6 and 7 onto 0 and
  // 1.
  int32_t r = static_cast<int32_t>(((v >> 6) & static_cast<uint32_t>(mask - 1)) % range);
  if (maybeNegative && Next(2, false) == 1) r = -r;
  return r;
}

int32_t Random::Step() {
  const uint32_t v = (static_cast<uint32_t>(mS[mJ]) + static_cast<uint32_t>(mS[mI])) & kWordMask;
  mS[mI] = static_cast<int32_t>(v);
  mI = mI == kWordCount - 1 ? 0 : mI + 1;
  mJ = mJ == kWordCount - 1 ? 0 : mJ + 1;
  return static_cast<int32_t>(v);
}
