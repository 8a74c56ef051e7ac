/*
 * Tests the moving body, a unit sphere in the sweep's scaled space, against a list of balls and
 * answers a hit by changing both velocities. Collide first discards balls by box in world units,
 * then divides the rest by the body's radius for SphereSweep and keeps the nearest touch in the
 * packet. Respond relies on the normal, distance and ball stored there, so it must run on a packet
 * that Collide filled.
 */
#include "engine/physics/BallCollider.h"

#include "engine/physics/CollisionBall.h"
#include "engine/physics/CollisionGeometry.h"
#include "engine/physics/CollisionPacket.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SweepQuery.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBoxMargin = 0.01f;         // widening of a ball's box
// In radius units, as Respond works in scaled space: for a radius of 27 the gap is 0.0027 world
// units.
constexpr float kSeparation = 0.0001f;      // the body stops this far off the contact
constexpr float kHalfTurnRadians = 3.14159f;

// Boxes that merely touch count as overlapping, so borderline pairs still get the exact test.
bool BoxesOverlap(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB) {
  return !(maxA.x < minB.x || maxB.x < minA.x || maxA.y < minB.y || maxB.y < minA.y ||
           maxA.z < minB.z || maxB.z < minA.z);
}

}  // namespace

BallCollider::BallCollider() { Reset(); }

BallCollider::~BallCollider() = default;

// Leaves mBalls as it is; only the damping returns to its default.
void BallCollider::Reset() { mBounceBase = 0.1f; }

// ---------------------------------------------------------------------------

void BallCollider::Collide(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet) {
  for (CollisionBall* ball : mBalls) {
    if (ball == nullptr || ball == body.mOwner) continue;
    const float reach = std::max(body.mRadius, ball->mRadius) + kBoxMargin;
    const Vec3 widen(reach, reach, reach);
    if (!BoxesOverlap(query.mBoxMin, query.mBoxMax, vec::Sub(ball->mPosition, widen),
                      vec::Add(ball->mPosition, widen))) {
      continue;
    }
    // In the body's radius units.
    const Vec3 centre(ball->mPosition.x / body.mRadius, ball->mPosition.y / body.mRadius,
                      ball->mPosition.z / body.mRadius);
    const float centreRadius = ball->mRadius / body.mRadius;
    float t = 0.0f;
    if (!SphereSweep(query.mStart, 1.0f, query.mMove, centre, centreRadius, t)) continue;
    // On equal distances the contact already held stays, so of two balls touched at once the
    // earlier in mBalls wins.
    if (packet.mHit != CollisionPacket::kNoHit && packet.mDistance <= t) continue;

    // Clearing first drops the group and node pointers of a farther mesh contact that this ball
    // replaces.
    packet.Clear();
    packet.mDistance = t;
    packet.mCollider = this;
    packet.mHit = CollisionPacket::kBallHit;
    // This is the body's centre at the moment of touch; the contact point lies one unit further,
    // toward the ball.
    const Vec3 touch = vec::Add(query.mStart, vec::Scale(query.mDirection, t));
    const Vec3 towardBall = vec::Unit(vec::Sub(centre, touch));
    packet.mSpherePoint = vec::Add(query.mStart, towardBall);
    packet.mContactNormal = vec::Neg(towardBall);
    packet.mContactPoint = vec::Add(touch, towardBall);
    packet.mBallHit = ball;
  }
}

Vec3 BallCollider::Respond(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet,
                           float dt) {
  const Vec3& n = packet.mContactNormal;
  const Vec3& d = query.mDirection;
  const Vec3 result = vec::Add(vec::Add(query.mStart, vec::Scale(d, packet.mDistance)),
                               vec::Scale(n, kSeparation));

  // f is 1 for a head-on hit and falls to -1 for a grazing one. Rounding can
  // take the cosine a hair outside [-1, 1]; it is clamped so acos stays real.
  const float cosine = std::clamp(-vec::Dot(n, d), -1.0f, 1.0f);
  // An angle of 0 degrees between the move and the inward normal gives 1, 45 degrees gives 0.5 and
  // 90 degrees gives 0.
  const float f = 1.0f - 2.0f * std::acos(cosine) / kHalfTurnRadians;
  packet.mKind = CollisionPacket::kImpact;
  packet.mImpactFactor = f;
  // Copied because body.mVelocity is overwritten below while the other ball's new velocity still
  // needs the old value.
  const Vec3 v = body.mVelocity;
  packet.mVelocityBefore = v;

  PhysicsBody* otherBody = packet.mBallHit != nullptr ? packet.mBallHit->mBody.get() : nullptr;
  const Vec3 u = otherBody != nullptr ? otherBody->mVelocity : Vec3();
  const float speed = vec::Length(v);

  Vec3 tangent = vec::Sub(d, vec::Scale(n, vec::Dot(n, d)));
  // A head-on hit leaves no tangent to stretch, so the body then keeps only its share of the other
  // ball's velocity.
  if (vec::Length(tangent) > 0.0f) Vec3SetLength(tangent, speed);
  body.mVelocity = vec::Scale(vec::Add(tangent, vec::Scale(u, f)), 1.0f - mBounceBase);

  if (otherBody != nullptr) {
    const Vec3 normalPart = vec::Scale(vec::Neg(n), speed * f);
    // With the normal along x the axes are (1, 0, 0), so subtracting axes times u and adding u
    // back drops the other ball's x velocity and keeps its y and z.
    const Vec3 axes = vec::Unit(AbsVector(normalPart));
    const Vec3 sum = vec::Add(vec::Add(vec::Sub(normalPart, vec::Mul(axes, u)), u),
                              vec::Scale(v, f));
    otherBody->mVelocity = vec::Scale(sum, 1.0f - packet.mBallHit->mBallColliderFactor);
  }
  return result;
}

// ---------------------------------------------------------------------------

bool BallCollider::SphereSweep(const Vec3& start, float startRadius, const Vec3& move,
                               const Vec3& centre, float centreRadius, float& t) {
  const Vec3 toCentre = vec::Sub(centre, start);
  // A zero move also ends here, so the line projected onto below has a direction.
  if (vec::Dot(toCentre, move) <= 0.0f) return false;  // moving away
  const float reach = startRadius + centreRadius;
  if (vec::Length(move) < vec::Length(toCentre) - reach) return false;  // cannot reach
  const Vec3 nearest = ProjectOntoLine(centre, vec::Add(start, move), start);
  const float e = vec::Length(vec::Sub(centre, nearest));
  // Besides rejecting a path that passes by, this keeps the square root below real.
  if (e > reach) return false;
  // Steps back from the nearest approach to the first touch. With the centre at (5, 1.2, 0), a
  // move along x from the origin and reach 2, e is 1.2 and t is 5 - 1.6 = 3.4. Spheres that
  // already overlap can give a negative t.
  t = vec::Length(vec::Sub(nearest, start)) - std::sqrt(reach * reach - e * e);
  // The earlier length check is only a bound: in the example above a move of 3.3 passes it, yet
  // ends before 3.4.
  return !(t > vec::Length(move));
}

bool BallCollider::MovingSphereSweep(const Vec3& start, float startRadius, const Vec3& move,
                                     const Vec3& centre, float centreRadius,
                                     const Vec3& otherMove, float& t) {
  const Vec3 relative = vec::Sub(move, otherMove);
  const float relativeLength = vec::Length(relative);
  if (!(relativeLength > 0.0f)) return false;
  if (!SphereSweep(start, startRadius, relative, centre, centreRadius, t)) return false;
  t *= vec::Length(move) / relativeLength;
  return true;
}
