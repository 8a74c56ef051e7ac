#pragma once
// ExpertRaceBoard: race 7, "EXPERT RACE". It plays with the base board's triggers
// and placements; its bonk hammer, fans, saw blades, bridge, judges and bell join
// with the race's own step, in the trigger handler and the placement
// factory below.
// Reaching the race at NORMAL or FRENZIED outside practice opens it in the
// race menus.

#include "game/core/Board.h"

class ExpertRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 7;

  explicit ExpertRaceBoard(GameApp* app);
  ~ExpertRaceBoard() override;

  // The world "levels\level5" and its collision, the base level start, the
  // placements.
  void LoadLevel() override;
  // The race's own trigger names first, then the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // The race's machines by spot name; nothing else is built by the base.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;
};
