#pragma once
// TourneyWinScreen: the screen after the last race of a tournament. It
// congratulates the player, pours the super bonus (by difficulty) and the
// survival bonus (for the balls not broken) into player 1's score on a
// fixed schedule, shows the final rank, and on a press fades out into the
// high-score entry or table. Creating it marks the tournament finished,
// unlocks the mirror tournament (at any difficulty) and removes the saved
// tournament, so nothing is left to continue.
//
// Board::CheckFinish adds one over the frozen board of the last race; the
// screen takes the keyboard focus.

#include "engine/gui/Gadget.h"
#include "engine/util/ObjectList.h"
#include "game/core/Effect.h"

#include <cstdint>
#include <memory>

class GameApp;
class GadgetManager;
class Graphics;
class Sprite;

class TourneyWinScreen : public Gadget {
 public:
  // Schedule marks of mStep. The pours jump mStep past their phase once
  // empty (to kSuperDone and kSurvivalDone), so only the differences within
  // a phase are waiting times.
  static constexpr int32_t kShowCongratulations = 25;
  static constexpr int32_t kShowBeaten = 75;
  static constexpr int32_t kShowScore = 175;
  static constexpr int32_t kShowSuperBonus = 275;
  static constexpr int32_t kPourSuper = 325;        // the super bonus pours above this
  static constexpr int32_t kSuperDone = 100274;     // where an empty super bonus jumps to
  static constexpr int32_t kShowSurvival = 100324;
  static constexpr int32_t kShowBrokenBalls = 100374;
  static constexpr int32_t kShowSum = 100424;       // "Bonus 20 - n = b" until kShowSumDone
  static constexpr int32_t kShowSumDone = 100449;
  static constexpr int32_t kShowSurvivalValue = 100549;
  static constexpr int32_t kPourSurvival = 100624;  // the survival bonus pours above this
  static constexpr int32_t kSurvivalDone = 200623;  // where an empty survival bonus jumps to
  static constexpr int32_t kShowRank = 200633;
  static constexpr int32_t kSlideRank = 200658;
  static constexpr int32_t kAcceptPress = 200758;
  static constexpr int32_t kSuperPour = 77;         // points per update
  static constexpr int32_t kSurvivalPour = 38;

  explicit TourneyWinScreen(GameApp* app);
  ~TourneyWinScreen() override;

  void OnAdded(GadgetManager* manager) override;
  void Update() override;
  void Draw(Graphics* graphics) override;

  // 50000, 100000 or 200000 at PIPSQUEAK, NORMAL, FRENZIED; 0 otherwise.
  static int32_t SuperBonusOf(int32_t difficulty);
  // 1000 for each of the first 20 balls not broken, scaled by the
  // difficulty and truncated.
  static int32_t SurvivalBonusOf(const GameApp& app, int32_t brokenBalls);

 private:
  // Moves up to `step` points from `bonus` into player 1's score; true once
  // the bonus is empty.
  bool Pour(int32_t& bonus, int32_t step);
  void DrawBonuses(float alpha);
  void DrawRank(Graphics* graphics, float alpha);

 public:
  ObjectList<Effect> mParticles;          // effects over the screen, owned
  GameApp* mGameApp;                      // not owned
  int32_t mSlide = 1200;                  // title band slide, logical pixels
  float mVeil = 0.0f;                     // alpha of the blue veil, -0.25..0.75
  bool mLeaving = false;                  // a press was taken: fading out
  int32_t mTicks = 0;                     // updates since creation
  int32_t mStep = 0;                      // the schedule counter (marks above)
  int32_t mSuperBonus = 0;                // points still to pour
  int32_t mSurvivalBonus = 0;             // points still to pour
  int32_t mSurvivalTotal = 0;             // the survival bonus as granted, for its sum line
  int32_t mBrokenBalls = 0;               // player 1's over the tournament
  int32_t mRank = 0;                      // rank index, once shown
  std::unique_ptr<Sprite> mRankPicture;   // none until the rank is shown (or when it fails to load)
  float mRankSlide = 800.0f;              // rank panel slide, logical pixels
};
