#pragma once
// VacuumTube: a suction tube of the Up race. It waits at its intake for a
// ball to come near, sucks it in (the ball shakes and can no longer steer),
// lifts it up the tube and blows it out of the outlet along its direction:
// 116 updates of suction (the last 44 holding the ball and lifting it 0.25
// per update), 15 updates in the tube (6 units up per update), then the
// ball appears at the outlet with radius 20 and velocity direction x 10.
//
// A plain record, not a drawn machine: the Up board builds one per intake,
// keeps it in its own list, steps it after its race step and deletes it.
// The ball it carries is held as a BallHolder, so a ball the board deletes
// meanwhile is dropped and the tube is free again.

#include "engine/util/Vec3.h"
#include "game/core/BallHolder.h"

#include <cstdint>

class Ball;
class Board;

class VacuumTube : public BallHolder {
 public:
  static constexpr int32_t kReach = 30;           // horizontal FastDistance that catches a ball
  static constexpr float kHeightReach = 50.0f;    // largest height difference to the intake
  static constexpr int32_t kSuckUpdates = 116;
  static constexpr int32_t kHoldBelow = 45;       // suction counter below which the ball is held
  static constexpr int32_t kTubeUpdates = 15;
  static constexpr float kOutletRadius = 20.0f;   // the ball's radius as it leaves
  static constexpr float kOutletSpeed = 10.0f;

  enum State : int32_t { kSucking = 0, kInTube = 1, kDone = 2 };

  VacuumTube() = default;
  // Unregisters from the board.
  ~VacuumTube() override;

  // Stores the points; the direction is the unit vector from the outlet to
  // the aim point (zero when they coincide). Registers with the board as a
  // ball holder.
  void Setup(Board* board, const Vec3& intake, const Vec3& outlet, const Vec3& aim);
  // One update: looks for a ball when it carries none, then sucks, lifts
  // or releases the one it carries.
  void Update();
  // The board is about to delete the ball: a carried ball is let go.
  void ForgetBall(Ball* ball) override;

  Board* mBoard = nullptr;  // owner; not owned
  Vec3 mIntake;             // the intake's position, world units
  Vec3 mOutlet;             // where the ball comes out
  Vec3 mDirection;          // unit direction it comes out along
  Ball* mBall = nullptr;    // the ball carried, or none; not owned
  int32_t mState = kDone;   // State
  int32_t mCounter = 0;     // updates left in the state
};
