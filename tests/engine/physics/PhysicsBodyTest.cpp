// PhysicsBody steps without a surface: the push, the speed limit, damping,
// gravity and the airborne records, and the ball-against-ball exchange.

#include "engine/physics/BallCollider.h"
#include "engine/physics/CollisionBall.h"
#include "engine/physics/PhysicsBody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Vec3 kBallRadii(25.0f, 25.0f, 25.0f);

TEST(PhysicsBody, DefaultsGiveGravityForRadius25) {
  PhysicsBody body;
  body.mRadius = 40.0f;
  body.SetDefaults();
  EXPECT_NEAR(body.mGravity, 26.765f, 0.001f);
  EXPECT_FLOAT_EQ(body.mGravityVector.y, -body.mGravity);
  EXPECT_FLOAT_EQ(body.mRadius, 25.0f);
}

// From rest the first step sweeps nothing; gravity then grows the speed by
// 1.5 x 0.01 x g per step against the damping 0.99445, levelling off near
// 0.40147 / 0.00555 = 72.34 units per update.
TEST(PhysicsBody, FreeFallLevelsOffNearTerminalSpeed) {
  PhysicsBody body;
  Vec3 position(0.0f, 100.0f, 0.0f);
  position = body.Move(position, Vec3(), kBallRadii, 0.01f);
  EXPECT_FLOAT_EQ(position.y, 100.0f);
  EXPECT_NEAR(body.mVelocity.y, -0.40147f, 1e-5f);
  ASSERT_EQ(body.mContacts.size(), 1u);
  EXPECT_EQ(body.mContacts[0].mKind, CollisionPacket::kAirborne);
  EXPECT_NEAR(body.mContacts[0].mAirborneVelocity.y, -0.40147f, 1e-5f);
  EXPECT_FLOAT_EQ(body.mContacts[0].mAirborneTime, 0.01f);

  position = body.Move(position, Vec3(), kBallRadii, 0.01f);
  EXPECT_NEAR(position.y, 99.60076f, 1e-4f);
  EXPECT_NEAR(body.mVelocity.y, -0.80072f, 1e-5f);

  for (int step = 2; step < 3000; ++step) position = body.Move(position, Vec3(), kBallRadii, 0.01f);
  EXPECT_NEAR(body.mVelocity.y, -72.34f, 0.02f);
  EXPECT_NEAR(body.mAirTime, 30.0f, 0.01f);
  EXPECT_EQ(body.mContacts.size(), 1u);  // each step keeps only its own packets
}

TEST(PhysicsBody, DampingAppliesBeforeTheMove) {
  PhysicsBody body;
  body.SetGravity(0.0f);
  body.SetVelocity(Vec3(10.0f, 0.0f, 0.0f));
  const Vec3 position = body.Move(Vec3(), Vec3(), kBallRadii, 0.01f);
  EXPECT_FLOAT_EQ(body.mVelocity.x, 9.9445f);
  EXPECT_FLOAT_EQ(position.x, 9.9445f);
}

// A push is held at the speed limit, and may turn a body that is already
// faster but never speeds it up.
TEST(PhysicsBody, SpeedLimitHoldsPushes) {
  struct Case {
    const char* name;
    float speed;
    Vec3 push;
    float expectSpeed;
  };
  const Case cases[] = {
      {"below the limit stays below", 500.0f, {200.0f, 0.0f, 0.0f}, 700.0f},
      {"crossing the limit stops at it", 900.0f, {200.0f, 0.0f, 0.0f}, 1000.0f},
      {"over the limit keeps its speed", 1200.0f, {200.0f, 0.0f, 0.0f}, 1200.0f},
      {"over the limit may turn", 1200.0f, {0.0f, 0.0f, 900.0f}, 1200.0f},
  };
  for (const Case& c : cases) {
    PhysicsBody body;
    body.ClearFriction();
    body.SetGravity(0.0f);
    body.mCollisions = false;
    body.SetVelocity(Vec3(c.speed, 0.0f, 0.0f));
    body.Move(Vec3(), c.push, kBallRadii, 0.01f);
    const Vec3& v = body.mVelocity;
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), c.expectSpeed, 0.01f) << c.name;
  }
}

// Two balls of radius 25 meet head on: the striker keeps only the tangential
// part of its direction (none) plus the share of the other's velocity, the
// struck ball takes the normal part of the striker's speed plus the striker's
// velocity, and keeps of its own velocity only what lies across the normal;
// each is damped by its own factor.
TEST(BallCollider, HeadOnHitExchangesMomentumAndEndsTheSweep) {
  struct Case {
    const char* name;
    Vec3 struckVelocity;
    Vec3 expectStriker;
    Vec3 expectStruck;
  };
  const Case cases[] = {
      {"struck ball moving across", {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 2.7f}, {20.0f, 0.0f, 1.5f}},
      {"struck ball moving away", {5.0f, 0.0f, 3.0f}, {4.5f, 0.0f, 2.7f}, {20.0f, 0.0f, 1.5f}},
      {"struck ball coming closer", {-5.0f, 0.0f, 0.0f}, {-4.5f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    CollisionBall striker;
    striker.mRadius = 25.0f;
    CollisionBall struck;
    struck.mRadius = 25.0f;
    struck.mPosition = Vec3(60.0f, 0.0f, 0.0f);
    struck.mBallColliderFactor = 0.5f;
    struck.mBody->SetVelocity(c.struckVelocity);

    PhysicsBody& body = *striker.mBody;
    body.ClearFriction();
    body.SetGravity(0.0f);
    body.SetVelocity(Vec3(20.0f, 0.0f, 0.0f));
    BallCollider collider;
    collider.mBounceBase = 0.1f;
    collider.mBalls = {&striker, &struck};  // the body's own ball is never reported
    body.AddCollider(&collider);

    const Vec3 position = body.Move(striker.mPosition, Vec3(), kBallRadii, 0.01f);

    ASSERT_EQ(body.mContacts.size(), 1u) << c.name;  // the hit ends the passes
    const CollisionPacket& hit = body.mContacts[0];
    EXPECT_EQ(hit.mKind, CollisionPacket::kImpact) << c.name;
    EXPECT_EQ(hit.mHit, CollisionPacket::kBallHit) << c.name;
    EXPECT_EQ(hit.mBallHit, &struck) << c.name;
    EXPECT_FLOAT_EQ(hit.mImpactFactor, 1.0f) << c.name;
    EXPECT_NEAR(hit.mContactNormal.x, -1.0f, 1e-6f) << c.name;
    EXPECT_NEAR(position.x, 10.0f - 0.0025f, 1e-4f) << c.name;  // touching, 0.0001 radii short

    const Vec3& v = body.mVelocity;
    const Vec3& u = struck.mBody->mVelocity;
    EXPECT_NEAR(v.x, c.expectStriker.x, 1e-4f) << c.name;
    EXPECT_NEAR(v.y, c.expectStriker.y, 1e-5f) << c.name;
    EXPECT_NEAR(v.z, c.expectStriker.z, 1e-5f) << c.name;
    EXPECT_NEAR(u.x, c.expectStruck.x, 1e-4f) << c.name;
    EXPECT_NEAR(u.y, c.expectStruck.y, 1e-5f) << c.name;
    EXPECT_NEAR(u.z, c.expectStruck.z, 1e-5f) << c.name;
    EXPECT_EQ(body.mAirTime, 0.0f) << c.name;
  }
}

// Rounding can make -dot(n, d) of a head-on hit exceed 1 by a hair; the
// impact factor must stay a number.
TEST(BallCollider, DiagonalHeadOnHitHasFiniteImpactFactor) {
  // Directions for which the float32 cosine of the hit comes out above 1.
  const Vec3 directions[] = {{1.0f, 8.0f, -17.0f}, {7.0f, 16.0f, -18.0f}, {-18.0f, 3.0f, 0.0f}};
  for (const Vec3& direction : directions) {
    const float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    const Vec3 unit(direction.x / length, direction.y / length, direction.z / length);
    CollisionBall striker;
    CollisionBall struck;
    struck.mPosition = Vec3(unit.x * 55.0f, unit.y * 55.0f, unit.z * 55.0f);
    PhysicsBody& body = *striker.mBody;
    body.SetVelocity(Vec3(unit.x * 20.0f, unit.y * 20.0f, unit.z * 20.0f));
    BallCollider collider;
    collider.mBalls = {&struck};
    body.AddCollider(&collider);
    body.Move(striker.mPosition, Vec3(), kBallRadii, 0.01f);
    ASSERT_FALSE(body.mContacts.empty());
    EXPECT_TRUE(std::isfinite(body.mContacts[0].mImpactFactor));
    EXPECT_NEAR(body.mContacts[0].mImpactFactor, 1.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(struck.mBody->mVelocity.x));
  }
}

}  // namespace
