#pragma once
// PathSaw: the big saw of the Toob race. Once the board sets it going
// (Activate) it travels along a named path of the level, 0.02 keys per
// update, and dips as it goes: it sinks 101.75 units below the path line
// (37 updates), waits 2 updates, rises back with the saw sound (28
// updates) and waits 1, for ever; at the path's end it stops travelling
// but keeps dipping. Before that it stands still and solid at its spot. It
// hurts nothing by itself: the board bumps a ball that touches its teeth
// while it sinks. The board owns the saw and its collision; the template
// world and the path (the level's) must outlive it.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Board;
class MeshCollision;
class Path;

class PathSaw : public MeshWorld {
 public:
  enum State : int32_t {
    kSinking = 0,
    kWaitingLow = 1,
    kRising = 2,
    kWaitingHigh = 3,
    kFalling = 5,  // the small saw only
  };

  static constexpr float kSinkPerStep = 2.75f;
  static constexpr float kRisePerStep = 3.75f;
  static constexpr float kLowest = -100.0f;  // sinking ends at or below this height
  static constexpr int32_t kLowWait = 2;     // steps
  static constexpr int32_t kHighWait = 1;

  // An instance of `templateWorld` at (x, y, z) following `path` (null: it
  // never travels), with a collision built from it; the pose is a
  // translation to the position.
  PathSaw(Board* board, float x, float y, float z, MeshWorld* templateWorld, Path* path);
  // The collision is the board's (its entity collisions).
  ~PathSaw() override;

  void Activate() { mActive = true; }
  // The travel and dip, only once active. Always true.
  bool Update() override;

 protected:
  enum class Travel { kMoved, kAtEnd, kNoPath };
  // Advances the parameter by `keys` and, while it is below the path's last
  // key, moves x and z onto the path (y stays the saw's) and takes the
  // direction from the move.
  Travel TravelAlong(float keys);
  // The dip's height step of states 0 and 2 and the change to the waiting
  // state when it ends.
  void StepHeight();
  // The waiting step of states 1 and 3: true when it has just left state 1
  // for state 2.
  bool StepWait();
  // mPosition as the saw's matrix from a pose built so far.
  void SetPose(const Matrix& pose);

 public:
  Board* mBoard;                        // owner; not owned
  Path* mPath;                          // the level path it follows, or none; the world's
  Vec3 mPosition;                       // current position; starts at the spot
  MeshCollision* mCollision = nullptr;  // built from the saw; owned by the board
  float mParameter = 0.0f;              // path parameter, keys
  float mHeight = 0.0f;                 // offset above the position, units
  int32_t mState = kRising;
  int32_t mCounter = 0;                 // steps left in the waiting states
  Vec3 mDirection{0.0f, 0.0f, -1.0f};   // unit direction of travel
  bool mActive = false;                 // set going by the board
};
