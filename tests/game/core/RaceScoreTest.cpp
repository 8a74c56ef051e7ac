// The score rules, difficulty scaling, ranks and time-trial awards, as
// tables of worked cases.

#include "game/core/RaceScore.h"

#include <gtest/gtest.h>

namespace {

TEST(RaceScore, DifficultyScaling) {
  EXPECT_FLOAT_EQ(ScaleByDifficulty(0, 1001.0f), 500.5f);
  EXPECT_FLOAT_EQ(ScaleByDifficulty(1, 1001.0f), 1001.0f);
  EXPECT_FLOAT_EQ(ScaleByDifficulty(2, 1001.0f), 2002.0f);
  EXPECT_FLOAT_EQ(ScaleByDifficulty(3, 1001.0f), 0.0f);
  EXPECT_FLOAT_EQ(ScaleByDifficulty(-1, 1001.0f), 0.0f);
  EXPECT_FLOAT_EQ(ActionScore(2, 250.0f), 500.0f);
}

TEST(RaceScore, RaceCompleteBonuses) {
  struct Case {
    int32_t difficulty;
    int32_t remaining;  // units left at the finish
    int32_t par;
    float timeBonus;
    int32_t parBonus;
    int32_t total;
  };
  const Case cases[] = {
      {1, 1234, 2000, 1230.0f, 0, 1230},
      {0, 1234, 2000, 615.0f, 0, 615},
      {2, 1234, 2000, 2460.0f, 0, 2460},
      {0, 3059, 3059, 1525.0f, 500, 2025},   // par met exactly
      {1, 3059, 3059, 3050.0f, 1000, 4050},
      {2, 3060, 3059, 6120.0f, 2000, 8120},
      {1, 3058, 3059, 3050.0f, 0, 3050},     // one unit short of par
      {1, 9, 0, 0.0f, 1000, 1000},           // less than a tenth left
      {0, 15, 100, 5.0f, 0, 5},
      {5, 5000, 100, 0.0f, 0, 0},            // unknown difficulty grants nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.remaining << " " << c.par);
    EXPECT_FLOAT_EQ(TimeBonus(c.difficulty, c.remaining), c.timeBonus);
    EXPECT_EQ(ParBonus(c.difficulty, c.remaining, c.par), c.parBonus);
    EXPECT_EQ(RaceCompleteBonus(c.difficulty, c.remaining, c.par), c.total);
  }
}

TEST(RaceScore, WinnerBonuses) {
  EXPECT_EQ(SuperBonus(0), 50000);
  EXPECT_EQ(SuperBonus(1), 100000);
  EXPECT_EQ(SuperBonus(2), 200000);
  EXPECT_EQ(SuperBonus(3), 0);
  struct Case {
    int32_t difficulty;
    int32_t broken;
    float bonus;
  };
  const Case cases[] = {
      {1, 0, 20000.0f}, {0, 0, 10000.0f}, {2, 3, 34000.0f},
      {1, 20, 0.0f},    {1, 25, 0.0f},    {1, 19, 1000.0f},
      {7, 0, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SurvivalBonus(c.difficulty, c.broken), c.bonus) << c.difficulty << " " << c.broken;
  }
}

TEST(RaceScore, RanksByThreshold) {
  struct Case {
    float score;
    int32_t rank;
    const char* title;
  };
  const Case cases[] = {
      {-50.0f, 0, "RODENT PELLET"},
      {0.0f, 0, "RODENT PELLET"},
      {5999.5f, 0, "RODENT PELLET"},
      {6000.0f, 1, "PINKIE"},
      {14999.0f, 2, "OWLBURGER"},
      {175000.0f, 12, "CITY MOUSE"},
      {349999.0f, 14, "RAD RODENT RACER"},
      {350000.0f, 15, "LORD OF THE CHEESE"},
      {9.0e9f, 15, "LORD OF THE CHEESE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(RankOfScore(c.score), c.rank);
    EXPECT_STREQ(RankTitle(RankOfScore(c.score)), c.title);
  }
  // Each threshold reaches its own rank and not the next.
  for (int32_t rank = 0; rank < kRankCount; ++rank) {
    EXPECT_EQ(RankOfScore(static_cast<float>(RankThreshold(rank))), rank);
  }
  EXPECT_STREQ(RankPictureName(0).Text(), "textures\\ranks\\1.jpg");
  EXPECT_STREQ(RankPictureName(15).Text(), "textures\\ranks\\16.jpg");
  EXPECT_STREQ(RankPictureName(99).Text(), "textures\\ranks\\16.jpg");
}

TEST(RaceScore, AwardsAreGrantedOnceAndKept) {
  uint8_t medals[kMedalKindCount] = {};
  // Weasel first: it can be won before any lower award.
  EXPECT_TRUE(GrantAward(medals, Medal::Weasel, 2509, 2509));
  EXPECT_EQ(medals[3], 1);
  EXPECT_FALSE(GrantAward(medals, Medal::Weasel, 100, 2509));  // already held
  EXPECT_FALSE(GrantAward(medals, Medal::Gold, 3010, 3009));   // one unit too slow
  EXPECT_EQ(medals[2], 0);
  // A slower run later never takes an award away.
  EXPECT_FALSE(GrantAward(medals, Medal::Weasel, 9999, 2509));
  EXPECT_EQ(medals[3], 1);
  EXPECT_TRUE(GrantAward(medals, Medal::Bronze, 3000, 4009));
  EXPECT_EQ(medals[0], 1);
  EXPECT_EQ(medals[1], 0);

  EXPECT_EQ(BestTimeAfter(kNoBestTime, 3050), 3050);
  EXPECT_EQ(BestTimeAfter(3050, 3100), 3050);
  EXPECT_EQ(BestTimeAfter(3050, 2999), 2999);

  // The schedule tries the weasel time first, then bronze, silver, gold.
  EXPECT_EQ(kAwardSchedule[0].mMedal, Medal::Weasel);
  EXPECT_EQ(kAwardSchedule[0].mFrame, 480);
  EXPECT_EQ(kAwardSchedule[3].mMedal, Medal::Gold);
  EXPECT_EQ(kAwardSchedule[3].mFrame, 955);
}

}  // namespace
