#pragma once
// BeginnerArenaBoard: arena 2, "BEGINNER ARENA", the Beginner arena on the
// world "levels\arena-beginner", with four lit bumpers: a ball that hits one
// bounces off with five times its horizontal speed, held between 5 and 10,
// and the bumper lights up.

#include "game/boards/BumperArenaBoard.h"

class BeginnerArenaBoard : public BumperArenaBoard {
 public:
  static constexpr int32_t kArenaNumber = 2;
  static constexpr int32_t kBumperCount = 4;

  explicit BeginnerArenaBoard(GameApp* app);
  ~BeginnerArenaBoard() override;
};
