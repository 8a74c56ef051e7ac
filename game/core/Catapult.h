#pragma once
// Catapult: holds a ball that rolled into its cup, waits, swings its arm up
// and throws the ball through the air, then lets the arm drop back. The
// board loads it when a ball touches the cup's "E:CATAPULTBOTTOM" group
// (and takes the ball's control away while it lies in the cup). The throw
// goes up and toward -Z in world axes whatever the spot's yaw: the model
// faces -Z, its arm turning about X through its pivot (the local origin).
//
// Timing (updates): 50 in the cup; the arm swings from -0.375 degrees,
// growing by half each update, and throws on the 13th swing update at -45;
// 50 later it comes back at 1 degree per update.
//
// The held ball is a BallHolder's: the catapult lets go of a ball the
// board deletes.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"
#include "game/core/BallHolder.h"

#include <cstdint>

class Ball;
class Board;
class GroupContact;
class MeshCollision;
class PointerList;

class Catapult : public MeshWorld, public BallHolder {
 public:
  static constexpr int32_t kCupDelay = 50;       // updates a loaded ball waits
  static constexpr float kThrowArm = -45.0f;     // degrees at the throw
  static constexpr int32_t kReturnWait = 50;
  static constexpr float kNormalThrowSpeed = 17.0f;
  static constexpr float kStrongThrowSpeed = 25.0f;

  // An instance of the board's catapult world with a collision built from
  // it (the catapult is its root); the collision goes to the board with the
  // catapult. Registers with the board as a ball holder.
  Catapult(Board* board, MeshWorld* source);
  ~Catapult() override;

  // The cup takes the ball and the wait starts over. A different ball
  // still held (two balls in the cup) is let go with its control back.
  void Load(Ball* ball);
  // A board's "E:CATAPULTBOTTOM" contact: a ball that steers (its
  // no-control timer below 1) loses its control for 1000 updates, every
  // catapult of `catapults` whose cup it touches loads it, and the drop
  // sound plays.
  static void CatchInCup(Board& board, const PointerList& catapults, Ball& ball,
                         const GroupContact& contact);
  // The wait, the swing carrying the ball, the throw, the return; the pose
  // RotX(arm) x T(position) rebuilt when the arm moved. Always true.
  bool Update() override;
  void ForgetBall(Ball* ball) override;

  Board* mBoard;                          // owner; not owned
  MeshCollision* mCollision = nullptr;    // built from the catapult; owned by the board
  Vec3 mPosition;                         // the spot's position: the arm's pivot
  float mArm = 0.0f;                      // arm about X, degrees: 0 at rest, -45 at the throw
  float mLastArm = -1.0f;                 // arm at the last pose rebuild
  Ball* mBall = nullptr;                  // the ball in the cup, or none; not owned
  bool mLoaded = false;                   // a throw is under way
  int32_t mDelay = 0;                     // updates to wait before the swing
  bool mReturning = false;                // the arm is on its way back
  int32_t mReturnWait = 0;                // updates before the arm starts back
  bool mStrongThrow = false;              // steeper and faster (0, 2, -1) at 25
  float mThrowSpeed = kNormalThrowSpeed;  // speed of a normal throw along (0, 1, -1)
};
