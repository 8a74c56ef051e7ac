#pragma once
// IntermediateRaceBoard: race 3, "INTERMEDIATE RACE", the board with the
// bridge that drops and rises on its own (RisingBridge, on the world
// "Levels\Level2-Bridge" loaded with the board), carrying up any ball that
// is on it while it climbs.

#include "game/core/Board.h"
#include "game/core/RisingBridge.h"

#include <cstdint>

class IntermediateRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 3;

  explicit IntermediateRaceBoard(GameApp* app);
  ~IntermediateRaceBoard() override;

  // The base update, then one step of the bridge unless the only player's
  // ball is frozen (the bridge stands still through the finish).
  void Update() override;
  // The world "levels\level2" and its collision, the base level start, the
  // placements.
  void LoadLevel() override;
  // "N:BRIDGE" marks a ball to be carried while the bridge rises and goes
  // no further; every other name to the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "BRIDGE": the bridge and (without "(NOCOLLIDE)") its collision.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  RisingBridge mBridge{this, "Levels\\Level2-Bridge"};
};
