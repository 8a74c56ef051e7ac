#pragma once
// RaceCompleteOverlay: the end of a one-player tournament race. It counts
// the time left and the par up, works out the time bonus and, when the time
// left reaches par, the par bonus, adds them to the score at frame 425 and
// shows the rank; a press fast-forwards the count, and a press closes it.

#include "engine/util/Blinker.h"
#include "game/core/Overlay.h"

#include <cstdint>
#include <memory>

class Sprite;

class RaceCompleteOverlay : public Overlay {
 public:
  static constexpr int32_t kScoreFrame = 425;  // the bonus joins the score here
  static constexpr int32_t kFastSteps = 51;    // steps per update while fast-forwarding

  RaceCompleteOverlay(Board* board, PlayerSlot* player);
  ~RaceCompleteOverlay() override;

  void Update() override;
  void Draw(Graphics* graphics) override;

 private:
  // One step of the schedule.
  void Step();

 public:
  const char* mHeadline;            // one of five, at random; static text
  Sprite* mPicture = nullptr;       // the rodent picture of the ball's skin; GameApp's
  int32_t mCountedTime = 0;         // shown time left, counted up to the player's time
  int32_t mCountedPar = 0;          // shown par, counted up to the board's mPar
  int32_t mBonus = 0;               // time bonus, then with the par bonus
  int32_t mRank = -1;               // rank index once known
  std::unique_ptr<Sprite> mRankPicture;  // "textures\ranks\%d.jpg", or none
  float mPictureSlide = 800.0f;     // the rodent picture's slide
  float mRankSlide = 800.0f;        // the rank's slide
  float mPanelAlpha = 0.0f;
  float mBand = 800.0f;             // the headline band's slide
  Blinker mBlinker{50};
  bool mFastForward = false;        // the count runs 51 steps per update
  bool mWaiting = false;            // waits for the closing press
  int32_t mUpdates = 0;             // updates run, for the press spacing
  int32_t mFirstPressUpdate = -1;   // update of the first press, -1 before it
};
