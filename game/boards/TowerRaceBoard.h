#pragma once
// TowerRaceBoard: race 5, "TOWER RACE", a castle: catapults that throw the
// ball up to the next level, maces, a drawbridge that falls when a ball
// reaches it, two-leaf trapdoors, a turning windmill, turrets and a biting
// chomper. Reaching the race at NORMAL or FRENZIED outside practice opens
// it in the race menus.
//
// The board loads its machine worlds and meshes with itself; the machines
// built on them go to its placed-object lists. The windmill is placed once,
// at the first "WINDMILL" spot, and from then on those lists own it and its
// collision. Maces are not built at PIPSQUEAK, where the windmill also
// turns at half speed.
//
// The chomper is drawn by the board (it has no solid shape): its jaws open,
// hold, snap shut and, at random, rest a while, bobbing all the time.

#include "game/core/Board.h"
#include "engine/util/Vec3.h"

#include <cstdint>
#include <memory>

class Mesh;

class TowerRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 5;
  enum ChomperState : int32_t { kOpening = 0, kHoldingOpen = 1, kSnapping = 2, kResting = 3 };
  static constexpr float kJawOpen = 25.0f;  // degrees
  static constexpr float kChomperDrop = 20.0f;  // the chomper sits this far below its spot

  explicit TowerRaceBoard(GameApp* app);
  ~TowerRaceBoard() override;

  // The base update, then the windmill and the chomper.
  void Update() override;
  // The world "levels\level4" and its collision, the base level start, the
  // placements, then the flag's size (when the world has a flag).
  void LoadLevel() override;
  // The base drawing, then the chomper's two jaws.
  void DrawWorld(Graphics* graphics) override;
  // "E:CATAPULTBOTTOM", "E:OPENSESAME", "N:TRAPDOOR", "E:BITE",
  // "E:MACETRIGGER", "N:MACE", then the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "CATAPULT", "MACE", "DRAWBRIDGE", "WINDMILL", "TRAPDOOR", "CHOMPER",
  // "TURRET".
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  // The steps of Update.
  void TurnWindmill();
  void StepChomper();

  MeshWorld* mCatapultMesh = nullptr;              // template of the catapults, in mMachineMeshes
  MeshWorld* mDrawbridgeMesh = nullptr;            // template of the drawbridges
  std::unique_ptr<Mesh> mChainLink;                // "Meshes\YellowLink", the drawbridge chains
  MeshWorld* mMaceMesh = nullptr;                  // template of the maces
  std::unique_ptr<MeshWorld> mWindmillMesh;        // the windmill until it is placed
  std::unique_ptr<MeshCollision> mWindmillCollision;  // its collision until then
  MeshWorld* mWindmill = nullptr;                  // the windmill, wherever it is owned
  Vec3 mWindmillPosition;                          // the WINDMILL spot: its hub
  float mWindmillAngle = 0.0f;                     // degrees, about X
  std::unique_ptr<Mesh> mChomperMesh;              // "Meshes\Chomper", one jaw
  Vec3 mChomperPosition;                           // the CHOMPER spot, 20 lower
  float mJawAngle = 0.0f;                          // degrees the jaws are open
  float mBobPhase = 0.0f;                          // degrees, +3 per update
  int32_t mChomperState = kOpening;
  int32_t mChomperCounter = 0;                     // updates left holding and resting
  float mChomperLift = 0.0f;                       // extra height, 50 after a bite, sinking back
  MeshWorld* mTurretMesh = nullptr;                // template of the turrets
  PointerList mCatapults;                          // Catapult, in placement order (placed objects)
  PointerList mTrapdoors;                          // Trapdoor
  PointerList mDrawbridges;                        // Drawbridge
  PointerList mMaces;                              // Mace
};
