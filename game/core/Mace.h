#pragma once
// Mace: a heavy club on a pivot beside the path. Triggered, it falls onto
// the path, breaks every ball near its impact point into three pieces,
// shakes the board, lies a while, rises again, waits and falls again, for
// the rest of the race. Upright it is turned 90 degrees about Z, down 10:
// the model's arm reaches along +x from the pivot (its origin). Its own
// world's "BREAKER" spot is the impact point relative to the pivot with the
// mace down, before the yaw (0 in a race; the arena turns each mace by its
// spot's yaw).
//
// Timing (updates): the fall from 0.05 degrees, 15 percent more per
// update, past 80 in 53; lying 31 to 70; rising 1 degree per update (80);
// waiting up 11 to 30.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Board;
class MeshCollision;

class Mace : public MeshWorld {
 public:
  enum State : int32_t { kFalling = 0, kLying = 1, kRising = 2, kWaitingUp = 3 };
  static constexpr float kDownAngle = 80.0f;
  static constexpr float kSplitReach = 80.0f;   // balls this near the impact point break
  static constexpr float kPieceOffset = 80.0f;  // the pieces land this far either side in z

  // An instance of the board's mace world with a collision built from it
  // (which goes to the board).
  Mace(Board* board, MeshWorld* source);
  ~Mace() override;

  // From now on the mace runs its cycle.
  void Trigger();
  // The impact point on the first update; the cycle while triggered; the
  // pose RotZ(90 - angle) x RotY(yaw) x T(position) when the angle moved.
  // Always true.
  bool Update() override;
  // Whether a ball touching the mace now breaks: it is on its way down.
  bool IsFalling() const;

 private:
  void Strike();

 public:
  Board* mBoard;                        // owner; not owned
  MeshCollision* mCollision = nullptr;  // built from the mace; owned by the board
  Vec3 mPosition;                       // the pivot
  float mYaw = 0.0f;                    // degrees
  float mAngle = 0.0f;                  // degrees: 0 upright, 80 down on the path
  float mLastAngle = -1.0f;             // angle at the last pose rebuild
  bool mTriggered = false;              // the cycle runs
  int32_t mState = kFalling;
  int32_t mCounter = 0;                 // updates left lying and waiting up
  Vec3 mImpactPoint;                    // where it strikes, in the world
  bool mNeedsImpactPoint = true;        // until the first update has placed it
};
