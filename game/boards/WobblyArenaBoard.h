#pragma once
// WobblyArenaBoard: arena 10, "WOBBLY ARENA", the Wobbly arena. Its tilting
// tiles, their steering and the arena's plain colour join with the wobbly
// tile; until then the arena plays without them.

#include "game/boards/RumbleBoard.h"

class WobblyArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 10;

  explicit WobblyArenaBoard(GameApp* app);
  ~WobblyArenaBoard() override;

  // The world "levels\arena-Wobbly" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
};
