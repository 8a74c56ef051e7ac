#pragma once
// Trapdoor: a two-leaf door in the floor that opens under a ball and closes
// behind it. The door's hinges run along X, 47.5 units either side of the
// spot in z: leaf 1 (the trapdoor itself, an instance of the App's
// "Levels\Level4-Trapdoor1") hangs from z - 47.5, leaf 2 (an instance of
// "Levels\Level4-Trapdoor2") from z + 47.5, each with an instance of its
// App collision that follows the leaf. The board registers leaf 2 and its
// collision with the level itself; every "N:TRAPDOOR" contact on either
// leaf renews the door's hold.
//
// Timing (updates): held, the leaves open from 0.3125 degrees, 25 percent
// more per update, 80 after 26 contacts; 10 updates after the last contact
// they close at 1 degree per update.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Board;
class MeshCollision;

class Trapdoor : public MeshWorld {
 public:
  static constexpr float kHingeOffset = 47.5f;  // each hinge from the spot along z
  static constexpr float kOpenAngle = 80.0f;
  static constexpr int32_t kHoldUpdates = 10;

  // Both leaves and their collisions (which go to the board); the App's
  // trapdoor worlds and collisions must be loaded.
  Trapdoor(Board* board, const Vec3& position);
  ~Trapdoor() override;

  // A ball touched a leaf: the creak when the door is shut and still (hold
  // 0, leaves below 10 degrees), and the hold renewed.
  void Touch();
  // Opening while held, else closing; both leaves' poses when the angle
  // changed. Always true.
  bool Update() override;

  Board* mBoard;                             // owner; not owned
  MeshCollision* mLeaf1Collision = nullptr;  // leaf 1's solid shape; owned by the board
  MeshWorld* mLeaf2 = nullptr;               // the second leaf; owned by the board
  MeshCollision* mLeaf2Collision = nullptr;  // its solid shape; owned by the board
  Vec3 mPosition;                            // the middle between the hinges
  float mAngle = 0.0f;                       // opening of each leaf, degrees; 0 shut
  float mLastAngle = -1.0f;                  // angle at the last pose rebuild
  int32_t mHold = 0;                         // updates the door keeps opening
};
