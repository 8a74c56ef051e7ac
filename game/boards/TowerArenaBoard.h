#pragma once
// TowerArenaBoard: arena 5, "TOWER ARENA", the Tower arena. Its maces,
// catapults and turrets join with those machines; until then the arena plays
// without them.

#include "game/boards/RumbleBoard.h"

class TowerArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 5;

  explicit TowerArenaBoard(GameApp* app);
  ~TowerArenaBoard() override;

  // The world "levels\arena-tower" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
};
