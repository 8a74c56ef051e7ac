#pragma once
// MasterRaceBoard: race 12, "MASTER RACE", the last race of a tournament
// (its finish leads to the winner screen), built from the hazards of the
// races before it: the bridge that drops and rises, tippers, gluebies and
// tar, a catapult that throws hard, the bonk hammer, blocks trotting on
// paths and four lit bumpers, with machines of its own: pillars that block
// the way until the hammer smashes near them (drop cylinders), a bridge of
// two pieces that the hammer's call knocks into the air (breakaway
// bridges), a launch pad that fires the ball up from a launch point, and a
// second bridge that exists only in the party race. Reaching the race at
// NORMAL or FRENZIED outside practice opens it in the race menus. At
// PIPSQUEAK there are no tippers, hammer, blocks or gluebies, and every
// drop cylinder starts dropped.
//
// The machines it shares with other boards are those boards' classes on
// this board's copies of their worlds, recoloured to its grey-olive look:
// plain materials take a dark or a light olive, and board tiles the grey
// outline checker.

#include "game/core/Board.h"
#include "game/core/BumperLights.h"
#include "game/core/RisingBridge.h"
#include "engine/util/Vec3.h"

#include <cstdint>
#include <memory>
#include <vector>

class BonkHammer;
class BreakawayBridge;

class MasterRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 12;
  static constexpr int32_t kBumperCount = 4;
  static constexpr int32_t kSmashReach = 80;    // ground reach of a smash that drops a cylinder
  static constexpr float kLaunchSpeed = 40.0f;  // straight up out of the launch point

  // The Board part, the race's table values, the last-race flag, the
  // machine worlds (each needed: a missing one ends the program), the
  // recolouring, and the camera 1250 away.
  explicit MasterRaceBoard(GameApp* app);
  ~MasterRaceBoard() override;

  // The base update, the bridge, the bumper lights, then the tar bubbles,
  // the glue and the tar (also while the only player's ball is frozen).
  void Update() override;
  // The world "levels\level10" and its collision, the base level start,
  // the bumpers, the placements, the drop at PIPSQUEAK, the tar-bubble
  // places and, in the party race, the party bridge.
  void LoadLevel() override;
  // The base drawing, then the lit bumpers.
  void DrawWorld(Graphics* graphics) override;
  // "N:BUMPER<n>", "E:LAUNCH", "E:CALLHAMMER", "E:HAMMERCHASE" and
  // "E:CATAPULTBOTTOM", then always the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "BRIDGE", "TIPPER", "BONK", "BBRIDGE1", "BBRIDGE2", "POPCYLINDER",
  // "BLOCKDAWG1", "BLOCKDAWG2", "CATAPULT" and "GLUEBIE" (prefixes, any
  // case).
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;
  // The hammer's "BONKPOPUP" (the breakaway bridges fly) and "BONKBASH"
  // (the cylinders near its impact drop).
  void OnEvent(const char* name) override;
  // One step of the rising bridge.
  virtual void UpdateBridge();
  // Every bumper light fades.
  virtual void UpdateBumperLights();

  // The grey-olive look on a machine world's materials.
  void Recolour(MeshWorld* mesh);
  // The ball fired up from the launch point, with a ring of stars round
  // the explosion.
  void Launch(Ball& ball);

  BumperLights mBumpers{kBumperCount, 5.0f, 5.0f, 12.0f};  // bumpers 1..4
  RisingBridge mBridge{this, "Levels\\Level2-Bridge"};
  std::unique_ptr<MeshWorld> mPartyBridgeMesh;           // "Levels\Level10-2PBridge", until registered
  std::unique_ptr<MeshCollision> mPartyBridgeCollision;  // its collision, until then
  MeshWorld* mTipperMesh = nullptr;                      // templates, in mMachineMeshes
  MeshCollision* mTipperCollision = nullptr;             // in mMachineCollisions
  MeshWorld* mBreakawayMeshes[2] = {};                   // "Levels\Level10-Bridge1", "-2"
  MeshWorld* mCylinderMeshes[2] = {};                    // "levels\level9-popcylinder1", "-2"
  MeshWorld* mBlockdawgMeshes[2] = {};                   // "Levels\Level8-Blockdawg1", "-2"
  MeshWorld* mCatapultMesh = nullptr;                    // "Levels\Level4-Catapult"
  MeshWorld* mGluebieMesh = nullptr;                     // "Levels\Level3-Gluebie"
  BonkHammer* mHammer = nullptr;                         // the last "BONK" built, or none; in mOwnedObjects
  BreakawayBridge* mBreakaways[2] = {};                  // the two pieces, or none
  PointerList mDropCylinders;                            // DropCylinder still standing; not owned
  PointerList mCatapults;                                // Catapult; not owned
  PointerList mGluebies;                                 // Gluebie; not owned
  std::vector<Vec3> mTarBubbles;                         // places of the world's "TarBubble" groups
};
