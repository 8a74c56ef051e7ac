// Key paths: the clamped cubic through the keys, at the keys, between them
// and beyond both ends.
#include "engine/mesh/Path.h"
#include "engine/mesh/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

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

// The same system solved on the full matrix, for comparison: the fit keeps
// only a band of it and must give the very same curve.
std::vector<float> FullMatrixFit(const std::vector<float>& keys) {
  const size_t s = keys.size() - 1;
  const size_t n = 4 * s;
  std::vector<std::vector<float>> m(n, std::vector<float>(n + 1, 0.0f));
  size_t row = 0;
  m[row++][2] = 1.0f;
  for (size_t k = 0; k < s; ++k) {
    const size_t a = 4 * k;
    m[row][a + 3] = 1.0f;
    m[row++][n] = keys[k];
    m[row][a] = m[row][a + 1] = m[row][a + 2] = 1.0f;
    m[row++][n] = keys[k + 1] - keys[k];
    m[row][a] = 3.0f;
    m[row][a + 1] = 2.0f;
    m[row][a + 2] = 1.0f;
    if (k + 1 == s) break;
    m[row++][a + 6] = -1.0f;
    m[row][a] = 6.0f;
    m[row][a + 1] = 2.0f;
    m[row++][a + 5] = -2.0f;
  }
  for (size_t i = 0; i < n; ++i) {
    size_t pivot = i;
    for (size_t r = i + 1; r < n; ++r) {
      if (std::fabs(m[r][i]) > std::fabs(m[pivot][i])) pivot = r;
    }
    std::swap(m[i], m[pivot]);
    for (size_t r = i + 1; r < n; ++r) {
      const float f = m[r][i] / m[i][i];
      if (f == 0.0f) continue;
      for (size_t c = n + 1; c-- > i;) m[r][c] -= f * m[i][c];
    }
  }
  std::vector<float> x(n, 0.0f);
  for (size_t j = n; j-- > 0;) {
    float sum = m[j][n];
    for (size_t k = j + 1; k < n; ++k) sum -= m[j][k] * x[k];
    x[j] = sum / m[j][j];
  }
  return x;
}

// The cubic of segment k at t in [0, 1] from coefficients a, b, c, d.
float SegmentValue(const std::vector<float>& x, size_t k, float t) {
  return ((x[4 * k] * t + x[4 * k + 1]) * t + x[4 * k + 2]) * t + x[4 * k + 3];
}

TEST(Spline, ALongBumpyPathFitsAsTheFullSystemDoes) {
  // Keys that jump about, so that the row swaps reach as far as they can.
  std::vector<float> keys;
  for (int k = 0; k < 60; ++k) keys.push_back(static_cast<float>((k * 37) % 11) * (k % 3 == 0 ? -50 : 3));
  const std::vector<float> full = FullMatrixFit(keys);
  Spline spline;
  spline.Fit(keys);
  for (size_t k = 0; k + 1 < keys.size(); ++k) {
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
      const float expected = SegmentValue(full, k, t);
      EXPECT_NEAR(spline.Evaluate(static_cast<float>(k) + t), expected,
                  1e-4f * (1.0f + std::fabs(expected)))
          << "segment " << k << " at " << t;
    }
  }
}

TEST(Spline, APathOfManyKeysStillFits) {
  // A damaged world may give a path tens of thousands of keys; kept as a
  // full matrix this one would have needed some 25 GB.
  std::vector<float> keys(20001);
  for (size_t k = 0; k < keys.size(); ++k) keys[k] = static_cast<float>(k % 7);
  Spline spline;
  spline.Fit(keys);
  for (size_t k : {size_t{0}, size_t{1}, size_t{9999}, size_t{20000}}) {
    EXPECT_NEAR(spline.Evaluate(static_cast<float>(k)), keys[k], 1e-3f) << "key " << k;
  }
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
