#pragma once
// Mousetrap: a trap the base board places at every "MOUSETRAP" spot (at
// NORMAL and FRENZIED, and in arenas). When a ball touches its "N:MOUSETRAP"
// group the board throws the ball and springs the trap: it snaps, leaps up
// (50, 48, 46 ... units per update, 650 high after 25 updates), turning 20
// degrees per update, and lands on its 52nd update. It is on the board's
// active list only while it leaps.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

class Board;
class MeshCollision;

class Mousetrap : public MeshWorld {
 public:
  static constexpr float kLeapSpeed = 50.0f;  // units per update at the spring

  // An instance of GameApp's "Levels\MouseTrap" world with an instance of
  // its collision that follows the trap's matrix. The board must have that
  // world and collision loaded.
  explicit Mousetrap(Board* board);
  // The collision is the board's (its entity collisions).
  ~Mousetrap() override;

  // The snap, the leap (again from where it is in mid-leap), and a place on
  // the active list unless it has one.
  void Spring();
  // The leap's step and the pose RotX(spin) x RotY(yaw) x T(x, y + height,
  // z); false on the landing update.
  bool Update() override;
  // The trap and its shadow on the ground below it.
  void Draw(bool top, int mode) override;

  Board* mBoard;                      // owner; not owned
  MeshCollision* mCollision = nullptr;  // the trap's solid shape; owned by the board
  bool mSprung = false;               // in its leap
  Vec3 mPosition;                     // the spot's position
  float mHeight = 0.0f;               // lift above the position, units
  float mVerticalSpeed = 0.0f;        // change of height per update
  float mSpin = 0.0f;                 // rotation about X during the leap, degrees
  float mYaw = 0.0f;                  // 360 - spot yaw, degrees
};
