// The debug view of a collision tree and of an instance of it on the
// recording device: one strip per triangle, red for solid groups and green
// for groups that report contacts.

#include "tests/engine/mesh/MeshFixture.h"
#include "tests/engine/physics/CollisionFixtures.h"

#include "engine/util/Matrix.h"

#include <gtest/gtest.h>

namespace {

TEST(CollisionDebugDraw, DrawsEveryTriangleInItsGroupColour) {
  struct Case {
    const char* name;
    const char* group;
    float expectRed;
    float expectGreen;
  };
  const Case cases[] = {
      {"solid group", "FLOOR", 1.0f, 0.0f},
      {"contact group", "N:GOAL", 0.0f, 1.0f},
      {"event group", "e:JUMP", 0.0f, 1.0f},
  };
  meshtest::Rig rig;
  ASSERT_NE(rig.device, nullptr);
  for (const Case& c : cases) {
    gen::CollisionNodeModel root;
    root.children.push_back(fixtures::Leaf({gen::MakeFloorGroup(c.group, 0, 0, 10, 10, 0)}));
    root.children.push_back(fixtures::Leaf({gen::MakeFloorGroup(c.group, 20, 0, 30, 10, 0)}));
    gen::ComputeBoxes(root);
    const std::vector<uint8_t> bytes = gen::WriteCollision(root);
    MeshCollision tree;
    tree.mGraphics = rig.graphics.get();
    ASSERT_TRUE(tree.ReadBuffer(bytes.data(), bytes.size())) << c.name;

    // An instance draws the same triangles, every node with the instance's
    // own matrix.
    MeshCollision instance(&tree);
    Matrix moved;
    moved.Translate(0.0f, 40.0f, 0.0f);
    instance.MultiplyTransform(moved);

    for (MeshCollision* drawn : {&tree, &instance}) {
      const char* which = drawn == &tree ? "tree" : "instance";
      rig.device->ClearLog();
      drawn->Draw(true, 1);
      EXPECT_EQ(rig.device->Count(plat::RecordedCall::DrawUP), 4u) << c.name << ", " << which;
      for (const plat::RecordedEntry& entry : rig.device->Log()) {
        if (entry.call != plat::RecordedCall::DrawUP) continue;
        EXPECT_EQ(entry.a, plat::kPrimTriangleStrip) << c.name;
        EXPECT_EQ(entry.b, 1u) << c.name;
        EXPECT_EQ(entry.c, 32u) << c.name;
      }
      EXPECT_FLOAT_EQ(rig.device->Material().diffuse[0], c.expectRed) << c.name;
      EXPECT_FLOAT_EQ(rig.device->Material().diffuse[1], c.expectGreen) << c.name;
      float world[16];
      rig.device->GetTransform(plat::kTransformWorld, world);
      EXPECT_FLOAT_EQ(world[13], drawn == &tree ? 0.0f : 40.0f) << c.name << ", " << which;
    }
  }
}

}  // namespace
