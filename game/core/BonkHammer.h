#pragma once
// BonkHammer: a giant hammer hidden under the course (the Expert and Master
// races). Called, it rises from 1000 below to peek 135 below its place;
// set chasing, it rises fully and hunts the balls inside its area for the
// rest of the race: it aims where the nearest ball will be, swings its head
// down there (from 0.5 degrees, 15 percent more each update, about 38
// updates), smashes every ball near the impact into three pieces, lies
// still for 25 updates, lifts its head 10 degrees per update and aims
// again. The board hears of the call ("BONKPOPUP") and of every smash
// ("BONKBASH") through Board::OnEvent.
//
// The hammer loads its own world "levels\level5-bonk", which holds its
// model (the handle's end at the origin, the head 200 along local -z) and
// its spots: "IMPACT" in the hammer's frame, and "HAMMERSAFESMACK" and
// "HAMMERAREA1" to "HAMMERAREA4" as points of the race world (heights
// ignored for the area: the triangles (A1, A2, A3) and (A2, A3, A4)). Its
// collision is built from its model and moves with it.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Ball;
class Board;
class MeshCollision;

class BonkHammer : public MeshWorld {
 public:
  static constexpr int32_t kHiddenDepth = 1000;  // units below its place at the start
  static constexpr int32_t kPeekDepth = 150;     // a called hammer keeps above this, then x 0.9
  static constexpr float kReach = 200.0f;        // from the pivot to the head
  static constexpr float kSmashReach = 80.0f;    // balls this near the impact break
  static constexpr float kPieceSpread = 90.0f;   // the pieces land this far from the impact
  static constexpr int32_t kRecoverUpdates = 25;

  enum State : int32_t { kLifting = 0, kSwinging = 1, kRecovering = 2 };

  // Loads the world, reads its spots and builds its collision; the pivot
  // stands at the position and aims 10 units toward +x, -z.
  BonkHammer(Board* board, const Vec3& position);
  // The collision is the board's (its entity collisions).
  ~BonkHammer() override;

  // The first call only: the pop-up sound and "BONKPOPUP".
  void Call();
  // The first chase only: the hunt starts with a swing at the current aim.
  void Chase();
  // Rising, the hunt's step and the pose; always true.
  bool Update() override;

  // Whether (x, z) lies inside either area triangle (edges are outside).
  bool InArea(float x, float z) const;
  // The target choice: the ball in the area nearest to the pivot, the aim
  // target where it will be, and the pivot target 200 short of it. Nothing
  // changes without a ball in the area. The prediction is `lookAhead`
  // updates ahead (35, or 36.5 on the Master race), halved once when that
  // point is outside the area, else the safe smack point.
  void ChooseTarget();

  Board* mBoard;                        // owner; not owned
  Vec3 mPivot;                          // where the hammer stands (the handle's end)
  Vec3 mAim;                            // the point the head points at
  Vec3 mImpactAnchor;                   // the "IMPACT" spot, hammer frame
  MeshCollision* mCollision = nullptr;  // built from the model; owned by the board
  bool mCallable = true;                // until the first call
  bool mChasing = false;                // from the first chase on
  int32_t mDepth = kHiddenDepth;        // drawn this far below its place
  int32_t mState = kLifting;            // State
  Vec3 mPivotTarget;                    // where the pivot moves during a swing
  Vec3 mAimTarget;                      // where the aim moves during a swing
  Vec3 mImpactPoint;                    // world point of the last smash
  Vec3 mSafeSmackPoint;                 // "HAMMERSAFESMACK", world
  float mLift = 0.0f;                   // degrees, 0.5 .. 90; 90 is the head down
  int32_t mRecover = 0;                 // updates left recovering
  float mLookAhead = 35.0f;             // updates of prediction (36.5 on the Master race)
  // The two area triangles over x and z, each corner (x, z) in the first
  // two floats of 8 (the 32-byte vertex stride PointInTriangle2D reads).
  float mArea[2][3][8] = {};

 private:
  // The smash at the end of a swing.
  void Smash();
  void Pose();
};
