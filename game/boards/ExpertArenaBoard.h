#pragma once
// ExpertArenaBoard: arena 7, "EXPERT ARENA", the Expert arena. Its fans,
// switched on and off by the arena, join with the fan machine; until then the
// arena plays without them.

#include "game/boards/RumbleBoard.h"

class ExpertArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 7;

  explicit ExpertArenaBoard(GameApp* app);
  ~ExpertArenaBoard() override;

  // The world "levels\arena-expert" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
};
