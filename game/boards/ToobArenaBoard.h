#pragma once
// ToobArenaBoard: arena 9, "TOOB ARENA", the Toob arena on the world
// "levels\arena-Toob", with five lit bumpers: a ball that hits one bounces
// off with three times its horizontal speed, held between 3 and 10, and the
// bumper lights up.

#include "game/boards/BumperArenaBoard.h"

class ToobArenaBoard : public BumperArenaBoard {
 public:
  static constexpr int32_t kArenaNumber = 9;
  static constexpr int32_t kBumperCount = 5;

  explicit ToobArenaBoard(GameApp* app);
  ~ToobArenaBoard() override;
};
