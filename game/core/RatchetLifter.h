#pragma once
// RatchetLifter: the platform of the Odd race that rests at its spot until
// the board's "E:DROPLIFT" zone releases it. It then drops 95 units ever
// faster (20 updates) and lands with a slam, waits 75 updates, and winds
// itself back up by half a unit per update with a clank and a 3-unit jerk
// every 20 updates (148 updates, 7 clanks), to rest again. Balls ride it on
// its collision. The Odd board places it at a "LIFTER" spot, keeps it and
// steps it on the active list; the board owns it and its collision.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Board;
class MeshCollision;

class RatchetLifter : public MeshWorld {
 public:
  enum State : int32_t { kDropping = 0, kWaitingDown = 1, kWindingUp = 2, kResting = 3 };

  static constexpr float kDropDepth = 95.0f;      // units below the rest position
  static constexpr int32_t kDownWait = 75;        // updates at the bottom
  static constexpr int32_t kRatchetEvery = 20;    // updates between clanks
  static constexpr float kWindPerUpdate = 0.5f;   // units per update
  static constexpr float kRatchetJerk = 3.0f;     // units at each clank

  // An instance of GameApp's "Levels\Level6-Lifter" world (which must be
  // loaded) resting at `position`, with a collision built from it.
  RatchetLifter(const Vec3& position, Board* board);
  // The collision is the board's (its entity collisions).
  ~RatchetLifter() override;

  // The release: only while resting it starts the drop with the slam.
  void Drop();
  // One step of the drop, the wait or the wind-up; the pose follows the
  // depth. Always true.
  bool Update() override;

  Board* mBoard;                        // owner; not owned
  MeshCollision* mCollision = nullptr;  // built from the lifter; owned by the board
  Vec3 mPosition;                       // the rest position (the spot's)
  int32_t mState = kResting;
  float mDepth = 0.0f;                  // units below the rest position, 0..95
  int32_t mRatchet = 0;                 // updates to the next clank while winding up
  int32_t mLastDepth = -1;              // whole part of the depth at the last pose
  int32_t mWait = 0;                    // updates left at the bottom
  float mDropSpeed = 0.0f;              // depth gained per update while dropping
};
