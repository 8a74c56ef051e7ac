#pragma once
// DropCylinder: a pillar that blocks the way on the Master race until the
// bonk hammer smashes near it: dropped, it sinks 40 units at once and stops
// being solid for the rest of the race (its collision leaves the level's
// and the board's lists and is deleted). At PIPSQUEAK every one starts
// dropped. It drops once; later drops do nothing. The board owns the
// cylinder and, until the drop, its collision; the template world must
// outlive it. Models are authored in world orientation.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

class Board;
class MeshCollision;

class DropCylinder : public MeshWorld {
 public:
  static constexpr float kDropDepth = 40.0f;  // units it sinks when dropped

  // An instance of `templateWorld` at (x, y, z), with a collision built
  // from it.
  DropCylinder(Board* board, float x, float y, float z, MeshWorld* templateWorld);
  // The collision, while it has one, is the board's (its entity
  // collisions).
  ~DropCylinder() override;

  // The first call only: 40 lower, and no longer solid.
  void Drop();
  // The pose, a translation to the position, rebuilt when it moved. Always
  // true.
  bool Update() override;

  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // the spot's position; 40 lower once dropped
  MeshCollision* mCollision = nullptr;  // built from the cylinder; none once dropped
  bool mDirty = true;                   // the pose is to be rebuilt
  bool mDropped = false;
};
