#pragma once
// UpArenaBoard: arena 6, "UP ARENA", the Up arena. Its lifters and the
// computer players' height-aware steering join with the lifter; until then
// the arena plays without them, on the common steering.

#include "game/boards/RumbleBoard.h"

class UpArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 6;

  explicit UpArenaBoard(GameApp* app);
  ~UpArenaBoard() override;

  // The world "levels\arena-up" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
};
