#pragma once
// ToobRaceBoard: race 9, "TOOB RACE". It plays with the base board's triggers
// and placements; its spinnies, path saws, fallout panels, blockdawgs and bumpers join
// with the race's own step, in the trigger handler and the placement
// factory below.
// Reaching the race at NORMAL or FRENZIED outside practice opens it in the
// race menus.

#include "game/core/Board.h"

class ToobRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 9;

  explicit ToobRaceBoard(GameApp* app);
  ~ToobRaceBoard() override;

  // The world "levels\level8" and its collision, the base level start, the
  // placements.
  void LoadLevel() override;
  // The race's own trigger names first, then the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // The race's machines by spot name; nothing else is built by the base.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;
};
