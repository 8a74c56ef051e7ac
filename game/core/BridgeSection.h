#pragma once
// BridgeSection: a section of one of the Expert race's two bridges. Cut by
// its saw it cracks, drops 6 units and tilts 10 degrees, hangs there for 50
// updates, then crumbles and falls away, 8 percent faster every update (at
// most 50 per update) while it keeps tilting, until it is 20000 below.
//
// An instance of the board's bridge template with a collision built from
// it, placed with the spot's yaw. It joins the active list only when it
// breaks.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Board;
class MeshCollision;

class BridgeSection : public MeshWorld {
 public:
  static constexpr int32_t kIntact = 100;     // the counter of a section never cut
  static constexpr int32_t kHangUpdates = 50;
  static constexpr float kGone = -20000.0f;   // height at which it leaves the active list

  // An instance of `source` posed RotY(360 - spotYaw), then at the position.
  BridgeSection(Board* board, float x, float y, float z, float spotYaw, MeshWorld* source);
  // The collision is the board's (its entity collisions).
  ~BridgeSection() override;

  // Cracks the section and puts it on the board's active list (once).
  void Break();
  // Hanging, then falling; false once it has fallen away.
  bool Update() override;

  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // the spot's position; y falls
  float mYaw;                           // the spot's yaw, degrees
  float mTilt = 0.0f;                   // rotation about local z, degrees
  float mFallSpeed = 0.0f;              // units per update
  int32_t mCounter = kIntact;           // kIntact while whole, then counts down the hang
  float mDirection = 1.0f;              // -1 for a "NEG" section: it tilts the other way
  MeshCollision* mCollision = nullptr;  // built from the section; owned by the board

 private:
  void Pose();
};
