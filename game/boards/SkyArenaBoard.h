#pragma once
// SkyArenaBoard: arena 11, "SKY ARENA", the Sky arena. Its pillars, pop and
// edge cylinders and plain colour join with the pop cylinder; until then the
// arena plays without them.

#include "game/boards/RumbleBoard.h"

class SkyArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 11;

  explicit SkyArenaBoard(GameApp* app);
  ~SkyArenaBoard() override;

  // The world "levels\arena-Sky" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
};
