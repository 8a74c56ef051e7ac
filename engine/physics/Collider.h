#pragma once
// What a PhysicsBody sweeps against. A collider finds the nearest contact of
// the moving unit sphere with its objects (Collide) and answers it (Respond).
// The body does not own its colliders: whoever configures one keeps it alive
// for the step and deletes it afterwards.

#include "engine/util/Vec3.h"

class CollisionPacket;
class PhysicsBody;
class SweepQuery;

class Collider {
 public:
  Collider() = default;
  Collider(const Collider&) = delete;
  Collider& operator=(const Collider&) = delete;
  virtual ~Collider();

  // Back to the collider's default settings.
  virtual void Reset() {}
  // Keeps in the packet the nearest contact found: the packet's contact is
  // replaced only when it has none or the new one is strictly nearer.
  virtual void Collide(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet) = 0;
  // Moves the sphere to the contact, changes the query's remaining move and
  // may change velocities; returns the new start point in scaled space.
  virtual Vec3 Respond(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet,
                       float dt) = 0;

  PhysicsBody* mBody = nullptr;  // set by PhysicsBody::AddCollider; not owned
};
