#pragma once
// SpawnPlatform: the arena machine that lowers a ball coming back into play
// into the arena. A ball that touches the platform's "N:SINKPLATFORM" group
// is handed to it (the arena board's OnTrigger calls TakeBall): the ball
// freezes and rides the platform down, 8 units per update, until the
// platform rests 75 units above the ground below it (or below a height of
// 75). There the ball may roll again (a computer player's ball also stops
// waiting for input), and after a hold of 400 updates (50 for a ball of no
// player) the platform lets it go with a puff and a pop and snaps back to
// its home height. A ball that rolls off ends the hold early; the platform
// then rises by 5 % of its height per update until it is home. While it
// holds or rises it takes no ball.
//
// The arena board builds one at every "PLATFORM" spot, as an instance of
// its shared platform mesh with a collision of its own that follows the
// platform (the platform is that collision's root). The board owns both.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"
#include "game/core/BallHolder.h"

#include <cstdint>

class Ball;
class Board;
class MeshCollision;

class SpawnPlatform : public MeshWorld, public BallHolder {
 public:
  static constexpr int32_t kPlayerHold = 400;  // updates at rest with a player's ball
  static constexpr int32_t kOtherHold = 50;    // with a ball of no player
  static constexpr float kSinkStep = 8.0f;     // units per update
  static constexpr float kRestHeight = 75.0f;  // above the ground below, or as a height
  static constexpr float kRideHeight = 41.0f;  // the held ball's centre above the platform

  // An instance of `templateWorld` at `position` (the spot's), with its
  // collision; registers with the board as a ball holder.
  SpawnPlatform(Board* board, const Vec3& position, MeshWorld* templateWorld);
  // The collision is the board's (its entity collisions).
  ~SpawnPlatform() override;

  // An idle platform takes the ball: it freezes, shows fully and sinks
  // with the platform. Ignored while holding or rising, and for null.
  void TakeBall(Ball* ball);
  // The sink, the rest and the hold, the release, the rise; always true.
  bool Update() override;

  void ForgetBall(Ball* ball) override;

 private:
  // Whether the ball belongs to a computer player.
  bool IsComputerBall(const Ball& ball) const;

 public:
  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // current position; x and z stay at the spot
  Vec3 mHome;                           // the spot: the platform's rest height
  MeshCollision* mCollision = nullptr;  // built from the platform; owned by the board
  bool mDirty = true;                   // the transform must be rebuilt
  bool mHolding = false;                // a ball is on it and the hold cycle runs
  bool mRising = false;                 // going back up
  int32_t mCounter = kPlayerHold;       // hold left at rest, updates
  Ball* mBall = nullptr;                // the held ball, or none; the board's
};
