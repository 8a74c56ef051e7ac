#pragma once
// OddArenaBoard: arena 8, "ODD ARENA", the Odd arena, with zones that turn
// gravity sideways ("E:GRAVITY<TYPE>X</TYPE>", "Z" or "NORMAL"), as on the
// Odd race, so that a ball rolls on a wall. Its computer players push in
// the floor they roll on: the part of the push along their gravity is left
// out.

#include "game/boards/RumbleBoard.h"

class OddArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 8;
  static constexpr float kPushDivisor = 8.0f;  // a computer push is 1/8 long

  explicit OddArenaBoard(GameApp* app);
  ~OddArenaBoard() override;

  // The world "levels\arena-Odd" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
  // A gravity zone sets the ball's gravity and goes no further; every other
  // contact goes to the arena's common triggers.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // Computer players chase a ball still in the fight, pushing in their own
  // floor.
  void GetControlVector(Vec3& out, int32_t playerIndex) override;
};
