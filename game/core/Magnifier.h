#pragma once
// Magnifier: the giant burning glass of the Sky race, hovering and bobbing
// over the course. Balls that roll into the board's heat zones become its
// targets; it glides after the first of them (accelerating 0.95 units per
// update toward it up to 6, so it overshoots and swings back), and while
// the ball lies under its focus (within 60 units over the ground) the ball
// burns: it heats by 0.025 per update against its own cooling, smokes more
// and more, and bursts into black dust once its heat passes 1.1, about 105
// updates under the focus. The board's cooling zones and its fall-out zones
// take a ball off the list; without targets the glass glides to rest.
// Whenever it gets a target while it had none it turns half a turn, 0.5
// degrees per update.
//
// It is an effect the board keeps itself (not one of its effect list), and
// a ball holder: a target the board deletes leaves the list.

#include "engine/util/PointerList.h"
#include "engine/util/Vec3.h"
#include "game/core/BallHolder.h"
#include "game/core/Effect.h"

class Ball;
class Board;
class Graphics;
class Mesh;

class Magnifier : public Effect, public BallHolder {
 public:
  static constexpr float kPull = 0.95f;       // units per update of speed gained toward the target
  static constexpr float kTopSpeed = 6.0f;    // units per update
  static constexpr float kCoast = 0.95f;      // speed kept per update without targets
  static constexpr int32_t kFocus = 60;       // ground reach of the burn, units
  static constexpr float kHeating = 0.025f;   // heat per update under the focus
  static constexpr float kBurstHeat = 1.1f;   // above this the ball bursts
  static constexpr float kTurnStep = 0.5f;    // degrees per update toward the target yaw
  static constexpr int32_t kBurstDust = 24;   // particles of the burst

  // Hovering at (x, y, z), at rest, yaw 90; registers with the board as a
  // ball holder.
  Magnifier(Board* board, float x, float y, float z);
  ~Magnifier() override;

  // The ball joins the targets once (the glass turns when it had none).
  void AddTarget(Ball* ball);
  // The ball leaves the targets (nothing when it is none of them).
  void RemoveTarget(Ball* ball);
  bool IsTarget(const Ball* ball) const { return mTargets.IndexOf(ball) >= 0; }

  // Bob, the burn of the first target (its smoke, its burst) or the glide
  // to rest, and the turn. Always true.
  bool Update() override;
  // The glass tilted, turned by its yaw and bobbing 15 units up and down.
  void Draw(Graphics* graphics) override;
  void ForgetBall(Ball* ball) override { RemoveTarget(ball); }

  Board* mBoard;              // owner; not owned
  Mesh* mMesh = nullptr;      // the board's glass model; not owned
  Vec3 mPosition;             // where it hovers
  Vec3 mVelocity;             // units per update, always level
  float mBob = 0.0f;          // degrees, +1 per update
  float mYaw = 90.0f;         // degrees
  float mTargetYaw = 90.0f;   // degrees
  PointerList mTargets;       // Ball of the board, the hunted one first; not owned

 private:
  void Burn(Ball& ball);
  void Burst(Ball& ball);
};
