#pragma once
// BadBall: the black enemy ball. The board places one at every "BADBALL"
// spot (not at PIPSQUEAK outside an arena fight). While it is seen it
// circles its home spot, heads back when it has strayed, and chases the
// nearest player ball that comes near; knocked off the course it breaks
// into two shell halves and every player ball near it scores the kill
// bonus. It belongs to no player, so once broken the board deletes it.
//
// It sleeps (does nothing at all) while it has not been drawn inside a view
// lately, outside an arena fight: only its Draw wakes it.

#include "game/core/Ball.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Graphics;
class Mesh;

class BadBall : public Ball {
 public:
  static constexpr float kSpinRadiusReach = 220.0f;  // within this (approximate) distance of home it circles
  static constexpr float kBonusReach = 3000.0f;      // player balls nearer than this score the bonus
  static constexpr float kAwakeSphere = 200.0f;      // radius of the sphere the view test uses

  explicit BadBall(Board* board);
  ~BadBall() override;

  // The rolling sound, black, radius 35, push 0.2, speed limit 6, bounce
  // bases 0.5 (level) and 0.2 (balls), circle 50, chase 600, home 1200.
  void Setup() override;
  // "Meshes\8Ball" and the glow while its view-test sphere is seen (which
  // keeps it awake), else one step toward sleep.
  void Draw(Graphics* graphics) override;
  // Asleep: nothing. Else the ball's step, the kill bonus on leaving play,
  // and the push toward its target (see BadBall.cpp).
  void Update() override;
  // Two shell halves and the particle ring, with the break sound (no
  // shockwave, no board notice); nothing for a shard.
  void Shatter() override;

  // The points of the kill bonus at the difficulty: 1000 at PIPSQUEAK, 2000
  // at NORMAL, 4000 at FRENZIED, 0 for any other value.
  static int32_t KillBonus(int32_t difficulty);
  // The whole-unit ground distance the enemy measures with: the fast
  // approximation over the truncated x and z of both points.
  static int32_t GroundDistance(const Vec3& a, const Vec3& b);

  // The point it pushes toward this update (before the spin angle moves on).
  Vec3 Target() const;
  // The ball it would chase: the nearest player ball in play, not fading
  // in, out of its grace time and not a shard, while the race runs; null
  // when none.
  Ball* ChaseCandidate(int32_t& distance) const;

 private:
  void AwardKillBonus();

 public:
  Vec3 mHome;                      // the home spot (the placement's position)
  float mChaseDistance = 600.0f;   // a player ball nearer than this is chased
  float mHomeDistance = 1200.0f;   // it chases only while nearer home than this
  int32_t mAwake = 0;              // set when drawn inside the view, counted down when not; 0 asleep
  float mSpinAngle = 0.0f;         // angle on the circle around home, degrees; +2 per update
  float mSpinDistance = 50.0f;     // radius of that circle
};

// The shell of an enemy or path ball: the model at the ball's rolling
// transform (placed once per frame at the ball, scaled radius / 27), and the
// glow sprite at radius / 35 x 1.31, without depth writes; sets the draw
// stamp.
void DrawSolidBall(Ball& ball, Graphics* graphics, Mesh* model);
