#pragma once
// Blockdawg: a heavy block on little feet that trots round a looping path
// of the level, hovering 25 units up and wobbling, with a step sound every
// 16 updates. As soon as any ball of the board's ball list (an enemy or a
// ball of no player too) comes within 200 units over the ground it stops,
// slams down onto the floor with a smash and a ring of dust, and stays
// there, a solid block, for the rest of the race. A long block has four
// feet and a longer shadow. Boards place them only when Difficulty is not
// 0. The board owns the block and its collision; the template world and
// the path (the level's) must outlive it.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Matrix.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Board;
class MeshCollision;
class Path;

class Blockdawg : public MeshWorld {
 public:
  static constexpr int32_t kStopReach = 200;   // ground distance that stops it, units
  static constexpr float kHoverHeight = 25.0f;
  static constexpr int32_t kStepEvery = 16;    // updates between step sounds
  static constexpr int32_t kDustCount = 18;

  // An instance of `templateWorld` at (x, y, z) (y is its floor; x and z
  // follow the path from the first update) on `path` (null: it stays
  // where it is), at a random point of it; the pose is a translation to
  // the position.
  Blockdawg(Board* board, float x, float y, float z, MeshWorld* templateWorld, Path* path);
  // The collision is the board's (its entity collisions).
  ~Blockdawg() override;

  // A step of the trot, or of the landing once a ball came near; the
  // pose and the shadow's pose. Always true.
  bool Update() override;
  // The block; its jittering feet while it walks; its shadow.
  void Draw(bool top, int mode) override;

  // Whether a ball has stopped it and it trots no more.
  bool IsWalking() const { return !mStopped; }

  Board* mBoard;                        // owner; not owned
  MeshCollision* mCollision = nullptr;  // built from the block; owned by the board
  Vec3 mPosition;                       // x and z on the path, y the floor
  Vec3 mDirection{0.0f, 0.0f, -1.0f};   // unit horizontal direction of travel
  Path* mPath;                          // the loop it follows, or none; the world's
  Matrix mShadowPose;                   // the shadow's transform, rebuilt each update
  float mParameter = 0.0f;              // path parameter, keys
  float mSpeedFactor = 1.0f;
  float mSpeed = 0.0f;                  // keys per update, drawn anew every update
  bool mStepToggle = false;             // the second step sound is next
  int32_t mStepTimer = 0;               // updates to the next step sound
  float mHeight = kHoverHeight;         // hover above the position, units
  bool mStopped = false;                // a ball came near
  bool mLanded = false;                 // the slam has happened
  bool mLong = false;                   // four feet and a 1.75 times longer shadow

 private:
  void Land();
  void Walk();
  // One foot at `side` units across and `along` units along the block.
  void DrawFoot(float side, float along);
};
