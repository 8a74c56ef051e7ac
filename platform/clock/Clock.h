#pragma once
// The millisecond tick count. Ticks are uint32 and wrap after about 49.7
// days; every comparison of two ticks goes through TickDiff, a signed
// difference, so the wrap changes nothing.
//
// Clock is the seam the main loop reads time through: the program uses the
// monotonic SystemClock, tests and the headless harness a VirtualClock they
// advance themselves. Both are cheap, single-threaded objects.

#include <cstdint>

namespace plat {

// a - b as a signed count of milliseconds (wrap-safe while the two ticks are
// less than 2^31 ms apart).
inline int32_t TickDiff(uint32_t a, uint32_t b) {
  return static_cast<int32_t>(a - b);
}

class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  // The current tick count in milliseconds.
  virtual uint32_t Ticks() = 0;
  // Gives up the processor for about `ms` milliseconds. A virtual clock
  // advances by exactly that much instead.
  virtual void Sleep(uint32_t ms) = 0;
};

// The monotonic clock of the system (milliseconds since boot, like the tick
// count the game's timing was designed around, truncated to 32 bits).
class SystemClock final : public Clock {
 public:
  uint32_t Ticks() override;
  void Sleep(uint32_t ms) override;

  // The one process-wide instance.
  static SystemClock& Instance();
};

// A clock that moves only when told to.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(uint32_t startTicks = 0) : mTicks(startTicks) {}

  uint32_t Ticks() override { return mTicks; }
  void Sleep(uint32_t ms) override { mTicks += ms; }

  void Set(uint32_t ticks) { mTicks = ticks; }
  void Advance(uint32_t ms) { mTicks += ms; }

 private:
  uint32_t mTicks;  // current tick count, ms; wraps like the real one
};

// The system tick count (SystemClock::Instance().Ticks()), for code that only
// needs a seed or a start time.
uint32_t TickCount();

}  // namespace plat
