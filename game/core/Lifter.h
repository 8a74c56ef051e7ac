#pragma once
// Lifter: a platform of the Up race (and the Up arena) that rises and falls
// on its own cycle and carries the balls on it: 60 updates below, up by
// `travel` units, 3 per update, with a gear clank every 40 units, 50
// updates above, down 6 per update, and a slam at the bottom. Every ball
// within 50 of the platform's height and strictly within 75 of its centre
// in x and in z moves with each unit step.
//
// An instance of the board's lifter template with a collision built from
// it, so that the platform holds the balls up; the pose is a translation.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Board;
class MeshCollision;

class Lifter : public MeshWorld {
 public:
  static constexpr int32_t kDefaultTravel = 150;  // units, when the spot names none
  static constexpr int32_t kWaitBelow = 60;       // updates
  static constexpr int32_t kWaitAbove = 50;       // updates
  static constexpr int32_t kRiseSteps = 3;        // unit steps per update going up
  static constexpr int32_t kLowerSteps = 6;       // going down
  static constexpr float kCarryHalfSize = 75.0f;  // in x and z, exclusive
  static constexpr float kCarryHeight = 50.0f;    // inclusive

  enum State : int32_t { kBelow = 0, kRising = 1, kAbove = 2, kLowering = 3 };

  // An instance of `source` at the position; travel 0 or less gives 150.
  Lifter(Board* board, const Vec3& position, MeshWorld* source, int32_t travel);
  // The collision is the board's (its entity collisions).
  ~Lifter() override;

  // The travel a placement name gives: the whole number after its first 6
  // characters ("LIFTER300" travels 300); none or 0 gives 150.
  static int32_t TravelOf(const char* name);

  // The pose when moved, then one step of the cycle; always true.
  bool Update() override;

  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // the platform's place; y moves
  MeshCollision* mCollision = nullptr;  // built from the platform; owned by the board
  int32_t mState = kBelow;              // State
  int32_t mTimer = kWaitBelow;          // updates (waiting) or units of travel (moving) left
  int32_t mTravel;                      // rise in units, also the steps each way
  bool mDirty = true;                   // the pose must be rebuilt

 private:
  // Moves the platform and the balls it carries by one unit.
  void Step(float dy);
};
