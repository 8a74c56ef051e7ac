// Reading "racedata.xml": conversion of the seconds, case-free tags, the
// fallbacks of a missing file, a missing key or broken values, the target
// time from the awards held, and the generated file read back.

#include "game/core/RaceData.h"
#include "tools/gen/Generator.h"
#include "tools/gen/RaceDataGen.h"

#include "tests/support/TempWorkingFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A private working folder for one test, entered for its duration, so the
// reader's default file name is looked up there.
class RaceDataFile : public ::testing::Test {
 protected:
  void Write(const std::string& text) {
    ASSERT_TRUE(gen::DataTree(mRoot).WriteText("racedata.xml", text));
  }

  TempWorkingFolder mFolder{"tw-racedata"};  // the test's working folder
  const std::string& mRoot = mFolder.Root();
};

TEST_F(RaceDataFile, ReadsTheKeysElementAndConvertsSeconds) {
  Write("<OTHERRACE><TIME>1</TIME><PAR>1</PAR></OTHERRACE>\r\n"
        "<dizzyRace>\r\n\t<time>90</time><Par>30.5</Par><WEASEL>0.29</WEASEL>"
        "<GOLD>40</GOLD><SILVER>50.25</SILVER><BRONZE>60</BRONZE><COLOUR>7</COLOUR>"
        "</dizzyRace>\r\n"
        "<AFTER><TIME>2</TIME></AFTER>");
  RaceData data;
  data.LoadRaceData("DIZZYRACE");
  EXPECT_EQ(data.mTimeLimit, 9000);
  EXPECT_EQ(data.mPar, 3059);
  EXPECT_EQ(data.mWeaselTime, 37);  // 0.29 x 100 lies just below 29
  EXPECT_EQ(data.mGoldTime, 4009);
  EXPECT_EQ(data.mSilverTime, 5034);
  EXPECT_EQ(data.mBronzeTime, 6009);
}

TEST_F(RaceDataFile, EveryElementWithTheKeyIsReadAndTheLastValueWins) {
  Write("<UPRACE><TIME>10</TIME><GOLD>5</GOLD></UPRACE>"
        "<UPRACE><TIME>20</TIME></UPRACE>");
  RaceData data;
  data.LoadRaceData("UPRACE");
  EXPECT_EQ(data.mTimeLimit, 2000);
  EXPECT_EQ(data.mGoldTime, 509);
}

TEST_F(RaceDataFile, MissingFileOrKeyClearsLimitParAndWeaselOnly) {
  RaceData data;
  EXPECT_EQ(data.mPar, 100);
  data.mTimeLimit = 1;
  data.mWeaselTime = 2;
  data.mGoldTime = 3;
  data.mSilverTime = 4;
  data.mBronzeTime = 5;
  data.LoadRaceData("SKYRACE");  // no file at all
  EXPECT_EQ(data.mTimeLimit, 0);
  EXPECT_EQ(data.mPar, 0);
  EXPECT_EQ(data.mWeaselTime, 0);
  EXPECT_EQ(data.mGoldTime, 3);
  EXPECT_EQ(data.mSilverTime, 4);
  EXPECT_EQ(data.mBronzeTime, 5);

  Write("<UPRACE><TIME>10</TIME></UPRACE>");
  RaceData other;
  other.LoadRaceData("SKYRACE");
  EXPECT_EQ(other.mTimeLimit, 0);
  EXPECT_EQ(other.mPar, 0);
  // A key that is only the start of a tag does not match it.
  other.LoadRaceData("UP");
  EXPECT_EQ(other.mTimeLimit, 0);
}

TEST_F(RaceDataFile, BrokenFilesGiveZeroesNeverAFault) {
  // Values that are no number, an empty element, an element never closed.
  Write("<TOOBRACE><TIME>soon</TIME><PAR></PAR><GOLD>12abc</GOLD><BRONZE>5");
  RaceData data;
  data.LoadRaceData("TOOBRACE");
  EXPECT_EQ(data.mTimeLimit, 0);
  EXPECT_EQ(data.mPar, 9);
  EXPECT_EQ(data.mGoldTime, 1209);  // the leading number counts
  EXPECT_EQ(data.mBronzeTime, 509);

  Write("<TOOBRACE");  // a tag never closed: no elements at all
  RaceData none;
  none.LoadRaceData("TOOBRACE");
  EXPECT_EQ(none.mTimeLimit, 0);
  EXPECT_EQ(none.mPar, 0);
}

TEST(RaceDataConversion, OutOfRangeAndNonNumbersAreHeld) {
  struct Case {
    const char* text;
    int32_t limit;      // TimeLimitFromText
    int32_t threshold;  // ThresholdFromText
  };
  const Case cases[] = {
      {"90", 9000, 9009},
      {"30.5", 3050, 3059},
      {"-1.5", -150, -141},  // truncation toward zero
      {"-0.009", 0, 9},
      {"  7", 700, 709},
      {"nan", 0, 9},
      {"1e30", INT_MAX, INT_MAX},
      {"-1e30", INT_MIN, INT_MIN + 9},
      {"inf", INT_MAX, INT_MAX},
      {"", 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RaceData::TimeLimitFromText(c.text), c.limit);
    EXPECT_EQ(RaceData::ThresholdFromText(c.text), c.threshold);
  }
}

TEST(RaceDataTarget, ChosenFromTheAwardsHeld) {
  RaceData data;
  data.mBronzeTime = 4;
  data.mSilverTime = 3;
  data.mGoldTime = 2;
  data.mWeaselTime = 1;
  struct Case {
    uint8_t medals[kMedalKindCount];  // bronze, silver, gold, weasel
    int32_t target;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 4},
      {{1, 0, 0, 0}, 3},
      {{1, 1, 0, 0}, 2},
      {{1, 1, 1, 0}, 1},
      {{0, 0, 1, 0}, 1},  // gold without bronze still aims at the weasel time
      {{0, 1, 0, 0}, 2},
      {{0, 0, 0, 1}, 4},  // the weasel award alone changes nothing
  };
  for (const Case& c : cases) {
    data.ChooseTargetTime(c.medals);
    EXPECT_EQ(data.mTargetTime, c.target)
        << int(c.medals[0]) << int(c.medals[1]) << int(c.medals[2]) << int(c.medals[3]);
  }
}

TEST_F(RaceDataFile, GeneratedFileHasOrderedTimesForEveryRace) {
  ASSERT_TRUE(gen::GenerateRaceData(gen::DataTree(mRoot)));
  EXPECT_EQ(RaceData::RaceKey(0), nullptr);
  EXPECT_EQ(RaceData::RaceKey(13), nullptr);
  for (int32_t race = 1; race <= RaceData::kRaceCount; ++race) {
    const char* key = RaceData::RaceKey(race);
    ASSERT_NE(key, nullptr);
    SCOPED_TRACE(key);
    RaceData data;
    data.LoadRaceData(key);
    EXPECT_GT(data.mTimeLimit, 0);
    EXPECT_GT(data.mPar, RaceData::kThresholdSlack);
    // A finish at par leaves time on the clock for the awards to mean something.
    EXPECT_LT(data.mBronzeTime, data.mTimeLimit);
    EXPECT_LT(data.mSilverTime, data.mBronzeTime);
    EXPECT_LT(data.mGoldTime, data.mSilverTime);
    EXPECT_LT(data.mWeaselTime, data.mGoldTime);
    EXPECT_GT(data.mWeaselTime, RaceData::kThresholdSlack);
  }
  EXPECT_STREQ(RaceData::RaceKey(1), "BEGINNERRACE");
  EXPECT_STREQ(RaceData::RaceKey(12), "MASTERRACE");
}

}  // namespace
