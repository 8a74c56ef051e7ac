#pragma once
// One contact of a PhysicsBody step, as a collider found it and its response
// left it. A plain record: made zeroed, copied whole. The body keeps a copy of
// every packet of its last step (in world units, see PhysicsBody::Move) for
// its owner to read: bounce sounds, landings and ball hits go by the kind.

#include <cstdint>

#include "engine/util/Vec3.h"

class Collider;
class CollisionBall;
class MeshCollision;
class MeshGroup;

class CollisionPacket {
 public:
  // What the packet records.
  enum Kind : int32_t {
    kNone = 0,
    kImpact = 1,        // a new contact, or a ball hit
    kContinued = 2,     // continued contact on a surface like the previous one
    kSlide = 3,         // a slide-mode response
    kEmbedded = 4,      // the sphere started inside the triangle's reach
    kAirborne = 5,      // a step without any contact
  };
  // What was hit.
  enum Hit : int32_t {
    kNoHit = 0,
    kFaceHit = 1,    // the triangle's face (or an embedded start)
    kEdgeHit = 2,
    kVertexHit = 3,
    kBallHit = 4,    // a ball hit ends the sweep
  };

  // Back to the zeroed state.
  void Clear() { *this = CollisionPacket(); }

  int32_t mKind = kNone;               // Kind
  int32_t mHit = kNoHit;               // Hit
  float mDistance = 0.0f;              // along the move to the contact, scaled space
  MeshGroup* mGroupHit = nullptr;      // the group hit (mesh contacts), not owned
  CollisionBall* mBallHit = nullptr;   // the ball hit (ball contacts), not owned
  MeshCollision* mNodeHit = nullptr;   // the collision node hit (none for balls), not owned
  Vec3 mContactPoint;                  // where the contact lies
  Vec3 mContactNormal;                 // unit, scaled space, never converted
  float mImpactFactor = 0.0f;          // meshes: -dot(normal, move direction); balls: see BallCollider
  Vec3 mVelocityBefore;                // body velocity before the response
  Vec3 mVelocityAfter;                 // body velocity after a mesh response
  Vec3 mAirborneVelocity;              // airborne packets: the velocity after gravity
  float mAirborneTime = 0.0f;          // the body's airborne time at this contact, seconds of dt
  Vec3 mSpherePoint;                   // the sphere point the test used
  Collider* mCollider = nullptr;       // the collider that found the contact, not owned
};
