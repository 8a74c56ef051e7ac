#pragma once
// Random: the program's one random-number generator, an additive lagged
// generator over 55 words of 30 bits. Every new word is the sum of the
// words made 55 and 24 steps earlier; bits 6 and up of it give the result.
// The program's generator is Random::Global(), seeded from the tick count
// on first use; tests may reseed it or build their own.

#include <cstdint>

class Random {
 public:
  explicit Random(uint32_t tickCount);
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;
  virtual ~Random();

  // The shared generator every game system draws from.
  static Random& Global();

  // Restarts the sequence as a generator built at that tick count would.
  void Seed(uint32_t tickCount);

  // A value in [0, |n|); 0 without drawing when n is 0. With maybeNegative
  // a second draw of Next(2) negates the value when it gives 1.
  int32_t Next(int32_t n, bool maybeNegative = false);

  // One raw step of the generator: the new 30-bit word, which also replaces
  // the oldest state word. Next draws through it; code that needs other bits
  // of a draw than Next's (bits 6 and up) takes the word itself, e.g. the
  // lowest bit for a coin flip, and keeps the one shared sequence.
  int32_t Step();

 private:
  static constexpr int kWordCount = 55;
  static constexpr int kLag = 31;  // j starts this far ahead of i
  static constexpr uint32_t kWordMask = 0x3FFFFFFF;

  int32_t mI = 0;              // index of the word replaced next, 0..54
  int32_t mJ = kLag;           // index of the partner word, 0..54
  int32_t mS[kWordCount] = {};  // state words, 30 significant bits each
};
