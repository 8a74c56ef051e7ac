/*
 * Turns race results into points, ranks and awards with small tables and stateless functions, so
 * calls can come in any order. The action, time and survival amounts pass through
 * ScaleByDifficulty, while the par and super bonuses read fixed amounts from their own tables.
 * RaceCompleteBonus joins the time and par bonuses. The rank lookups bring their index into range
 * first, and GrantAward alone writes to caller data, the medal row.
 */
#include "game/core/RaceScore.h"

#include <algorithm>

namespace {

// Scores at least these reach the rank of the same index.
constexpr int32_t kRankThresholds[kRankCount] = {
    0,      6000,   10000,  15000,  20000,  30000,  40000,  60000,
    80000,  100000, 120000, 150000, 175000, 200000, 250000, 350000,
};

// Shares its index with kRankThresholds, so a rank added or moved here needs the same change there
// and in kRankCount.
constexpr const char* kRankTitles[kRankCount] = {
    "RODENT PELLET", "PINKIE",       "OWLBURGER",    "SNAKE SNACK",
    "SEWER RAT",     "GUINEA PIG",   "LAB RAT",      "CHURCH MOUSE",
    "DOOR MOUSE",    "PET RODENT",   "FIELD MOUSE",  "STUNT GERBIL",
    "CITY MOUSE",    "SMALL WONDER", "RAD RODENT RACER", "LORD OF THE CHEESE",
};

constexpr int32_t kParBonus[3] = {500, 1000, 2000};         // by difficulty 0..2
constexpr int32_t kSuperBonus[3] = {50000, 100000, 200000};  // by difficulty 0..2
constexpr int32_t kSurvivalBalls = 20;       // balls a tournament may break before the bonus is gone
constexpr int32_t kSurvivalPerBall = 1000;   // points per ball not broken, before scaling

bool IsKnownDifficulty(int32_t difficulty) { return difficulty >= 0 && difficulty <= 2; }

int32_t ClampRank(int32_t rank) { return std::clamp(rank, 0, kRankCount - 1); }

}  // namespace

// ---------------------------------------------------------------------------

float ScaleByDifficulty(int32_t difficulty, float value) {
  switch (difficulty) {
    case 0: return value * 0.5f;
    case 1: return value;
    case 2: return value * 2.0f;
    default: return 0.0f;
  }
}

float ActionScore(int32_t difficulty, float value) { return ScaleByDifficulty(difficulty, value); }

// ---------------------------------------------------------------------------

float TimeBonus(int32_t difficulty, int32_t remaining) {
  // Integer division first: only whole tenths of a second count.
  return ScaleByDifficulty(difficulty, static_cast<float>(remaining / 10 * 10));
}

int32_t ParBonus(int32_t difficulty, int32_t remaining, int32_t par) {
  // The difficulty check guards the table index below. Time left equal to par still earns the
  // bonus.
  if (!IsKnownDifficulty(difficulty) || remaining < par) return 0;
  return kParBonus[difficulty];
}

int32_t RaceCompleteBonus(int32_t difficulty, int32_t remaining, int32_t par) {
  // Par is compared with the unrounded time. With difficulty 0, 3057 units left and par 3000, the
  // sum is 3050 x 0.5 + 500 = 2025.
  const float sum = TimeBonus(difficulty, remaining) + static_cast<float>(ParBonus(difficulty, remaining, par));
  return static_cast<int32_t>(sum);
}

int32_t SuperBonus(int32_t difficulty) {
  return IsKnownDifficulty(difficulty) ? kSuperBonus[difficulty] : 0;
}

float SurvivalBonus(int32_t difficulty, int32_t brokenBalls) {
  // The inner max treats a negative count as no ball broken, and the outer one stops at 0 from 20
  // balls on. Three broken at difficulty 2 give 17 x 1000 x 2 = 34000.
  const int32_t kept = std::max(0, kSurvivalBalls - std::max(brokenBalls, 0));
  return ScaleByDifficulty(difficulty, static_cast<float>(kept * kSurvivalPerBall));
}

// ---------------------------------------------------------------------------

int32_t RankOfScore(float score) {
  int32_t rank = 0;
  // The last threshold reached wins, which relies on the table ascending: 17000 passes 0, 6000,
  // 10000 and 15000, giving rank 3.
  for (int32_t index = 0; index < kRankCount; ++index) {
    if (score >= static_cast<float>(kRankThresholds[index])) rank = index;
  }
  return rank;
}

int32_t RankThreshold(int32_t rank) { return kRankThresholds[ClampRank(rank)]; }

const char* RankTitle(int32_t rank) { return kRankTitles[ClampRank(rank)]; }

String RankPictureName(int32_t rank) {
  String name;
  // Picture numbers start at 1, so ranks 0 to 15 use 1.jpg to 16.jpg.
  name.Format("textures\\ranks\\%d.jpg", ClampRank(rank) + 1);
  return name;
}

// ---------------------------------------------------------------------------

int32_t BestTimeAfter(int32_t bestTime, int32_t time) { return std::min(bestTime, time); }

bool EarnsAward(int32_t time, int32_t awardTime) { return time <= awardTime; }

bool GrantAward(uint8_t medals[kMedalKindCount], Medal medal, int32_t time, int32_t awardTime) {
  uint8_t& held = medals[static_cast<int32_t>(medal)];
  // An award already held returns false here, so a repeated call cannot report it as new.
  if (held != 0 || !EarnsAward(time, awardTime)) return false;
  held = 1;
  return true;
}
