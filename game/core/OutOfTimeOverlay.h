#pragma once
// OutOfTimeOverlay: a tournament player's clock ran out. A white flash, the
// headline, the races finished, the race that beat the player, the final
// score and the rank; a press sends it off the screen and opens the
// high-score entry (a score that enters the table, not disqualified) or the
// table.

#include "engine/util/Blinker.h"
#include "game/core/Overlay.h"

#include <cstdint>
#include <memory>

class Sprite;

class OutOfTimeOverlay : public Overlay {
 public:
  OutOfTimeOverlay(PlayerSlot* player, Board* board);
  ~OutOfTimeOverlay() override;

  void Update() override;
  void Draw(Graphics* graphics) override;

  const char* mHeadline;            // "TIME'S UP!" or "OUT OF TIME!"; static text
  int32_t mRank = 0;                // from the score at construction
  std::unique_ptr<Sprite> mRankPicture;  // or none
  float mFlash = 1.0f;              // white flash alpha
  float mLineX[3] = {800.0f, -800.0f, 800.0f};  // the three text lines' x
  Blinker mBlinker{100};
  float mRankSlide = 800.0f;
  float mLeave = 0.0f;              // the panel's way down once leaving
  float mPanelAlpha = 0.0f;
  float mBand = 800.0f;
  bool mWaiting = false;            // waits for the press
  bool mLeaving = false;            // sliding away
};
