#pragma once
// ExpertArenaBoard: arena 7, "EXPERT ARENA", the Expert arena, with fans the
// arena switches on and off itself: while the fight runs, one fan chosen at
// random starts 500 updates after the countdown, and 500 updates later every
// fan runs down; each later cycle starts one random fan 500 to 999 updates
// after the last stop. There are no fans at PIPSQUEAK, where the timer runs
// all the same.

#include "engine/util/PointerList.h"
#include "game/boards/RumbleBoard.h"

class ExpertArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 7;
  static constexpr int32_t kFanCycle = 1000;  // updates of the first cycle
  static constexpr int32_t kFanStartAt = 500; // the timer value at which a fan starts

  explicit ExpertArenaBoard(GameApp* app);
  ~ExpertArenaBoard() override;

  // The fight's update, then the fan cycle while the fight runs.
  void Update() override;
  // The world "levels\arena-expert" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
  // "FAN" builds a fan ("SUPER" in the name, in capitals, a super fan) that
  // only the arena starts; anything else goes to the arena's common
  // placements.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  PointerList mFans;              // Fan, in placement order (placed objects)
  int32_t mFanTimer = kFanCycle;  // updates to the next stop
};
