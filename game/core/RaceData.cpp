#include "game/core/RaceData.h"

#include "engine/util/SameText.h"
#include "engine/util/XmlReader.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// The race keys in race order 1..12. The first two races read the data of
// the keys they were first made under.
constexpr const char* kRaceKeys[RaceData::kRaceCount] = {
    "BEGINNERRACE", "CASCADERACE", "INTERMEDIATERACE", "DIZZYRACE",
    "TOWERRACE",    "UPRACE",      "EXPERTRACE",       "ODDRACE",
    "TOOBRACE",     "WOBBLYRACE",  "SKYRACE",          "MASTERRACE",
};

// trunc(seconds x 100) of decimal text, held to [lowest, highest]. The
// product is a double, as the file's values have always been converted, so
// 0.29 gives 28 (0.29 x 100 is just below 29). Text that is no number
// gives 0; so does "nan", which must not reach the integer conversion.
int32_t UnitsFromText(const char* text, int32_t highest) {
  const double units = std::trunc(std::strtod(text, nullptr) * 100.0);
  if (std::isnan(units)) return 0;
  if (units >= static_cast<double>(highest)) return highest;
  if (units <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(units);
}

}  // namespace

// ---------------------------------------------------------------------------

void RaceData::LoadRaceData(const char* key, const char* fileName) {
  mTimeLimit = 0;
  mPar = 0;
  mWeaselTime = 0;
  if (key == nullptr || fileName == nullptr) return;

  XmlReader file(fileName);
  while (std::unique_ptr<XmlElement> element = file.NextElement()) {
    if (element->TagIs(key)) ReadRaceElement(element->mContent.Text());
  }
}

void RaceData::ReadRaceElement(const char* content) {
  XmlReader race;
  race.OpenText(content);
  while (std::unique_ptr<XmlElement> element = race.NextElement()) {
    const char* value = element->mContent.Text();
    if (element->TagIs("TIME")) {
      mTimeLimit = TimeLimitFromText(value);
    } else if (element->TagIs("PAR")) {
      mPar = ThresholdFromText(value);
    } else if (element->TagIs("WEASEL")) {
      mWeaselTime = ThresholdFromText(value);
    } else if (element->TagIs("GOLD")) {
      mGoldTime = ThresholdFromText(value);
    } else if (element->TagIs("SILVER")) {
      mSilverTime = ThresholdFromText(value);
    } else if (element->TagIs("BRONZE")) {
      mBronzeTime = ThresholdFromText(value);
    }
  }
}

// ---------------------------------------------------------------------------

void RaceData::ChooseTargetTime(const uint8_t medals[kMedalKindCount]) {
  mTargetTime = mBronzeTime;
  if (medals[static_cast<int32_t>(Medal::Bronze)] != 0) mTargetTime = mSilverTime;
  if (medals[static_cast<int32_t>(Medal::Silver)] != 0) mTargetTime = mGoldTime;
  if (medals[static_cast<int32_t>(Medal::Gold)] != 0) mTargetTime = mWeaselTime;
}

int32_t RaceData::AwardTime(Medal medal) const {
  switch (medal) {
    case Medal::Bronze: return mBronzeTime;
    case Medal::Silver: return mSilverTime;
    case Medal::Gold: return mGoldTime;
    case Medal::Weasel: return mWeaselTime;
  }
  return 0;
}

const char* RaceData::RaceKey(int32_t raceNumber) {
  if (raceNumber < 1 || raceNumber > kRaceCount) return nullptr;
  return kRaceKeys[raceNumber - 1];
}

int32_t RaceData::TimeLimitFromText(const char* text) {
  return UnitsFromText(text != nullptr ? text : "", std::numeric_limits<int32_t>::max());
}

int32_t RaceData::ThresholdFromText(const char* text) {
  // Held so that adding the slack cannot overflow.
  const int32_t highest = std::numeric_limits<int32_t>::max() - kThresholdSlack;
  return kThresholdSlack + UnitsFromText(text != nullptr ? text : "", highest);
}
