#pragma once
// RaceData: one race's time allowance, par and award times, in game time
// units (one per update, 100 to the second), as "racedata.xml" gives them.
// The race board keeps one and fills it from its constructor with
// LoadRaceData and its race key; GameSession then raises the weasel and par
// times by the carried time bonus, and the time-trial HUD shows the target.
//
// "racedata.xml" holds one top-level element per race key; inside it the
// elements TIME, PAR, WEASEL, GOLD, SILVER and BRONZE carry decimal seconds:
//   <BEGINNERRACE><TIME>60</TIME><PAR>30.5</PAR>...</BEGINNERRACE>
// Tags are matched without regard to case and anything else is ignored.

#include <cstdint>

#include "game/core/RaceScore.h"

class RaceData {
 public:
  static constexpr const char* kFileName = "racedata.xml";
  static constexpr int32_t kRaceCount = 12;  // race numbers 1..12
  // A threshold time accepts every time that shows the same tenth of a
  // second: 30.5 seconds accepts 3050 to 3059 units.
  static constexpr int32_t kThresholdSlack = 9;

  RaceData() = default;

  // Sets the time limit, par and weasel time to 0, then reads the element
  // of `key` from `fileName` (a game path). A missing file or key leaves the
  // values as they are, without a message; several elements with the key
  // are all read, the last value winning.
  void LoadRaceData(const char* key, const char* fileName = kFileName);

  // Picks the time the time trial aims at from the awards already held
  // (GameApp::mMedals of this race): bronze, then silver once bronze is
  // held, gold once silver is held, the weasel time once gold is held; a
  // later award held decides even when an earlier one is not.
  void ChooseTargetTime(const uint8_t medals[kMedalKindCount]);

  // The award time of one award kind.
  int32_t AwardTime(Medal medal) const;

  // The race key of race number 1..12 ("BEGINNERRACE" .. "MASTERRACE");
  // null for any other number.
  static const char* RaceKey(int32_t raceNumber);

  // Seconds as decimal text to time units: trunc(seconds x 100), with text
  // that is no number giving 0. Values outside int32 are held to its range.
  static int32_t TimeLimitFromText(const char* text);
  // The same plus kThresholdSlack, for the par and award times.
  static int32_t ThresholdFromText(const char* text);

  int32_t mTimeLimit = 0;   // the race's starting clock, units; 0 until read
  int32_t mPar = 100;       // par: the least time left at the goal for the par bonus, units
  int32_t mWeaselTime = 0;  // the weasel award's time, units; 0 until read
  int32_t mGoldTime = 0;    // the gold award's time, units; 0 until read
  int32_t mSilverTime = 0;  // the silver award's time, units; 0 until read
  int32_t mBronzeTime = 0;  // the bronze award's time, units; 0 until read
  int32_t mTargetTime = 0;  // the time trial's shown target, units (ChooseTargetTime)

 private:
  // Reads the children of one race element.
  void ReadRaceElement(const char* content);
};
