#include "engine/mesh/Spline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

// The fit solves, for S = K - 1 segments with coefficients (a, b, c, d)
// each, the 4S equations in this row order:
//   c0 = 0                                  (zero slope leaving the first key)
//   per segment k: d = y(k); a + b + c = y(k + 1) - y(k);
//     joins:   3a + 2b + c - c(k+1) = 0 and 6a + 2b - 2 b(k+1) = 0
//     last:    3a + 2b + c = 0              (zero slope at the last key)
// as a float32 matrix with the right-hand sides beside it, by Gaussian
// elimination with partial pivoting (a later row replaces the
// pivot only when strictly larger) and back substitution.
// Row r touches only columns r - 4 to r + 5, so below the diagonal a column
// holds values in the next four rows at most, and after the row swaps a row
// reaches at most nine columns past its diagonal. The matrix is kept as that
// band (with room to spare) and the loops keep to it: every entry they pass
// over is exactly zero, so the result is a full elimination's, while a path
// of thousands of keys takes linear time and memory.
void Spline::Fit(const std::vector<float>& keys) {
  mCoefficients.clear();
  mSingleKey = keys.empty() ? 0.0f : keys[0];
  if (keys.size() < 2) return;
  const size_t s = keys.size() - 1;
  const size_t n = 4 * s;
  constexpr size_t kBelow = 6;   // columns kept left of the diagonal
  constexpr size_t kAbove = 16;  // columns kept right of it
  constexpr size_t kWidth = kBelow + 1 + kAbove;
  std::vector<float> band(n * kWidth, 0.0f);
  std::vector<float> rhs(n, 0.0f);
  auto at = [&](size_t row, size_t column) -> float& {
    return band[row * kWidth + (column + kBelow - row)];
  };
  size_t row = 0;
  at(row++, 2) = 1.0f;
  for (size_t k = 0; k < s; ++k) {
    const size_t a = 4 * k;
    at(row, a + 3) = 1.0f;
    rhs[row++] = keys[k];
    at(row, a) = 1.0f;
    at(row, a + 1) = 1.0f;
    at(row, a + 2) = 1.0f;
    rhs[row++] = keys[k + 1] - keys[k];
    if (k + 1 < s) {
      at(row, a) = 3.0f;
      at(row, a + 1) = 2.0f;
      at(row, a + 2) = 1.0f;
      at(row++, a + 6) = -1.0f;
      at(row, a) = 6.0f;
      at(row, a + 1) = 2.0f;
      at(row++, a + 5) = -2.0f;
    } else {
      at(row, a) = 3.0f;
      at(row, a + 1) = 2.0f;
      at(row++, a + 2) = 1.0f;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t lastRow = std::min(n - 1, i + kBelow);
    const size_t lastColumn = std::min(n - 1, i + kAbove);
    size_t pivot = i;
    for (size_t r = i + 1; r <= lastRow; ++r) {
      if (std::fabs(at(r, i)) > std::fabs(at(pivot, i))) pivot = r;
    }
    if (pivot != i) {
      for (size_t c = i; c <= lastColumn; ++c) std::swap(at(i, c), at(pivot, c));
      std::swap(rhs[i], rhs[pivot]);
    }
    for (size_t r = i + 1; r <= lastRow; ++r) {
      const float f = at(r, i) / at(i, i);
      if (f == 0.0f) continue;
      rhs[r] -= f * rhs[i];
      for (size_t c = lastColumn + 1; c-- > i;) at(r, c) -= f * at(i, c);
    }
  }
  mCoefficients.assign(n, 0.0f);
  for (size_t j = n; j-- > 0;) {
    float sum = rhs[j];
    const size_t lastColumn = std::min(n - 1, j + kAbove);
    for (size_t k = j + 1; k <= lastColumn; ++k) sum -= at(j, k) * mCoefficients[k];
    mCoefficients[j] = sum / at(j, j);
  }
}

float Spline::Evaluate(float t) const {
  const int segments = SegmentCount();
  if (segments == 0) return mSingleKey;
  const int keyCount = segments + 1;
  const float last = static_cast<float>(keyCount - 1);
  // Clamped while still a float, so a t too large for an int (or not a
  // number) is held to an end instead of wrapping.
  const float whole = std::floor(t);
  int k = 0;
  if (!(whole >= 0.0f)) {
    t = 0.0f;
  } else if (whole >= last) {
    k = keyCount - 2;
    t = last;
  } else {
    k = static_cast<int>(whole);
  }
  const float u = t - static_cast<float>(k);
  const float* c = &mCoefficients[static_cast<size_t>(k) * 4];
  return c[0] * u * u * u + c[1] * u * u + c[2] * u + c[3];
}
