#pragma once
// RisingBridge: the bridge section that drops and rises on its own (the
// Intermediate and Master races): it lies raised, slams down, waits, and
// climbs back up with a ratchet sound, carrying up any ball whose contact
// flag 0 is set while it climbs (the board that wants that sets the flag
// from its "N:BRIDGE" contacts).
//
// The bridge world is loaded with the board that keeps this. It is placed
// at the first "BRIDGE" spot, its hinge, and turned about Z through the
// hinge by -angle (45 raised, 0 down), so its deck reaches along -x from
// the hinge; its collision follows the bridge's matrix. Both are this
// object's until they are placed; from then on the board's placed-object
// lists own them (a second "BRIDGE" spot places nothing). A spot whose name
// holds "(NOCOLLIDE)" places a bridge that is drawn and moves but never
// collides.
//
// Timing (updates): up 50 at the start and 75 afterwards, falling 15 (3
// degrees per update), down 125, rising 90 (0.5 degrees per update).

#include "engine/util/Vec3.h"

#include <cstdint>
#include <memory>

class Board;
class MeshCollision;
class MeshWorld;
class Spot;

class RisingBridge {
 public:
  enum State : int32_t { kUp = 0, kFalling = 1, kDown = 2, kRising = 3 };
  static constexpr float kRaisedAngle = 45.0f;
  static constexpr uint8_t kOnBridge = 0;  // the ball's contact flag for the rising bridge

  // Loads the world `worldName` and builds its collision.
  RisingBridge(Board* board, const char* worldName);
  RisingBridge(const RisingBridge&) = delete;
  RisingBridge& operator=(const RisingBridge&) = delete;
  ~RisingBridge();

  // A "BRIDGE" placement: the first hands the bridge over, with its
  // collision unless the name holds "(NOCOLLIDE)"; later ones nothing.
  void Place(const char* name, const Spot& spot, MeshWorld*& render, MeshCollision*& collision);
  // One step of the state machine, the carry and the pose.
  void Step();

  Board* mBoard;                              // owner of the placed bridge; not owned
  std::unique_ptr<MeshWorld> mMesh;           // the bridge until it is placed
  std::unique_ptr<MeshCollision> mCollision;  // its collision until it is placed
  MeshWorld* mBridge = nullptr;               // the bridge, wherever it is owned
  Vec3 mPivot;                                // the BRIDGE spot: the hinge
  float mAngle = kRaisedAngle;                // degrees; 0 down
  int32_t mState = kUp;
  int32_t mCounter = 50;                      // updates left up or down
};
