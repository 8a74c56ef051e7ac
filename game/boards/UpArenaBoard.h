#pragma once
// UpArenaBoard: arena 6, "UP ARENA", the Up arena, with lifters that carry
// the balls on them up to the higher ledges and down again. Its computer
// players steer by height: they leave the lowest ball alone while others
// are higher up and go for the human players on their own level.

#include "game/boards/RumbleBoard.h"

class UpArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 6;
  static constexpr float kPushDivisor = 8.0f;  // a computer push is 1/8 long

  // Loads the lifter world.
  explicit UpArenaBoard(GameApp* app);
  ~UpArenaBoard() override;

  // The world "levels\arena-up" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
  // "LIFTER<travel>" builds a lifter (no travel or 0: 150); anything else
  // goes to the arena's common placements.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;
  // The steering by height for computer players.
  void GetControlVector(Vec3& out, int32_t playerIndex) override;

  MeshWorld* mLifterMesh = nullptr;  // "levels\levelup-lifter", in mMachineMeshes
};
