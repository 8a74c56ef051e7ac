#pragma once
// OddRaceBoard: race 8, "ODD RACE", the board of odd physics: zones that
// turn gravity sideways ("E:GRAVITY" with TYPE NORMAL, X or Z, and limits
// that count only under their own gravity), jump pipes that shoot the ball
// to a landing spot, a zone that shrinks the ball and two that grow it
// back, a ratchet lifter that drops, and a random pipe that sends the ball
// to one of two exits and, once used (not at PIPSQUEAK), starts a stream
// of bouncing balls from three launch points.
// Reaching the race at NORMAL or FRENZIED outside practice opens it in the
// race menus.

#include "engine/util/Vec3.h"
#include "game/core/Board.h"

#include <cstdint>

class RatchetLifter;

class OddRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 8;
  // Entries of Ball::mBoardState: the ball has come out of pipe 1 or 2 of
  // the random pipe (set for good; a new ball starts with neither).
  static constexpr int32_t kPipeOneTaken = 0;
  static constexpr int32_t kPipeTwoTaken = 1;
  // Entry of Ball::mTriggerTimers counting down the grow sound's pause.
  static constexpr int32_t kGrowSoundTimer = 8;
  static constexpr int32_t kGrowSoundPause = 100;  // updates
  static constexpr int32_t kFirstLaunchWait = 200;  // updates after the level start
  static constexpr int32_t kMostBallsOnBoard = 10;  // launching waits while this many are on
  static constexpr int32_t kMostLaunches = 100;     // and stops for good after this many

  explicit OddRaceBoard(GameApp* app);
  ~OddRaceBoard() override;

  // The base update, then a ball launched when one is due.
  void Update() override;
  // The world "levels\level6" and its collision, the base level start, the
  // placements; then the launch points and the launch timer.
  void LoadLevel() override;
  // Gravity switches first (they reach nothing else), then the pipes,
  // shrinking, growing and the lifter, then the limits by gravity and pipe
  // (which do not reach the base either), then the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "LIFTER": the ratchet lifter, kept as the board's lifter.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  // A gravity zone ("E:GRAVITY", any case) turns the ball's gravity as its
  // TYPE says: "NORMAL" down, "X" along -x, "Z" along +z (the roll starts
  // over in the new plane); any other type changes nothing. True for a
  // gravity zone, whose contact goes no further. The Odd arena's zones work
  // the same way.
  static bool ApplyGravityZone(Ball& ball, const char* name);

  RatchetLifter* mLifter = nullptr;  // the "LIFTER" machine, or none; in mOwnedObjects
  bool mLaunching = false;           // the random pipe was taken (never at PIPSQUEAK)
  int32_t mLaunchTimer = kFirstLaunchWait;  // updates to the next launch
  int32_t mLaunchedCount = 0;        // balls launched so far
  Vec3 mLaunchPoints[3];             // the spots "LAUNCH01" to "LAUNCH03"
  int32_t mLastLaunchPoint = -1;     // index of the previous launch point, -1 before any

 private:
  // The random pipe: full size again, one of the two exits, the sound.
  void TakeRandomPipe(Ball* ball);
  // The ball's pending move to the named spot with the velocity.
  void SendTo(Ball* ball, const char* spotName, const Vec3& velocity);
  // The fall-out names: true when the name is one of them (whether or not
  // it put the ball out of play).
  bool FallOut(Ball* ball, const char* name);
  // One launch: the next point, the ting, a bouncing ball sent up from it.
  void Launch();
};
