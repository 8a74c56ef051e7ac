/*
 * Counts updates and flips a flag whenever the count reaches the period.
 */
#include "engine/util/Blinker.h"

void Blinker::Update() {
  mChanged = false;
  ++mCounter;
  if (mCounter >= mPeriod) {
    mOn = !mOn;
    mCounter = 0;
    mChanged = true;
  }
}
