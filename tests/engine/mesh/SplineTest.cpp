// Key paths: the clamped cubic through the keys, at the keys, between them
// and beyond both ends.
#include "engine/mesh/Path.h"
#include "engine/mesh/Spline.h"

#include <gtest/gtest.h>

namespace {

constexpr float kTolerance = 1e-5f;

TEST(Spline, PassesTheKeysEasesBetweenThemAndClampsBeyond) {
  struct Sample {
    float t;
    float value;
  };
  struct Case {
    const char* name;
    std::vector<float> keys;
    std::vector<Sample> samples;
  };
  const Case cases[] = {
      // Two keys ease in and out: x0 + (x1 - x0)(3t^2 - 2t^3).
      {"two keys", {0, 10}, {{0, 0}, {0.25f, 1.5625f}, {0.5f, 5}, {1, 10}}},
      {"up and back", {0, 1, 0}, {{0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f}, {2, 0}}},
      // Four rising keys: not a straight line, because of the zero end slopes.
      {"four rising keys", {0, 1, 2, 3}, {{0.5f, 0.35f}, {1.5f, 1.5f}, {2, 2}, {3, 3}}},
      {"equal keys", {4, 4, 4}, {{0.3f, 4}, {1.7f, 4}}},
      {"clamped below and above",
       {2, 6, 3},
       {{-5, 2}, {-0.01f, 2}, {2, 3}, {9, 3}, {3e9f, 3}, {-3e9f, 2}}},
      {"one key", {7}, {{0, 7}, {3, 7}}},
      {"no keys", {}, {{1, 0}}},
  };
  for (const Case& c : cases) {
    Spline spline;
    spline.Fit(c.keys);
    for (const Sample& s : c.samples) {
      EXPECT_NEAR(spline.Evaluate(s.t), s.value, kTolerance) << c.name << " at " << s.t;
    }
  }
}

TEST(Spline, SlopeIsZeroAtTheEndsAndContinuousAtAJoin) {
  Spline spline;
  spline.Fit({0, 1, 0, 2});
  const float h = 1e-3f;
  EXPECT_NEAR((spline.Evaluate(h) - spline.Evaluate(0)) / h, 0.0f, 0.01f);
  EXPECT_NEAR((spline.Evaluate(3) - spline.Evaluate(3 - h)) / h, 0.0f, 0.01f);
  const float left = (spline.Evaluate(2) - spline.Evaluate(2 - h)) / h;
  const float right = (spline.Evaluate(2 + h) - spline.Evaluate(2)) / h;
  EXPECT_NEAR(left, right, 0.02f);
}

TEST(Path, PointsLieOnTheGroundPlane) {
  Path path;
  path.AddKey(0, 0);
  path.AddKey(100, -50);
  path.Fit();
  const Vec3 middle = path.PointAt(0.5f);
  EXPECT_NEAR(middle.x, 50.0f, 1e-4f);
  EXPECT_NEAR(middle.z, -25.0f, 1e-4f);
  EXPECT_EQ(middle.y, 0.0f);
  EXPECT_EQ(path.KeyCount(), 2);
}

}  // namespace
