#pragma once
// BeginnerArenaBoard: arena 2, "BEGINNER ARENA", the Beginner arena, with
// four lit bumpers: a ball that hits one bounces off with five times its
// horizontal speed, held between 5 and 10, and the bumper lights up.

#include "game/boards/RumbleBoard.h"
#include "game/core/BumperLights.h"

class BeginnerArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 2;
  static constexpr int32_t kBumperCount = 4;

  explicit BeginnerArenaBoard(GameApp* app);
  ~BeginnerArenaBoard() override;

  // The world "levels\arena-beginner" and its collision, the arena start, the
  // bumpers' groups, then the placements.
  void LoadLevel() override;
  // The base race step, then the bumper lights fade.
  void UpdateRace() override;
  // The world, then the lit bumpers.
  void DrawWorld(Graphics* graphics) override;
  // "N:BUMPER" contacts bounce the ball; every contact then goes on.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;

  BumperLights mBumpers{kBumperCount, 5.0f, 5.0f, 10.0f};  // bumpers 1..4
};
