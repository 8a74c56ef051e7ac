#pragma once
// MasterArenaBoard: arena 12, "MASTER ARENA", the Master arena, with launch
// pads: a ball on any "E:LAUNCH" pad is thrown straight up from the one
// "LAUNCHPOINT" spot. It carries the Warm-Up arena's object name.

#include "game/boards/RumbleBoard.h"

class MasterArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 12;

  explicit MasterArenaBoard(GameApp* app);
  ~MasterArenaBoard() override;

  // The world "levels\arena-Master" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
  // "E:LAUNCH" pads throw the ball; every contact then goes on.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
};
