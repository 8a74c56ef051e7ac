#pragma once
// OddArenaBoard: arena 8, "ODD ARENA", the Odd arena. Its sideways gravity
// zones and their steering join with the Odd board's gravity handling; until
// then the arena plays without them.

#include "game/boards/RumbleBoard.h"

class OddArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 8;

  explicit OddArenaBoard(GameApp* app);
  ~OddArenaBoard() override;

  // The world "levels\arena-Odd" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
};
