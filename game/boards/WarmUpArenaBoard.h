#pragma once
// WarmUpArenaBoard: arena 1, "WARM-UP ARENA", the Warm-Up arena: a plain
// fighting floor.

#include "game/boards/RumbleBoard.h"

class WarmUpArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 1;

  explicit WarmUpArenaBoard(GameApp* app);
  ~WarmUpArenaBoard() override;

  // The world "levels\arena-WarmUp" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
};
