#include "engine/physics/PhysicsBody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionGeometry.h"
#include "engine/physics/SweepQuery.h"
#include "platform/base/Assert.h"

#include <algorithm>

namespace {

constexpr float kMinimumMove = 0.0001f;  // shorter moves and remainders are not swept
constexpr float kBoxMargin = 0.01f;      // widening of the world box of a move

// Contact points, velocities and sphere points of a recorded packet go back
// to world units; the normal stays as found.
CollisionPacket ToWorldUnits(const CollisionPacket& packet, const Vec3& radii) {
  CollisionPacket out = packet;
  out.mContactPoint = vec::Mul(packet.mContactPoint, radii);
  out.mVelocityBefore = vec::Mul(packet.mVelocityBefore, radii);
  out.mVelocityAfter = vec::Mul(packet.mVelocityAfter, radii);
  out.mAirborneVelocity = vec::Mul(packet.mAirborneVelocity, radii);
  out.mSpherePoint = vec::Mul(packet.mSpherePoint, radii);
  return out;
}

}  // namespace

PhysicsBody::PhysicsBody(CollisionBall* owner) : mOwner(owner) { SetDefaults(); }

PhysicsBody::~PhysicsBody() = default;

// ---------------------------------------------------------------------------

Vec3 PhysicsBody::Move(const Vec3& position, const Vec3& push, const Vec3& radii, float dt) {
  if (mRecordContacts) mContacts.clear();
  mGroupContacts.clear();

  // A push may turn a body that is already over the limit but never speed it
  // up; otherwise it is held at the limit.
  if (!vec::IsZero(push)) {
    const float before = vec::Length(mVelocity);
    mVelocity = vec::Add(mVelocity, push);
    const float after = vec::Length(mVelocity);
    if (after > mSpeedLimit) {
      Vec3SetLength(mVelocity, before > mSpeedLimit ? before : mSpeedLimit);
    }
  }
  mVelocity = vec::Scale(mVelocity, 1.0f - mFriction * dt);

  bool hit = false;
  Vec3 next;
  if (mCollisions) {
    next = Sweep(position, mVelocity, radii, dt, hit);
  } else {
    next = vec::Add(position, mVelocity);
  }

  // A full and a half gravity term are both added to the velocity; the
  // position is not corrected for gravity within the step.
  mVelocity = vec::Add(mVelocity, vec::Scale(mGravityDirection, 1.5f * dt * mGravity));

  if (!hit) {
    mAirTime += dt;
    if (mRecordContacts) {
      CollisionPacket airborne;
      airborne.mKind = CollisionPacket::kAirborne;
      airborne.mAirborneVelocity = mVelocity;
      airborne.mAirborneTime = mAirTime;
      mContacts.push_back(airborne);
    }
  } else {
    mAirTime = 0.0f;
  }
  return next;
}

void PhysicsBody::Stop() {
  mVelocity = Vec3();
  mAirTime = 0.0f;
}

void PhysicsBody::SetDefaults() {
  mIterations = 3;
  mFriction = 0.555f;
  mOwnerScale = 1.0f;
  mSpeedLimit = 1000.0f;
  mRadius = 25.0f;
  mCollisions = true;
  mRecordContacts = true;
  mGravityDirection = Vec3(0.0f, -1.0f, 0.0f);
  // 12 x (3.28 x 4) x (1 / (radius / 4.25)), in single precision.
  const float feetPerUnit = 1.0f / (mRadius / 4.25f);
  SetGravity(12.0f * (3.28f * 4.0f) * feetPerUnit);
}

void PhysicsBody::ClearFriction() { mFriction = 0.0f; }

void PhysicsBody::AddCollider(Collider* collider) {
  mColliders.push_back(collider);
  collider->mBody = this;
}

void PhysicsBody::ClearColliders() { mColliders.clear(); }

// ---------------------------------------------------------------------------

// Collide-and-slide: each pass asks every collider for the nearest contact of
// the remaining move and lets the one that found it respond (moving the
// sphere to the contact and bending the remainder). After the last pass any
// remainder is dropped, so a pinched sphere stops rather than looping.
Vec3 PhysicsBody::Sweep(const Vec3& position, const Vec3& velocity, const Vec3& radii, float dt,
                        bool& hit) {
  if (vec::Length(velocity) < kMinimumMove) return position;
  // Scaled space divides by the radii: a body without extent cannot sweep.
  TW_ASSERT(radii.x > 0.0f && radii.y > 0.0f && radii.z > 0.0f);
  if (!(radii.x > 0.0f && radii.y > 0.0f && radii.z > 0.0f)) return position;

  SweepQuery query;
  query.mRadii = radii;
  query.mStart = vec::Div(position, radii);
  query.SetMove(vec::Div(velocity, radii));
  const Vec3 end = vec::Add(position, velocity);
  const Vec3 margin(kBoxMargin, kBoxMargin, kBoxMargin);
  const AxisBox startBox{vec::Sub(position, radii), vec::Add(position, radii)};
  const AxisBox endBox{vec::Sub(end, radii), vec::Add(end, radii)};
  query.mBoxMin = vec::Sub(Vec3(std::min(startBox.mMin.x, endBox.mMin.x),
                                std::min(startBox.mMin.y, endBox.mMin.y),
                                std::min(startBox.mMin.z, endBox.mMin.z)),
                           margin);
  query.mBoxMax = vec::Add(Vec3(std::max(startBox.mMax.x, endBox.mMax.x),
                                std::max(startBox.mMax.y, endBox.mMax.y),
                                std::max(startBox.mMax.z, endBox.mMax.z)),
                           margin);

  for (int32_t pass = 0; pass < mIterations; ++pass) {
    CollisionPacket packet;
    for (Collider* collider : mColliders) collider->Collide(*this, query, packet);
    if (packet.mHit == CollisionPacket::kNoHit || packet.mCollider == nullptr) {
      query.mStart = vec::Add(query.mStart, query.mMove);
      break;
    }
    hit = true;
    query.mStart = packet.mCollider->Respond(*this, query, packet, dt);
    packet.mAirborneTime = mAirTime;
    if (mRecordContacts) mContacts.push_back(ToWorldUnits(packet, radii));
    if (packet.mHit == CollisionPacket::kBallHit || query.mLength < kMinimumMove) break;
  }
  return vec::Mul(query.mStart, radii);
}

void PhysicsBody::SetGravity(float magnitude) {
  mGravity = magnitude;
  mGravityVector = vec::Scale(mGravityDirection, magnitude);
}
