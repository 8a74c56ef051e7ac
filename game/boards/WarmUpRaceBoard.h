#pragma once
// WarmUpRaceBoard: race 1, "WARM-UP RACE", the gentle first course. It adds
// nothing to the base board but its world, title, song, colour and race
// data (read under "BEGINNERRACE").

#include "game/core/Board.h"

class WarmUpRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 1;

  explicit WarmUpRaceBoard(GameApp* app);
  ~WarmUpRaceBoard() override;

  // The world "levels\level1" and its collision, the base level start, the
  // placements.
  void LoadLevel() override;
};
