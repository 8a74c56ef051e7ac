#pragma once
// TowerRaceBoard: race 5, "TOWER RACE". It plays with the base board's triggers
// and placements; its windmill, trapdoors, drawbridge, maces and catapult join
// with the race's own step, in the trigger handler and the placement
// factory below.
// Reaching the race at NORMAL or FRENZIED outside practice opens it in the
// race menus.

#include "game/core/Board.h"

class TowerRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 5;

  explicit TowerRaceBoard(GameApp* app);
  ~TowerRaceBoard() override;

  // The world "levels\level4" and its collision, the base level start, the
  // placements.
  void LoadLevel() override;
  // The race's own trigger names first, then the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // The race's machines by spot name; nothing else is built by the base.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;
};
