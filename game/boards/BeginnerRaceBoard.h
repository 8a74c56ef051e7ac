#pragma once
// BeginnerRaceBoard: race 2, "BEGINNER RACE" (race data "CASCADERACE"), with
// eight lit bumpers: a ball that hits one (in play or not) bounces off with
// four times its horizontal speed, held between 5 and 10, and the bumper
// lights up.

#include "game/core/Board.h"
#include "game/core/BumperLights.h"

class BeginnerRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 2;
  static constexpr int32_t kBumperCount = 8;

  explicit BeginnerRaceBoard(GameApp* app);
  ~BeginnerRaceBoard() override;

  // The world "levels\levelcascade" and its collision, the base level start, the
  // placements, then the eight bumpers' groups.
  void LoadLevel() override;
  // The base race step, then the bumper lights fade.
  void UpdateRace() override;
  // The world, then the lit bumpers.
  void DrawWorld(Graphics* graphics) override;
  // "N:BUMPER" contacts bounce the ball; every contact then goes to the base.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;

  BumperLights mBumpers{kBumperCount, 4.0f, 5.0f, 10.0f};  // bumpers 1..8
};
