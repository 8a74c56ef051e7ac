#pragma once
// The tournament score rules, the time-trial awards and best times, and the
// rank table. Everything here is arithmetic on plain values (the difficulty,
// times in units, a medal row), so the board, the overlays, the standings
// and the winner screen all count the same way:
//
// - a scored "E:ACTION" trigger adds its value scaled by difficulty;
// - a one-player tournament race that is completed adds the time bonus
//   (the time left, in whole tenths of a second, scaled by difficulty) and
//   the par bonus (500, 1000 or 2000 when the time left reaches par);
// - a won tournament adds the super bonus (50000, 100000 or 200000) and the
//   survival bonus (1000 for each of 20 balls not broken, scaled).
//
// Difficulty scaling: x 0.5 at PIPSQUEAK (0), x 1 at NORMAL (1), x 2 at
// FRENZIED (2), and nothing at all for any other value.

#include <cstdint>

#include "engine/util/String.h"

// Award kinds, by their index in a medal row (GameApp::mMedals[race]).
enum class Medal : int32_t {
  Bronze = 0,
  Silver = 1,
  Gold = 2,
  Weasel = 3,
};

inline constexpr int32_t kMedalKindCount = 4;
inline constexpr int32_t kRankCount = 16;
// A best time that was never set (GameApp::mBestTime).
inline constexpr int32_t kNoBestTime = 99999900;

// One award of the time-trial result: the overlay frame at which it is
// tried and the kind. The weasel time comes first, so it can be won before
// the lower awards.
struct AwardStep {
  int32_t mFrame;  // TimeTrialResultOverlay frame
  Medal mMedal;    // the award tried at that frame
};
inline constexpr AwardStep kAwardSchedule[kMedalKindCount] = {
    {480, Medal::Weasel},
    {845, Medal::Bronze},
    {900, Medal::Silver},
    {955, Medal::Gold},
};

// value x 0.5, x 1 or x 2 for difficulty 0, 1, 2; 0 for any other.
float ScaleByDifficulty(int32_t difficulty, float value);

// An "E:ACTION" trigger's SCORE value as it is added to the score.
float ActionScore(int32_t difficulty, float value);

// The race-complete time bonus: ScaleByDifficulty(trunc(remaining / 10) x
// 10), remaining being the player's clock at the finish in units.
float TimeBonus(int32_t difficulty, int32_t remaining);
// The par bonus: 500, 1000 or 2000 by difficulty when remaining >= par,
// else (and for any other difficulty) 0.
int32_t ParBonus(int32_t difficulty, int32_t remaining, int32_t par);
// Time bonus plus par bonus, truncated to an integer: what the race-complete
// overlay adds to the score.
int32_t RaceCompleteBonus(int32_t difficulty, int32_t remaining, int32_t par);

// The winner screen's bonuses: the super bonus (50000, 100000 or 200000 by
// difficulty, else 0) and the survival bonus, ScaleByDifficulty(max(0, 20 -
// brokenBalls) x 1000) for the first player's broken balls of the tournament.
int32_t SuperBonus(int32_t difficulty);
float SurvivalBonus(int32_t difficulty, int32_t brokenBalls);

// The rank of a score: the highest index 0..15 whose threshold the score
// reaches; 0 for a negative score.
int32_t RankOfScore(float score);
// The rank's threshold score and title ("RODENT PELLET" .. "LORD OF THE
// CHEESE"); index held to 0..15.
int32_t RankThreshold(int32_t rank);
const char* RankTitle(int32_t rank);
// The rank's picture, "textures\ranks\%d.jpg" with rank + 1.
String RankPictureName(int32_t rank);

// The best time after a finished time trial: the lower of the two.
int32_t BestTimeAfter(int32_t bestTime, int32_t time);
// True when `time` (units) earns the award whose time is `awardTime`.
bool EarnsAward(int32_t time, int32_t awardTime);
// Grants the award in `medals` when the time earns it and it is not yet
// held; true only when it was newly granted (the overlay then plays its
// sound and its ring). An award held is never taken away.
bool GrantAward(uint8_t medals[kMedalKindCount], Medal medal, int32_t time, int32_t awardTime);
