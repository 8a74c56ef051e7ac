#pragma once
// ExpertRaceBoard: race 7, "EXPERT RACE": a hidden hammer that hunts the
// balls in its area, fans that blow them about, two saws that cut their
// bridges, judges who hold up scores for a jump, and a bell that gives
// extra time. At PIPSQUEAK the hammer, the fans and the saws are not built
// and their triggers do nothing; bridges, judges and the bell remain.
// Reaching the race at NORMAL or FRENZIED outside practice opens it in the
// race menus.
//
// The board loads the bridge template and the judge models at
// construction; the machines are in the Board's lists, and the board keeps
// further (not owning) lists and pointers to reach them from its triggers.

#include "engine/util/PointerList.h"
#include "game/core/Board.h"

#include <memory>

class Bell;
class BonkHammer;
class Mesh;
class MeshCollision;
class MeshWorld;
class SawBlade;

class ExpertRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 7;
  static constexpr int32_t kJudgeModels = 3;
  // The ball's trigger timer that keeps one touch of the bell to one ring.
  static constexpr int32_t kBellTimer = 5;

  // The Board part, the race's table values, the bridge template
  // "Levels\Level5-Bridge" (needed: a missing one ends the program) with its
  // collision, and the judge model "meshes\nibbetjudge" three times.
  explicit ExpertRaceBoard(GameApp* app);
  ~ExpertRaceBoard() override;

  // The world "levels\level5" and its collision, the base level start, the
  // placements.
  void LoadLevel() override;
  // The race's own trigger names first, then the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "BONK", "FAN", "SAWBLADE" (not at PIPSQUEAK), "BRIDGE", "JUDGE" and
  // "BELL" (prefixes, any case; the markers inside a name exact).
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  BonkHammer* mHammer = nullptr;                 // the last "BONK" built, or none; in mOwnedObjects
  SawBlade* mSaw1 = nullptr;                     // the saws, or none; in mOwnedObjects
  SawBlade* mSaw2 = nullptr;
  MeshWorld* mBridgeMesh = nullptr;              // "Levels\Level5-Bridge", in mMachineMeshes
  MeshCollision* mBridgeCollision = nullptr;     // built from it, in mMachineCollisions
  PointerList mBridgeList1;                      // BridgeSection of bridge 1; not owned
  PointerList mBridgeList2;                      // of bridge 2
  PointerList mJudges;                           // Judge; not owned
  std::unique_ptr<Mesh> mJudgeMeshes[kJudgeModels];  // "meshes\nibbetjudge", one per judge in turn
  Bell* mBell = nullptr;                         // the last "BELL" built, or none; in mOwnedObjects
};
