#pragma once
// PopCylinder: a pillar sunk 45 units into the floor of the Sky race (and
// the Sky arena's field and edge). Popped, it shoots up to its place,
// quickly at first, each update closing a quarter of the way; it stands
// there 50 updates (200 in an arena fight) and sinks back 2 units per
// update. A pop while it is up or sinking starts it rising again from the
// depth it has. Its solid shape is built from it and moves with it, so a
// ball on its top rides up with it. The board owns the cylinder and its
// collision; the template world must outlive it. Models are authored in
// world orientation: the spot's yaw does not turn it.
//
// Timings (updates): up 14, standing 50 (arena 200), down 23.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Board;
class MeshCollision;

class PopCylinder : public MeshWorld {
 public:
  enum State : int32_t { kDown = 0, kRising = 1, kUp = 2, kSinking = 3 };
  static constexpr float kSunkDepth = 45.0f;   // units below its place at rest
  static constexpr int32_t kUpUpdates = 50;
  static constexpr int32_t kArenaUpUpdates = 200;

  // An instance of `templateWorld` whose top stands at (x, y, z) once
  // popped, with a collision built from it; it starts sunk.
  PopCylinder(Board* board, float x, float y, float z, MeshWorld* templateWorld);
  // The collision is the board's (its entity collisions).
  ~PopCylinder() override;

  // Rise (again) from wherever it is.
  void Pop() { mState = kRising; }
  // The pose from the depth of the last update when it changed, then one
  // step of the pop. Always true.
  bool Update() override;

  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // the spot's position: its top when up
  MeshCollision* mCollision = nullptr;  // built from the cylinder; owned by the board
  float mDepth = kSunkDepth;            // units below the position
  float mLastDepth = -1.0f;             // depth at the last pose rebuild
  int32_t mState = kDown;
  int32_t mTimer = 0;                   // updates left standing up
};
