#pragma once
// BumperArenaBoard: an arena whose world has lit bumpers ("N:BUMPER"
// groups) and nothing else of its own: the Beginner and Toob arenas. A ball
// that hits a bumper bounces off with its horizontal speed times the
// bumpers' multiplier, held between their lowest and highest, and the
// bumper lights up.

#include "game/boards/RumbleBoard.h"
#include "game/core/BumperLights.h"

class BumperArenaBoard : public RumbleBoard {
 public:
  ~BumperArenaBoard() override;

  // The world and its collision, the arena start, the bumpers' groups, then
  // the placements.
  void LoadLevel() override;
  // The base race step, then the bumper lights fade.
  void UpdateRace() override;
  // The world, then the lit bumpers.
  void DrawWorld(Graphics* graphics) override;
  // "N:BUMPER" contacts bounce the ball; every contact then goes on.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;

  BumperLights mBumpers;

 protected:
  // The arena of the world `world` ("levels\arena-beginner", a static
  // text), with `bumpers` bumpers and their bounce.
  BumperArenaBoard(GameApp* app, const char* world, int32_t bumpers, float multiplier,
                   float lowest, float highest);

 private:
  const char* mWorldPath;
};
