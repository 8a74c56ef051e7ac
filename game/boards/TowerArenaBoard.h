#pragma once
// TowerArenaBoard: arena 5, "TOWER ARENA", the Tower arena, with maces that
// fall onto the floor and break the balls under them, catapults that throw
// a ball rolling into their cup across the arena, and turrets. The maces
// run their cycle from the start, the second out of step with the first;
// there are none at PIPSQUEAK.

#include "engine/util/PointerList.h"
#include "game/boards/RumbleBoard.h"

class TowerArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 5;
  static constexpr float kThrowSpeed = 20.0f;  // the catapults' throw, units per update

  // Loads the mace, catapult and turret worlds.
  explicit TowerArenaBoard(GameApp* app);
  ~TowerArenaBoard() override;

  // The world "levels\arena-tower" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
  // "E:CATAPULTBOTTOM" loads the catapult touched; every contact then goes
  // on.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "MACE", "CATAPULT" and "TURRET"; anything else goes to the arena's
  // common placements.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  // Templates, in mMachineMeshes: "Levels\Level4-Mace", "Levels\Level4-Catapult"
  // and "Levels\Level4-Turret".
  MeshWorld* mMaceMesh = nullptr;
  MeshWorld* mCatapultMesh = nullptr;
  MeshWorld* mTurretMesh = nullptr;
  PointerList mMaces;      // Mace, in placement order (placed objects)
  PointerList mCatapults;  // Catapult, in placement order (placed objects)
};
