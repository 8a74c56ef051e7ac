#pragma once
// Spinny: a turning disc of floor that carries the balls standing on it
// around with it. In a race it turns at -0.2 degrees per update for ever;
// in an arena fight its speed swings from 0 up to just over 2 degrees per
// update, down to just under -2 and back (about 2000 updates a swing).
// The board that places it reports every contact with the disc's group
// ("N:SPINNY" in the Toob race, "N:SWIRL" in the Dizzy arena) through
// OnContact; a ball counts as on the disc for 10 updates after its last
// contact. The board owns the disc and its collision; the disc's template
// world must outlive it.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/PointerList.h"
#include "engine/util/Vec3.h"
#include "game/core/BallHolder.h"

class Ball;
class Board;
class MeshCollision;

class Spinny : public MeshWorld, public BallHolder {
 public:
  static constexpr float kRaceSpeed = -0.2f;        // degrees per update
  static constexpr float kArenaAcceleration = 0.004f;  // degrees per update, per update
  static constexpr float kArenaSwing = 2.0f;        // the speed turns back beyond this

  // An instance of `templateWorld` turning about (x, y, z), at a random
  // angle below 250 degrees, with a collision built from it; registered
  // with the board as a ball holder.
  Spinny(Board* board, float x, float y, float z, MeshWorld* templateWorld);
  // Leaves the board's holders and frees the records; the collision is the
  // board's (its entity collisions).
  ~Spinny() override;

  // A ball touches the disc: its record is refreshed to 10 updates.
  void OnContact(Ball* ball);
  // The speed's swing, the records' ageing, the turn, and every ball on the
  // disc turned with it about the centre (position and velocity; heights
  // stay). Always true.
  bool Update() override;
  void ForgetBall(Ball* ball) override;

  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // centre of rotation
  float mAngle = 0.0f;                  // degrees
  MeshCollision* mCollision = nullptr;  // built from the disc; owned by the board
  float mSpeed = kRaceSpeed;            // degrees per update
  float mAccelerationSign = 0.0f;       // 0 in a race; +1 or -1 in an arena
  PointerList mRecords;                 // BallContactRecord, owned: the balls on the disc
};
