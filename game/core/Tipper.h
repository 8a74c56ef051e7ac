#pragma once
// Tipper: a floor panel that lies flush with the floor and, at random
// moments, tilts up about its hinge (local Z through the origin) and throws
// off whatever stands on it, holds, and settles back. Flat it is neither
// drawn nor solid: the floor beneath it carries the balls. Its solid shape
// is an instance of the board's tipper collision that follows the tipper's
// matrix; the tipper itself joins it to the level's collision while it is
// up and takes it off again, and deletes it.
//
// Timings (updates): the first wait 50 to 149, later waits 55; tilting up
// (tilt + 1) x 1.05 per update to a target of 45 to 69 degrees, holding
// 100, settling x 0.85 per update until 1 degree or less.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>
#include <memory>

class Board;
class MeshCollision;

class Tipper : public MeshWorld {
 public:
  enum State : int32_t { kWaiting = 0, kTilting = 1, kHolding = 2, kSettling = 3 };
  static constexpr int32_t kFirstWaitBase = 50;    // plus Random(100)
  static constexpr int32_t kLaterWait = 55;
  static constexpr int32_t kHoldUpdates = 100;
  static constexpr int32_t kTargetBase = 45;       // degrees, plus Random(25)

  // An instance of the board's tipper world with an instance of its
  // collision (neither may be null) that follows the tipper's matrix. The
  // first wait is drawn here.
  Tipper(Board* board, MeshWorld* source, MeshCollision* collisionSource);
  // Takes the collision off the level's if it is on it, and deletes it.
  ~Tipper() override;

  // One step of the state machine; the pose RotZ(tilt) x RotY(360 - yaw)
  // x T(position) rebuilt when the tilt changed. Always true.
  bool Update() override;
  // The panel while it is tilted; nothing flat.
  void Draw(bool top, int mode) override;

  // Whether the solid shape is joined to the level's collision.
  bool IsSolid() const { return mSolid; }

 private:
  void SetSolid(bool solid);

 public:
  Board* mBoard;                            // owner; not owned
  std::unique_ptr<MeshCollision> mCollision;  // the panel's solid shape, owned
  Vec3 mPosition;                           // the spot's position
  float mAngles[3] = {};                    // the spot's angles; the second is its yaw
  float mTilt = 0.0f;                       // degrees, 0 when flat
  float mLastTilt = -9999.0f;               // tilt at the last pose rebuild
  int32_t mState = kWaiting;
  float mTarget = 0.0f;                     // tilt to reach while tilting, degrees
  int32_t mCounter = 0;                     // updates left while waiting and holding
  bool mSolid = false;                      // mCollision is on the level's collision
};
