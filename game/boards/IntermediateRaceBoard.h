#pragma once
// IntermediateRaceBoard: race 3, "INTERMEDIATE RACE", the board with the
// bridge that drops and rises on its own: a bridge section lies raised,
// slams down, waits, and climbs back up with a ratchet sound, carrying up
// any ball that is on it while it climbs.
//
// The bridge ("Levels\Level2-Bridge", loaded with the board) is placed at
// the "BRIDGE" spot, its hinge: the board turns it about Z through the
// hinge, by -angle (45 raised, 0 down), so its deck reaches along -x from
// the hinge. Its collision follows the bridge's matrix. Both are the
// board's until the first "BRIDGE" spot places them; from then on the
// board's placed-object lists own them (a second "BRIDGE" spot places
// nothing). A spot whose name holds "(NOCOLLIDE)" places a bridge that is
// drawn and moves but never collides.
//
// Timing (updates): up 50 at the start and 75 afterwards, falling 15
// (3 degrees per update), down 125, rising 90 (0.5 degrees per update).

#include "game/core/Board.h"
#include "engine/util/Vec3.h"

#include <cstdint>
#include <memory>

class IntermediateRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 3;
  enum BridgeState : int32_t { kUp = 0, kFalling = 1, kDown = 2, kRising = 3 };
  static constexpr float kRaisedAngle = 45.0f;
  static constexpr uint8_t kOnBridge = 0;  // the ball's contact flag for the rising bridge

  explicit IntermediateRaceBoard(GameApp* app);
  ~IntermediateRaceBoard() override;

  // The base update, then one step of the bridge unless the only player's
  // ball is frozen (the bridge stands still through the finish).
  void Update() override;
  // The world "levels\level2" and its collision, the base level start, the
  // placements.
  void LoadLevel() override;
  // "N:BRIDGE" marks a ball to be carried while the bridge rises and goes
  // no further; every other name to the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "BRIDGE": the bridge and (without "(NOCOLLIDE)") its collision.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  // One step of the bridge's state machine, its carry and its pose.
  void StepBridge();

  std::unique_ptr<MeshWorld> mBridgeMesh;           // the bridge until it is placed
  std::unique_ptr<MeshCollision> mBridgeCollision;  // its collision until it is placed
  MeshWorld* mBridge = nullptr;                     // the bridge, wherever it is owned
  Vec3 mBridgePivot;                                // the BRIDGE spot: the hinge
  float mBridgeAngle = kRaisedAngle;                // degrees; 0 down
  int32_t mBridgeState = kUp;
  int32_t mBridgeCounter = 50;                      // updates left up or down
};
