#pragma once
// Blinker: an on flag that flips every period updates, for blinking texts.
// The owner calls Update once per update.

#include <cstdint>

class Blinker {
 public:
  explicit Blinker(int32_t period = 100) : mPeriod(period) {}
  virtual ~Blinker() = default;

  // One update: the counter rises; at the period it restarts and the flag
  // flips, and IsChanged reports that for this update only.
  void Update();

  bool IsOn() const { return mOn; }
  bool IsChanged() const { return mChanged; }
  void SetPeriod(int32_t period) { mPeriod = period; }
  int32_t Period() const { return mPeriod; }
  void SetOn(bool on) { mOn = on; }

  bool mOn = false;       // the blinking state
  int32_t mPeriod;        // updates per state, 100 unless the owner sets its own
  int32_t mCounter = 0;   // updates since the last flip, 0..period-1
  bool mChanged = false;  // the flag flipped in the last Update
};
