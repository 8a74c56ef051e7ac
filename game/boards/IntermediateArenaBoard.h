#pragma once
// IntermediateArenaBoard: arena 3, "INTERMEDIATE ARENA", the Intermediate
// arena.

#include "game/boards/RumbleBoard.h"

class IntermediateArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 3;

  explicit IntermediateArenaBoard(GameApp* app);
  ~IntermediateArenaBoard() override;

  // The world "levels\arena-intermediate" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
};
