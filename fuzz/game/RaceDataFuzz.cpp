// Feeds arbitrary text to the race-data reader as "racedata.xml": every
// race key is read from it, the time trial's target is chosen for every set
// of awards held, and the seconds of the whole text are converted as a
// time. Whatever the file holds, the target is one of the race's own times.
#include "fuzz/util/ScratchFile.h"
#include "game/core/RaceData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The game reads the file by its game path, from the working folder.
  static const bool entered = chdir(fuzz::ScratchFolder().c_str()) == 0;
  if (!entered) std::abort();
  fuzz::WriteScratchFile(RaceData::kFileName, data, size);
  for (int32_t race = 1; race <= RaceData::kRaceCount; ++race) {
    RaceData times;
    times.LoadRaceData(RaceData::RaceKey(race));
    for (int held = 0; held < 16; ++held) {
      const uint8_t medals[kMedalKindCount] = {
          static_cast<uint8_t>(held & 1), static_cast<uint8_t>((held >> 1) & 1),
          static_cast<uint8_t>((held >> 2) & 1), static_cast<uint8_t>((held >> 3) & 1)};
      times.ChooseTargetTime(medals);
      const int32_t target = times.mTargetTime;
      if (target != times.mBronzeTime && target != times.mSilverTime &&
          target != times.mGoldTime && target != times.mWeaselTime) {
        __builtin_trap();
      }
    }
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)RaceData::ThresholdFromText(text.c_str());
  (void)RaceData::TimeLimitFromText(text.c_str());
  return 0;
}
