#pragma once
// AddTimeOverlay: pours a player's time to add into the race clock at the
// start of a race ("RACE TIME:") or when a race board grants extra time
// ("EXTRA TIME:"): from frame 200 it moves 25 units per update (5 when
// slow) from the time to add to the player's time; it releases the race at
// frame 250 and finishes 101 updates after the pour ends.

#include "engine/util/String.h"
#include "game/core/Overlay.h"

#include <cstdint>

class AddTimeOverlay : public Overlay {
 public:
  static constexpr int32_t kPourStart = 200;  // frame the pour begins after

  AddTimeOverlay(Board* board, PlayerSlot* player, const char* caption);
  ~AddTimeOverlay() override;

  void Update() override;
  // The mirrored clock blot in the board's colour, the caption and the time
  // still to add.
  void Draw(Graphics* graphics) override;

  String mCaption;             // "RACE TIME:" or "EXTRA TIME:"
  int32_t mPourStart = kPourStart;
  float mX = 50.0f;            // logical position of the blot
  float mY = 200.0f;
  bool mSlow = false;          // pours 5 units per update (a race board may set it)
};

// A race board's time bonus: in a tournament, `player` (when there is one)
// gets `time` hundredths more, poured in by an "EXTRA TIME:" overlay that
// starts `firstFrame` into its schedule; the board owns the overlay.
void GiveExtraTime(Board& board, PlayerSlot* player, int32_t time, int32_t firstFrame);
