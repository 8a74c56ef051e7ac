#pragma once
// OddRaceBoard: race 8, "ODD RACE". It plays with the base board's triggers
// and placements; its gravity switches, pipes, shrinking and launched balls join
// with the race's own step, in the trigger handler and the placement
// factory below.
// Reaching the race at NORMAL or FRENZIED outside practice opens it in the
// race menus.

#include "game/core/Board.h"

class OddRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 8;

  explicit OddRaceBoard(GameApp* app);
  ~OddRaceBoard() override;

  // The world "levels\level6" and its collision, the base level start, the
  // placements.
  void LoadLevel() override;
  // The race's own trigger names first, then the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // The race's machines by spot name; nothing else is built by the base.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;
};
