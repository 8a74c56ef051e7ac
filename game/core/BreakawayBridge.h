#pragma once
// BreakawayBridge: one of the two pieces of the Master race's bridge that
// the bonk hammer's call knocks into the air: knocked away, a piece flies
// off with the velocity it was given, losing 1 unit of upward speed per
// update, turning about z by its spin each update, and falls for ever (it
// keeps its place on the active list, and its collision, which falls with
// it). A second knock starts a fresh flight from where it is. The board
// owns the piece and its collision; the template world must outlive it.
// Models are authored in world orientation.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

class Board;
class MeshCollision;

class BreakawayBridge : public MeshWorld {
 public:
  static constexpr float kFallStep = 1.0f;  // upward speed lost per update, units

  // An instance of `templateWorld` at (x, y, z), with a collision built
  // from it.
  BreakawayBridge(Board* board, float x, float y, float z, MeshWorld* templateWorld);
  // The collision is the board's (its entity collisions).
  ~BreakawayBridge() override;

  // The flight starts (again) with the velocity and spin, degrees per
  // update.
  void KnockAway(const Vec3& velocity, float spinSpeed);
  // One step of the flight; the pose RotZ(spin) x T(position) rebuilt when
  // it moved. Always true.
  bool Update() override;

  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // the spot's position; moves in flight
  MeshCollision* mCollision = nullptr;  // built from the piece; owned by the board
  bool mDirty = true;                   // the pose is to be rebuilt
  Vec3 mVelocity;                       // units per update
  float mSpin = 0.0f;                   // degrees about z
  float mSpinSpeed = 0.0f;              // degrees per update
  bool mFalling = false;                // knocked away
};
