// Known trajectories of a radius-25 body on a level floor, stepped exactly as
// the ball steps (dt 0.01, world collider with bounce base 0.1 and landing
// after 10 airborne steps). The drops sit well inside one triangle: a drop on
// the floor's shared diagonal takes an edge hit whose normal depends on the
// last bits of rounding.

#include "tests/engine/physics/CollisionFixtures.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const Vec3 kRadii(25.0f, 25.0f, 25.0f);
constexpr float kDt = 0.01f;

class FloorTrajectory : public ::testing::Test {
 protected:
  void SetUp() override {
    mTree = fixtures::Tree(
        fixtures::Leaf({gen::MakeFloorGroup("FLOOR", -20000.0f, -1000.0f, 20000.0f, 1000.0f, 0.0f)}));
    ASSERT_NE(mTree, nullptr);
    mCollider.mTrees = {mTree.get()};
    mCollider.mBounceBase = 0.1f;
    mCollider.mLandingSteps = 10;
    mBody.AddCollider(&mCollider);
  }

  Vec3 Step(const Vec3& position, const Vec3& push = Vec3()) {
    return mBody.Move(position, push, kRadii, kDt);
  }

  int CountKind(int32_t kind) const {
    int count = 0;
    for (const CollisionPacket& packet : mBody.mContacts) count += packet.mKind == kind;
    return count;
  }

  std::unique_ptr<MeshCollision> mTree;
  MeshCollider mCollider;
  PhysicsBody mBody;
};

// Twenty airborne steps, then the first impact: airborne 0.2 gives the fall
// factor 0.2 and k = 0.3, so the rebound keeps 0.7 of the 7.5776 impact speed
// (5.3043), 4.90283 after gravity. The bounces die away to rest at 1.0001
// radii above the floor, where each step takes three continued contacts.
TEST_F(FloorTrajectory, DropBouncesAndComesToRest) {
  Vec3 position(-3000.0f, 100.0f, -300.0f);
  int firstImpact = 0;
  for (int step = 1; step <= 21 && firstImpact == 0; ++step) {
    position = Step(position);
    if (CountKind(CollisionPacket::kImpact) > 0) firstImpact = step;
  }
  ASSERT_EQ(firstImpact, 21);
  const CollisionPacket& impact = mBody.mContacts[0];
  EXPECT_EQ(impact.mKind, CollisionPacket::kImpact);
  EXPECT_EQ(impact.mHit, CollisionPacket::kFaceHit);
  EXPECT_NEAR(impact.mDistance, 0.06445f, 1e-4f);
  EXPECT_NEAR(impact.mContactPoint.x, -3000.0f, 1e-2f);
  EXPECT_NEAR(impact.mContactPoint.y, 0.0f, 1e-3f);
  EXPECT_NEAR(mBody.mVelocity.y, 4.90283f, 1e-4f);
  EXPECT_NEAR(position.y, 29.179f, 1e-3f);
  EXPECT_EQ(mBody.mAirTime, 0.0f);

  int secondImpact = 0;
  for (int step = 22; step <= 60 && secondImpact == 0; ++step) {
    position = Step(position);
    if (CountKind(CollisionPacket::kImpact) > 0) secondImpact = step;
  }
  EXPECT_EQ(secondImpact, 47);

  for (int step = 0; step < 600; ++step) {
    position = Step(position);
    ASSERT_GT(position.y, 24.99f) << "sank into the floor at step " << step;
  }
  EXPECT_NEAR(position.y, 25.0025f, 1e-3f);
  EXPECT_NEAR(position.x, -3000.0f, 1e-3f);
  EXPECT_EQ(CountKind(CollisionPacket::kContinued), 3);
  EXPECT_EQ(mBody.mContacts.size(), 3u);
  EXPECT_NEAR(mBody.mVelocity.y, -0.40187f, 1e-4f);
}

// Resting on the floor and pushed by 0.05 along x every update, the speed
// follows v <- 0.99445 (v + 0.05): the bounce only damps the normal part. The
// ball skims the floor in tiny hops (each contact mirrors the small downward
// part of its velocity) but never leaves it.
TEST_F(FloorTrajectory, ConstantPushTendsToTerminalRollingSpeed) {
  Vec3 position(-18000.0f, 25.0025f, -800.0f);
  for (int step = 0; step < 200; ++step) position = Step(position);  // settle
  float highest = 0.0f;
  for (int step = 0; step < 2500; ++step) {
    position = Step(position, Vec3(0.05f, 0.0f, 0.0f));
    ASSERT_GT(position.y, 24.99f) << "sank into the floor at step " << step;
    highest = std::max(highest, position.y);
  }
  EXPECT_NEAR(mBody.mVelocity.x, 0.99445f * 0.05f / 0.00555f, 0.01f);
  EXPECT_NEAR(mBody.mVelocity.z, 0.0f, 1e-4f);
  EXPECT_LT(highest, 26.0f);
}

// A quad from four corners given in strip order: (x0, z0), (x0, z1),
// (x1, z0), (x1, z1) of its own grid; faces point where a floor's would.
gen::CollisionGroupModel Quad(std::string name, Vec3 p00, Vec3 p01, Vec3 p10, Vec3 p11) {
  gen::CollisionGroupModel group = fixtures::Triangle(std::move(name), p00, p01, p10);
  group.triangles.push_back(fixtures::Triangle("", p01, p11, p10).triangles[0]);
  return group;
}

// Invariants where exact numbers depend on walk order and rounding: a ball
// pushed into a wall, and one rolling to and fro in a crease between two
// ramps (touching both planes at once at the bottom), never passes through a
// surface and comes to rest.
TEST(SlideScenes, BallNeverPassesThroughWallsOrCreases) {
  struct Plane {
    Vec3 normal;  // unit, pointing to the open side
    Vec3 point;
  };
  struct Scene {
    const char* name;
    std::vector<gen::CollisionGroupModel> groups;
    std::vector<Plane> planes;
    Vec3 start;
    Vec3 push;
    float expectRestX;  // against the wall, or at the bottom of the crease, within a few
                        // units: the walls give back 0.9 of each push as a small bounce
  };
  const float s = 1.0f / std::sqrt(5.0f);
  const Scene scenes[] = {
      {"pushed into a wall",
       {gen::MakeFloorGroup("FLOOR", -1000, -1000, 1000, 1000, 0),
        Quad("WALL", {100, -100, -1000}, {100, -100, 1000}, {100, 300, -1000}, {100, 300, 1000})},
       {{{0, 1, 0}, {0, 0, 0}}, {{-1, 0, 0}, {100, 0, 0}}},
       {0, 25.0025f, 10},
       {0.2f, 0, 0},
       75.0f},
      {"rolling in a crease",
       {Quad("LEFT", {-500, 250, -1000}, {-500, 250, 1000}, {0, 0, -1000}, {0, 0, 1000}),
        Quad("RIGHT", {0, 0, -1000}, {0, 0, 1000}, {500, 250, -1000}, {500, 250, 1000})},
       {{{s, 2 * s, 0}, {0, 0, 0}}, {{-s, 2 * s, 0}, {0, 0, 0}}},
       {-200, 150, 10},
       {0, 0, 0},
       0.0f},
  };
  for (const Scene& scene : scenes) {
    std::unique_ptr<MeshCollision> tree = fixtures::Tree(fixtures::Leaf(scene.groups));
    ASSERT_NE(tree, nullptr) << scene.name;
    MeshCollider collider;
    collider.mTrees = {tree.get()};
    collider.mLandingSteps = 10;
    PhysicsBody body;
    body.AddCollider(&collider);
    Vec3 position = scene.start;
    for (int step = 0; step < 3000; ++step) {
      position = body.Move(position, scene.push, kRadii, kDt);
      ASSERT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z))
          << scene.name << " at step " << step;
      for (const Plane& plane : scene.planes) {
        const float distance = (position.x - plane.point.x) * plane.normal.x +
                               (position.y - plane.point.y) * plane.normal.y +
                               (position.z - plane.point.z) * plane.normal.z;
        ASSERT_GT(distance, 25.0f * 0.99f) << scene.name << " at step " << step;
      }
    }
    EXPECT_NEAR(position.x, scene.expectRestX, 4.0f) << scene.name;
    EXPECT_NEAR(position.z, scene.start.z, 1e-3f) << scene.name;
  }
}

}  // namespace
