#pragma once
// IntermediateRaceBoard: race 3, "INTERMEDIATE RACE". It plays with the base board's triggers
// and placements; its bridge join
// with the race's own step, in the trigger handler and the placement
// factory below.

#include "game/core/Board.h"

class IntermediateRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 3;

  explicit IntermediateRaceBoard(GameApp* app);
  ~IntermediateRaceBoard() override;

  // The world "levels\level2" and its collision, the base level start, the
  // placements.
  void LoadLevel() override;
  // The race's own trigger names first, then the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // The race's machines by spot name; nothing else is built by the base.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;
};
