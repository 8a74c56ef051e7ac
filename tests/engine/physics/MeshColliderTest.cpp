// The mesh collider's tests and responses on small fixtures, called directly
// with hand-made queries in unit-radius space (radii 1, so scaled space is
// world space), and through whole steps for the named-group rules.

#include "tests/engine/physics/CollisionFixtures.h"

#include "engine/physics/CollisionPacket.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SweepQuery.h"

#include <gtest/gtest.h>

namespace {

// A level floor triangle at y = 0 facing up, spanning x and z from -10 to 10.
gen::CollisionGroupModel FloorTriangle(std::string name, float y = 0.0f) {
  return fixtures::Triangle(std::move(name), {-10.0f, y, -10.0f}, {-10.0f, y, 10.0f},
                            {10.0f, y, -10.0f});
}

SweepQuery Query(const Vec3& start, const Vec3& move) {
  SweepQuery query;
  query.mRadii = Vec3(1.0f, 1.0f, 1.0f);
  query.mStart = start;
  query.SetMove(move);
  return query;
}

struct ColliderScene {
  explicit ColliderScene(const gen::CollisionNodeModel& model) : tree(fixtures::Tree(model)) {
    collider.mTrees = {tree.get()};
    body.AddCollider(&collider);
  }

  CollisionPacket Collide(const Vec3& start, const Vec3& move) {
    SweepQuery query = Query(start, move);
    CollisionPacket packet;
    collider.Collide(body, query, packet);
    return packet;
  }

  std::unique_ptr<MeshCollision> tree;
  MeshCollider collider;
  PhysicsBody body;
};

TEST(MeshCollider, FindsTheNearestContactOfEachKind) {
  struct Case {
    const char* name;
    Vec3 start;
    Vec3 move;
    int32_t expectKind;
    int32_t expectHit;
    float expectDistance;
    Vec3 expectNormal;
  };
  const Case cases[] = {
      // Exactly one radius above the face counts as embedded, at distance 0.
      {"resting on the face is embedded", {1.0f, 1.0f, -1.0f}, {0.0f, -0.5f, 0.0f},
       CollisionPacket::kEmbedded, CollisionPacket::kFaceHit, 0.0f, {0.0f, 1.0f, 0.0f}},
      {"falling onto the face", {1.0f, 3.0f, -1.0f}, {0.0f, -4.0f, 0.0f}, CollisionPacket::kNone,
       CollisionPacket::kFaceHit, 2.0f, {0.0f, 1.0f, 0.0f}},
      {"falling short of the face", {1.0f, 3.0f, -1.0f}, {0.0f, -1.5f, 0.0f},
       CollisionPacket::kNone, CollisionPacket::kNoHit, 0.0f, {}},
      {"parallel to the face", {1.0f, 1.5f, -1.0f}, {5.0f, 0.0f, 0.0f}, CollisionPacket::kNone,
       CollisionPacket::kNoHit, 0.0f, {}},
      {"moving away from the face", {1.0f, 1.5f, -1.0f}, {0.0f, 3.0f, 0.0f},
       CollisionPacket::kNone, CollisionPacket::kNoHit, 0.0f, {}},
      // Beyond the corner at (10, 0, -10): the sphere meets the vertex.
      {"onto the corner", {10.5f, 3.0f, -10.5f}, {0.0f, -4.0f, 0.0f}, CollisionPacket::kNone,
       CollisionPacket::kVertexHit, 2.0f + 0.29289f, {0.5f, 0.70711f, -0.5f}},
      // Beside the edge x = -10: the sphere meets the edge.
      {"onto the edge", {-10.5f, 3.0f, 0.0f}, {0.0f, -4.0f, 0.0f}, CollisionPacket::kNone,
       CollisionPacket::kEdgeHit, 2.0f + 0.13397f, {-0.5f, 0.86603f, 0.0f}},
  };
  ColliderScene scene(fixtures::Leaf({FloorTriangle("FLOOR")}));
  for (const Case& c : cases) {
    const CollisionPacket packet = scene.Collide(c.start, c.move);
    EXPECT_EQ(packet.mHit, c.expectHit) << c.name;
    if (c.expectHit == CollisionPacket::kNoHit) continue;
    EXPECT_EQ(packet.mKind, c.expectKind) << c.name;
    EXPECT_NEAR(packet.mDistance, c.expectDistance, 1e-4f) << c.name;
    EXPECT_NEAR(packet.mContactNormal.x, c.expectNormal.x, 1e-4f) << c.name;
    EXPECT_NEAR(packet.mContactNormal.y, c.expectNormal.y, 1e-4f) << c.name;
    EXPECT_NEAR(packet.mContactNormal.z, c.expectNormal.z, 1e-4f) << c.name;
    EXPECT_NE(packet.mGroupHit, nullptr) << c.name;
    EXPECT_EQ(packet.mNodeHit, scene.tree.get()) << c.name;
    EXPECT_EQ(packet.mCollider, &scene.collider) << c.name;
  }
}

// A triangle seen from behind blocks nothing, but a sphere already within
// one radius of it is still embedded.
TEST(MeshCollider, BackFaceOnlyCatchesEmbeddedStarts) {
  ColliderScene scene(fixtures::Leaf({fixtures::Triangle(
      "CEILING", {-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f}, {-10.0f, 0.0f, 10.0f})}));
  EXPECT_EQ(scene.Collide({1.0f, 3.0f, -1.0f}, {0.0f, -4.0f, 0.0f}).mHit, CollisionPacket::kNoHit);
  const CollisionPacket embedded = scene.Collide({1.0f, 0.5f, -1.0f}, {0.0f, -0.1f, 0.0f});
  EXPECT_EQ(embedded.mKind, CollisionPacket::kEmbedded);
  EXPECT_NEAR(embedded.mDistance, -0.5f, 1e-6f);
}

TEST(MeshCollider, DistanceTieKeepsTheFirstGroupWalked) {
  ColliderScene scene(fixtures::Leaf({FloorTriangle("FIRST"), FloorTriangle("SECOND")}));
  const CollisionPacket packet = scene.Collide({1.0f, 3.0f, -1.0f}, {0.0f, -4.0f, 0.0f});
  ASSERT_EQ(packet.mHit, CollisionPacket::kFaceHit);
  EXPECT_EQ(packet.mGroupHit, scene.tree->CollisionGroup(0));
}

// A zero-area triangle has no surface: it must not embed every sphere whose
// box reaches it.
TEST(MeshCollider, ZeroAreaTriangleIsNeverHit) {
  ColliderScene scene(fixtures::Leaf({fixtures::Triangle(
      "SLIVER", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f})}));
  EXPECT_EQ(scene.Collide({1.0f, 0.5f, 0.0f}, {0.0f, -1.0f, 0.0f}).mHit, CollisionPacket::kNoHit);
}

// After 40 airborne steps the fall factor is 4 / 40, so a straight drop onto
// a level floor keeps 1 - (0.1 + 0.1) of its speed, mirrored upward.
TEST(MeshCollider, BounceAfterLongFallKeepsMostOfTheSpeed) {
  ColliderScene scene(fixtures::Leaf({FloorTriangle("FLOOR")}));
  scene.body.mAirTime = 0.40f;
  scene.body.SetVelocity(Vec3(0.0f, -10.0f, 0.0f));
  SweepQuery query = Query({1.0f, 3.0f, -1.0f}, {0.0f, -4.0f, 0.0f});
  CollisionPacket packet;
  scene.collider.Collide(scene.body, query, packet);
  ASSERT_EQ(packet.mHit, CollisionPacket::kFaceHit);
  const Vec3 start = scene.collider.Respond(scene.body, query, packet, 0.01f);

  EXPECT_EQ(packet.mKind, CollisionPacket::kImpact);
  EXPECT_FLOAT_EQ(packet.mImpactFactor, 1.0f);
  EXPECT_NEAR(scene.body.mVelocity.y, 8.0f, 1e-5f);
  EXPECT_NEAR(start.y, 1.0001f, 1e-6f);
  EXPECT_NEAR(query.mMove.y, 2.0f * 0.8f, 1e-5f);  // the remaining 2 of the move, mirrored
  EXPECT_NEAR(scene.body.mLastNormal.y, 1.0f, 1e-6f);
}

// Stop mode answers with the contact point and ends the sweep there.
TEST(MeshCollider, StopModeStopsAtTheContact) {
  ColliderScene scene(fixtures::Leaf({FloorTriangle("FLOOR")}));
  scene.collider.mStopMode = true;
  bool hit = false;
  const Vec3 end =
      scene.body.Sweep({1.0f, 3.0f, -1.0f}, {0.0f, -4.0f, 0.0f}, Vec3(1.0f, 1.0f, 1.0f), 0.01f, hit);
  EXPECT_TRUE(hit);
  EXPECT_NEAR(end.x, 1.0f, 1e-6f);
  EXPECT_NEAR(end.y, 0.0f, 1e-6f);
  EXPECT_NEAR(end.z, -1.0f, 1e-6f);
  EXPECT_EQ(scene.body.mContacts.size(), 1u);
}

// Slide mode keeps the move on the contact plane and the body's speed.
TEST(MeshCollider, SlideModeProjectsTheMoveOntoTheSurface) {
  ColliderScene scene(fixtures::Leaf({FloorTriangle("FLOOR")}));
  scene.collider.mSlideMode = true;
  scene.body.SetVelocity(Vec3(4.0f, -4.0f, 0.0f));
  SweepQuery query = Query({0.0f, 3.0f, -5.0f}, {4.0f, -4.0f, 0.0f});
  CollisionPacket packet;
  scene.collider.Collide(scene.body, query, packet);
  ASSERT_EQ(packet.mHit, CollisionPacket::kFaceHit);
  const Vec3 start = scene.collider.Respond(scene.body, query, packet, 0.01f);
  EXPECT_EQ(packet.mKind, CollisionPacket::kSlide);
  EXPECT_NEAR(start.x, 2.0f, 1e-5f);
  EXPECT_NEAR(start.y, 1.0001f, 1e-6f);
  EXPECT_NEAR(query.mMove.x, 4.0f, 1e-5f);
  EXPECT_NEAR(query.mMove.y, 0.0f, 1e-6f);
  EXPECT_NEAR(scene.body.mVelocity.x, 5.65685f, 1e-4f);
  EXPECT_NEAR(scene.body.mVelocity.y, 0.0f, 1e-6f);
}

// Named groups through whole steps: "N:" is solid and reported, "E:" is
// reported and never blocks, and an "E:" surface in front of a solid floor
// must not hide the floor from the same pass.
TEST(MeshCollider, NamedGroupsReportContacts) {
  struct Case {
    const char* name;
    std::vector<gen::CollisionGroupModel> groups;
    bool expectLands;
    std::vector<std::string> expectContacts;
  };
  const Case cases[] = {
      {"solid contact group", {FloorTriangle("N:GOAL")}, true, {"N:GOAL"}},
      {"event group never blocks", {FloorTriangle("e:TRIGGER")}, false, {"e:TRIGGER"}},
      {"plain group reports nothing", {FloorTriangle("FLOOR")}, true, {}},
      {"event in front of a solid floor",
       {FloorTriangle("FLOOR"), FloorTriangle("E:JUMP", 0.5f)}, true, {"E:JUMP"}},
  };
  for (const Case& c : cases) {
    ColliderScene scene(fixtures::Leaf(c.groups));
    scene.body.SetGravity(0.0f);
    scene.body.ClearFriction();
    scene.body.SetVelocity(Vec3(0.0f, -3.0f, 0.0f));
    const Vec3 end = scene.body.Move({1.0f, 3.0f, -1.0f}, Vec3(), Vec3(1.0f, 1.0f, 1.0f), 0.01f);
    if (c.expectLands) {
      EXPECT_GT(end.y, 0.99f) << c.name;
    } else {
      EXPECT_FLOAT_EQ(end.y, 0.0f) << c.name;
    }
    // One contact per pass in which the group gave the best contact: keep
    // the distinct names in order.
    std::vector<std::string> names;
    for (const GroupContact& contact : scene.body.mGroupContacts) {
      const std::string name = MeshCollision::GroupName(*contact.mGroup);
      if (names.empty() || names.back() != name) names.push_back(name);
      EXPECT_EQ(contact.mNode, scene.tree.get()) << c.name;
    }
    EXPECT_EQ(names, c.expectContacts) << c.name;
  }
}

}  // namespace
