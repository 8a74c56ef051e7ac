/*
 * Turns the system's monotonic time into 32-bit millisecond ticks and sleeps through nanosleep,
 * with one shared instance behind TickCount.
 */
#include "platform/clock/Clock.h"

#include <ctime>

namespace plat {

uint32_t SystemClock::Ticks() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Summed in 64 bits so that only the final cast wraps: 4294968 s gives tick 704.
  const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u +
                      static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

void SystemClock::Sleep(uint32_t ms) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(ms / 1000u);
  // nanosleep wants nanoseconds below one second: 1500 ms becomes 1 s and 500000000 ns.
  ts.tv_nsec = static_cast<long>(ms % 1000u) * 1000000L;
  // An interrupted sleep simply ends early; the caller re-reads the clock.
  nanosleep(&ts, nullptr);
}

SystemClock& SystemClock::Instance() {
  static SystemClock clock;
  return clock;
}

uint32_t TickCount() { return SystemClock::Instance().Ticks(); }

}  // namespace plat
