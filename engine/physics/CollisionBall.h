#pragma once
// What a BallCollider sees of a ball: its centre, radius, collision damping
// and its physics body. The game's Ball derives from it, so these are the
// Ball's own fields; the engine never needs the Ball class itself. The ball
// owns its body, which is created with the ball as its owner.

#include <memory>

#include "engine/util/Vec3.h"

class PhysicsBody;

class CollisionBall {
 public:
  CollisionBall();
  CollisionBall(const CollisionBall&) = delete;
  CollisionBall& operator=(const CollisionBall&) = delete;
  virtual ~CollisionBall();

  Vec3 mPosition;                      // centre of the ball, world units
  float mRadius = 27.0f;               // world units, > 0
  float mBallColliderFactor = 0.0f;    // 0..1: bounce base of this ball's ball collider; it
                                       // also damps this ball's new velocity when another
                                       // ball's collider hits it
  std::unique_ptr<PhysicsBody> mBody;  // owned; its owner is this ball
};
