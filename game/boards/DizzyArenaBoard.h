#pragma once
// DizzyArenaBoard: arena 4, "DIZZY ARENA", the Dizzy arena. Its turning swirl
// joins with the swirl machine; until then the arena plays without it.

#include "game/boards/RumbleBoard.h"

class DizzyArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 4;

  explicit DizzyArenaBoard(GameApp* app);
  ~DizzyArenaBoard() override;

  // The world "levels\arena-dizzy" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
};
