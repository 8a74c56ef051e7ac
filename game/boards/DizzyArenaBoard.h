#pragma once
// DizzyArenaBoard: arena 4, "DIZZY ARENA", the Dizzy arena, with a turning
// swirl: a disc of floor ("SPINNY" placements on the swirl world) that
// carries the balls on it round with it, its speed swinging from one way
// to the other and back.

#include "game/boards/RumbleBoard.h"

class DizzyArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 4;

  explicit DizzyArenaBoard(GameApp* app);
  ~DizzyArenaBoard() override;

  // The world "levels\arena-dizzy" and its collision, the swirl world, the
  // arena start, then the placements.
  void LoadLevel() override;
  // "N:SWIRL" contacts put the ball on the disc touched; every contact then
  // goes on.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "SPINNY" builds a disc on the swirl world; anything else goes to the
  // arena's common placements.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  // "Levels\Level3-Swirl", loaded by LoadLevel (none before); kept in
  // mMachineMeshes, so that it outlives the discs that instance it.
  MeshWorld* mSwirlMesh = nullptr;
};
