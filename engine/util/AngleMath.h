#pragma once
// AngleMath: headings and turns in degrees, in a plane whose two
// coordinates are called s and t here (the game passes x and z). Heading 0
// points toward decreasing t, 90 toward increasing s, 180 toward increasing
// t and 270 toward decreasing s. One shared instance: AngleMath::Global().

class AngleMath {
 public:
  AngleMath() = default;
  AngleMath(const AngleMath&) = delete;
  AngleMath& operator=(const AngleMath&) = delete;
  virtual ~AngleMath() = default;

  static const AngleMath& Global();

  // Heading from (s1, t1) toward (s2, t2), in [0, 360). A point straight
  // beside (no change in t) gives 90 when s grows, else 270 (also for two
  // equal points).
  float HeadingDegrees(float s1, float t1, float s2, float t2) const;

  // Which way to turn from one whole-degree heading (0..359) to another:
  // +1 when counting up reaches it first (also for equal or opposite
  // headings), -1 when counting down does, 0 when the target is not a
  // heading in 0..359 reachable within one turn.
  int TurnDirection(int from, int to) const;

  float mPi = 3.1415927f;  // float32 pi used by every conversion
};
