#pragma once
// Moves one sphere (or axis-aligned ellipsoid) through the level for its
// owner. Each step adds the owner's push to the velocity, limits the speed,
// damps it, sweeps the sphere along the velocity against the colliders with
// collide-and-slide, adds gravity and records what it touched. Velocities are
// world units per update: one step moves the body by its whole velocity; the
// step argument dt scales only the damping, the gravity added and the
// airborne time (the game passes 0.01).
//
// The owner registers its colliders before a step and forgets them after it;
// the body never deletes a collider. The contact and group-contact lists
// describe the most recent step and stay valid until the next Move.

#include <cstdint>
#include <vector>

#include "engine/physics/CollisionPacket.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/Vec3.h"

class CollisionBall;
class Collider;

class PhysicsBody {
 public:
  explicit PhysicsBody(CollisionBall* owner = nullptr);
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;
  virtual ~PhysicsBody();

  // One step from position with the push added; returns the new position.
  virtual Vec3 Move(const Vec3& position, const Vec3& push, const Vec3& radii, float dt);
  // Velocity zero and airborne time 0.
  virtual void Stop();
  // Iterations 3, friction 0.555, owner scale 1, speed limit 1000, radius 25,
  // collisions and contact recording on, gravity straight down with the
  // magnitude for radius 25 (about 26.765).
  virtual void SetDefaults();
  // Friction 0.
  virtual void ClearFriction();
  // Appends the collider and binds it to this body (not owned).
  virtual void AddCollider(Collider* collider);
  // Forgets every collider.
  virtual void ClearColliders();
  // The collide-and-slide sweep alone: moves the sphere of the radii from
  // position by velocity; hit is set when any collider responded.
  virtual Vec3 Sweep(const Vec3& position, const Vec3& velocity, const Vec3& radii, float dt,
                     bool& hit);

  // Gravity magnitude and the gravity vector (magnitude x direction).
  void SetGravity(float magnitude);
  void SetVelocity(const Vec3& velocity) { mVelocity = velocity; }

  Vec3 mLastNormal;                  // normal of the last mesh contact, scaled space; (0, 0, 0)
  CollisionBall* mOwner;             // the ball this body moves, or none; not owned
  bool mRecordContacts = true;       // keep every contact of a step in mContacts
  std::vector<CollisionPacket> mContacts;        // packets of the last step, world units
  std::vector<Collider*> mColliders;             // swept against in order; not owned
  std::vector<GroupContact> mGroupContacts;      // named-group contacts of the last step
  int32_t mIterations = 3;           // most collide-and-slide passes per step, >= 1
  float mGravity = 0.0f;             // gravity magnitude, world units per update per dt
  Vec3 mGravityVector;               // mGravity x mGravityDirection, kept for the owner
  float mFriction = 0.555f;          // velocity damping per unit of dt
  float mOwnerScale = 1.0f;          // kept for the owner; not read by the body
  float mSpeedLimit = 1000.0f;       // a push never takes the speed above this
  float mAirTime = 0.0f;             // sum of dt over the steps since the last contact
  float mRadius = 25.0f;             // sphere radius the ball collider uses, world units
  bool mCollisions = true;           // false moves the body without sweeping
  Vec3 mGravityDirection;            // unit; (0, -1, 0)
  Vec3 mVelocity;                    // world units per update
};
