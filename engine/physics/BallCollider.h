#pragma once
// Finds the nearest contact of the moving body with other balls and answers
// it by exchanging momentum; a ball hit ends the sweep. The owner of the body
// is never reported. The configuring owner fills the ball list for one step.

#include <vector>

#include "engine/physics/Collider.h"

class CollisionBall;

class BallCollider : public Collider {
 public:
  BallCollider();
  ~BallCollider() override;

  // Bounce base 0.1.
  void Reset() override;
  void Collide(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet) override;
  // The body keeps the tangential part of its direction at its old speed plus
  // the share f of the other ball's velocity; the other ball takes the normal
  // part, both damped. The query's move is left as it is: the sweep ends.
  Vec3 Respond(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet,
               float dt) override;
  // A sphere of radius startRadius at start moving by move against a fixed
  // sphere at centre: the distance t along the move to the touch.
  virtual bool SphereSweep(const Vec3& start, float startRadius, const Vec3& move,
                           const Vec3& centre, float centreRadius, float& t);
  // The same test for two moving spheres, with the other's move taken off the
  // own; t is scaled back to the own move. No sweep uses it.
  virtual bool MovingSphereSweep(const Vec3& start, float startRadius, const Vec3& move,
                                 const Vec3& centre, float centreRadius, const Vec3& otherMove,
                                 float& t);

  std::vector<CollisionBall*> mBalls;  // the balls to test, in order; not owned
  float mBounceBase = 0.1f;            // 0..1: damping of the body's new velocity
};
