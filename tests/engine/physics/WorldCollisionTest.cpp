// Collision trees built from worlds: which groups are kept, the node roots
// and transforms, and instances that move on their own.

#include "tests/engine/physics/CollisionFixtures.h"

#include "engine/mesh/MeshGroup.h"
#include "engine/util/Matrix.h"
#include "engine/util/PointerList.h"
#include "tools/gen/WorldWriter.h"

#include <utility>

#include <gtest/gtest.h>

namespace {

gen::WorldGroupModel Floor(gen::WorldModel& world, const char* name, float y) {
  gen::WorldGroupModel group;
  group.name = name;
  gen::AddFloor(world, group, -100.0f, -100.0f, 100.0f, 100.0f, y);
  return group;
}

// root -> (leaf A, inner -> leaf B): a grandchild shows where roots point.
std::unique_ptr<MeshWorld> ThreeLevelWorld() {
  gen::WorldModel model;
  gen::WorldNodeModel leafA;
  leafA.groups.push_back(Floor(model, "N:GOAL", 0.0f));
  leafA.groups.push_back(Floor(model, "GLASS (NOCOLLIDE)", 5.0f));
  leafA.groups.push_back(Floor(model, "rail (nocollide)", 10.0f));
  gen::WorldNodeModel leafB;
  leafB.groups.push_back(Floor(model, "e:JUMP", 20.0f));
  gen::WorldNodeModel inner;
  inner.children.push_back(std::move(leafB));
  model.root.children.push_back(std::move(leafA));
  model.root.children.push_back(std::move(inner));
  gen::ComputeWorldBoxes(model);
  const std::vector<uint8_t> bytes = gen::WriteWorld(model);
  auto world = std::make_unique<MeshWorld>(static_cast<Graphics*>(nullptr));
  if (!world->ReadBytes(bytes.data(), bytes.size(), "Levels\\CollisionFixture.meshworld")) {
    return nullptr;
  }
  return world;
}

TEST(WorldCollision, KeepsCollidingGroupsAndPointsEveryNodeAtTheWorld) {
  std::unique_ptr<MeshWorld> world = ThreeLevelWorld();
  ASSERT_NE(world, nullptr);
  MeshCollision collision(*world);

  ASSERT_EQ(collision.CollisionChildCount(), 2);
  MeshCollision& leafA = *collision.CollisionChild(0);
  // "(NOCOLLIDE)" drops a group only in exact case.
  ASSERT_EQ(leafA.CollisionGroupCount(), 2);
  EXPECT_EQ(MeshCollision::GroupName(*leafA.CollisionGroup(0)), "N:GOAL");
  EXPECT_EQ(MeshCollision::GroupName(*leafA.CollisionGroup(1)), "rail (nocollide)");
  EXPECT_TRUE(MeshCollision::IsContactGroup(*leafA.CollisionGroup(0)));
  EXPECT_EQ(MeshCollision::TriangleCount(*leafA.CollisionGroup(0)), 2);

  MeshCollision& leafB = *collision.CollisionChild(1)->CollisionChild(0);
  EXPECT_TRUE(MeshCollision::IsEventGroup(*leafB.CollisionGroup(0)));
  for (MeshCollision* node : {&collision, &leafA, collision.CollisionChild(1), &leafB}) {
    EXPECT_EQ(node->mRoot, world.get());
    EXPECT_EQ(node->CollisionMatrix(), world->mMatrix);
  }
}

// The tree follows its world's matrix; an instance follows its own.
TEST(WorldCollision, TreesFollowTheirTransforms) {
  std::unique_ptr<MeshWorld> world = ThreeLevelWorld();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->mMatrix, nullptr);
  MeshCollision collision(*world);
  MeshCollision instance(&collision);

  const Vec3 down(0.0f, -1.0f, 0.0f);
  EXPECT_NEAR(collision.Cast(Vec3(30, 100, -40), down, 1.0f).y, 10.0f, 1e-3f);

  world->mMatrix->Translate(0.0f, 50.0f, 0.0f);
  EXPECT_NEAR(collision.Cast(Vec3(30, 100, -40), down, 1.0f).y, 60.0f, 1e-3f);
  EXPECT_NEAR(instance.Cast(Vec3(30, 100, -40), down, 1.0f).y, 10.0f, 1e-3f);

  Matrix lift;
  lift.Translate(0.0f, -200.0f, 0.0f);
  instance.MultiplyTransform(lift);
  EXPECT_NEAR(instance.Cast(Vec3(30, 100, -40), down, 1.0f).y, -190.0f, 1e-3f);
  EXPECT_EQ(instance.CollisionChild(1)->CollisionChild(0)->mRoot, &instance);

  // Turned a quarter about z, the floors at heights 0, 10 and 20 stand as
  // walls at x = 0, -10 and -20 facing -x (the last one an event group): a
  // cast toward +x stops at the nearest solid wall, one toward -x meets only
  // their backs and goes the whole way.
  Matrix turn;
  turn.RotateZ(90.0f);
  instance.ResetTransform();
  instance.MultiplyTransform(turn);
  const Vec3 fromLeft = instance.Cast(Vec3(-100, 30, -40), Vec3(1, 0, 0), 1.0f);
  EXPECT_NEAR(fromLeft.x, -10.0f, 1e-3f);
  EXPECT_NEAR(fromLeft.y, 30.0f, 1e-3f);
  EXPECT_NEAR(fromLeft.z, -40.0f, 1e-3f);
  EXPECT_NEAR(instance.Cast(Vec3(100, 30, -40), Vec3(-1, 0, 0), 1.0f).x, 100.0f - 99999.0f, 1.0f);
}

// The generator's ".meshcollision" twin of the test level holds what the
// game builds from the level's ".meshworld": the same groups, flags and
// triangles, node by node.
TEST(WorldCollision, GeneratedTwinMatchesTheTreeBuiltFromTheWorld) {
  const gen::WorldModel model = gen::MakeTestWorld();
  const std::vector<uint8_t> worldBytes = gen::WriteWorld(model);
  MeshWorld world(static_cast<Graphics*>(nullptr));
  ASSERT_TRUE(world.ReadBytes(worldBytes.data(), worldBytes.size(), "Levels\\TestWorld.meshworld"));
  MeshCollision built(world);
  std::unique_ptr<MeshCollision> twin = fixtures::Tree(gen::CollisionFromWorld(model));
  ASSERT_NE(twin, nullptr);

  struct Compare {
    static void Nodes(MeshCollision& a, MeshCollision& b, int& triangles) {
      ASSERT_EQ(a.CollisionChildCount(), b.CollisionChildCount());
      for (int i = 0; i < a.CollisionChildCount(); ++i) {
        Nodes(*a.CollisionChild(i), *b.CollisionChild(i), triangles);
      }
      ASSERT_EQ(a.CollisionGroupCount(), b.CollisionGroupCount());
      for (int g = 0; g < a.CollisionGroupCount(); ++g) {
        const MeshGroup& ga = *a.CollisionGroup(g);
        const MeshGroup& gb = *b.CollisionGroup(g);
        EXPECT_EQ(MeshCollision::GroupName(ga), MeshCollision::GroupName(gb));
        EXPECT_EQ(MeshCollision::IsContactGroup(ga), MeshCollision::IsContactGroup(gb));
        EXPECT_EQ(MeshCollision::IsEventGroup(ga), MeshCollision::IsEventGroup(gb));
        ASSERT_EQ(MeshCollision::TriangleCount(ga), MeshCollision::TriangleCount(gb));
        for (int t = 0; t < MeshCollision::TriangleCount(ga); ++t) {
          Vec3 a0, a1, a2, b0, b1, b2;
          MeshCollision::TriangleCorners(ga, t, a0, a1, a2);
          MeshCollision::TriangleCorners(gb, t, b0, b1, b2);
          for (auto [p, q] : {std::pair{a0, b0}, std::pair{a1, b1}, std::pair{a2, b2}}) {
            EXPECT_EQ(p.x, q.x);
            EXPECT_EQ(p.y, q.y);
            EXPECT_EQ(p.z, q.z);
          }
          ++triangles;
        }
      }
    }
  };
  int triangles = 0;
  Compare::Nodes(built, *twin, triangles);
  EXPECT_GT(triangles, 0);

  // The level's named groups are all there: "N:" solid and reported, "E:" an event.
  PointerList goals;
  PointerList jumps;
  struct Find {
    static void Named(MeshCollision& node, const char* name, PointerList& out) {
      for (int i = 0; i < node.CollisionChildCount(); ++i) Named(*node.CollisionChild(i), name, out);
      for (int g = 0; g < node.CollisionGroupCount(); ++g) {
        if (MeshCollision::GroupName(*node.CollisionGroup(g)) == name) out.Add(node.CollisionGroup(g));
      }
    }
  };
  Find::Named(built, "N:GOAL", goals);
  Find::Named(built, "E:JUMP", jumps);
  ASSERT_EQ(goals.Count(), 1);
  ASSERT_EQ(jumps.Count(), 1);
  EXPECT_TRUE(MeshCollision::IsContactGroup(*static_cast<MeshGroup*>(goals.At(0))));
  EXPECT_TRUE(MeshCollision::IsEventGroup(*static_cast<MeshGroup*>(jumps.At(0))));
}

}  // namespace
