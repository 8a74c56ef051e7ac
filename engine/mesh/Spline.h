#pragma once
// Spline: one axis of a key path, K - 1 cubic segments through K keys with
// the key index as parameter, smooth at every key and with zero slope at
// both ends. Segment k is a u^3 + b u^2 + c u + d with u = t - k.

#include <vector>

class Spline {
 public:
  // Fits the keys (at least two; fewer leaves no segments).
  void Fit(const std::vector<float>& keys);
  // The value at t in key units, t held to 0 .. K - 1. With one key its
  // value, with none 0.
  float Evaluate(float t) const;
  int SegmentCount() const { return static_cast<int>(mCoefficients.size() / 4); }

  std::vector<float> mCoefficients;  // a, b, c, d per segment, segment after segment
  float mSingleKey = 0.0f;           // the key of a one-key path (nothing fitted)
};
