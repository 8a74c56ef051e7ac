#pragma once
// SpeedCylinder: a drum of the Up race that a ball rolls into. While balls
// are inside it spins up (0.25 degrees per update more each update, up to
// 20), whirling the shell and the rodent of every ball inside; 176 updates
// after the first ball entered it fires them all out along +Z (a drum at
// yaw 0) or -X (any other yaw) at 65 units per update with a bang, and
// winds down again by 0.1 per update to 0.25.
//
// The Up board builds one per "SPEEDCYLINDER" spot as an instance of its
// cylinder template, with a collision built from it; the board reports the
// drum's "N:SPEEDCYLINDER" contacts through OnContact. The balls inside are
// kept until the launch, also those that rolled out again; as a BallHolder
// the drum drops a ball the board deletes.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/PointerList.h"
#include "engine/util/Vec3.h"
#include "game/core/BallHolder.h"

#include <cstdint>

class Ball;
class Board;
class MeshCollision;

class SpeedCylinder : public MeshWorld, public BallHolder {
 public:
  static constexpr float kIdleSpin = 0.25f;      // degrees per update, empty
  static constexpr float kTopSpin = 20.0f;       // degrees per update at most
  static constexpr int32_t kLaunchAfter = 175;   // updates with balls inside before the launch
  static constexpr float kLaunchSpeed = 65.0f;   // units per update

  // An instance of `source` at the position; yaw is trunc(360 - spot yaw).
  // Registers with the board as a ball holder.
  SpeedCylinder(Board* board, const Vec3& position, int32_t yaw, MeshWorld* source);
  // Unregisters; the collision is the board's (its entity collisions).
  ~SpeedCylinder() override;

  // A ball touched the drum: it joins the balls inside (once) and cannot
  // steer for 10 updates; the first one starts the count to the launch.
  void OnContact(Ball* ball);
  // Spin, whirl, launch and pose; always true.
  bool Update() override;
  void ForgetBall(Ball* ball) override;

  // Whether the drum at this yaw spins about X and fires along +Z.
  bool AlongZ() const;

  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // the spot's position
  MeshCollision* mCollision = nullptr;  // built from the drum; owned by the board
  float mYaw;                           // degrees, a whole number
  float mSpin = 0.0f;                   // rotation about the drum's axis, degrees
  float mSpinSpeed = kIdleSpin;         // degrees per update
  PointerList mBalls;                   // Ball inside (not owned), in the order they entered
  int32_t mLaunchCounter = 0;           // updates with balls inside since the first one entered
};
