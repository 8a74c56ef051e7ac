#pragma once
// ToobArenaBoard: arena 9, "TOOB ARENA", the Toob arena, with five lit
// bumpers: a ball that hits one bounces off with three times its horizontal
// speed, held between 3 and 10, and the bumper lights up.

#include "game/boards/RumbleBoard.h"
#include "game/core/BumperLights.h"

class ToobArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 9;
  static constexpr int32_t kBumperCount = 5;

  explicit ToobArenaBoard(GameApp* app);
  ~ToobArenaBoard() override;

  // The world "levels\arena-Toob" and its collision, the arena start, the
  // bumpers' groups, then the placements.
  void LoadLevel() override;
  // The base race step, then the bumper lights fade.
  void UpdateRace() override;
  // The world, then the lit bumpers.
  void DrawWorld(Graphics* graphics) override;
  // "N:BUMPER" contacts bounce the ball; every contact then goes on.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;

  BumperLights mBumpers{kBumperCount, 3.0f, 3.0f, 10.0f};  // bumpers 1..5
};
