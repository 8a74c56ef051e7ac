#pragma once
// ToobRaceBoard: race 9, "TOOB RACE", a board of tubes and branches: a
// turning disc, a big saw that runs its path once a branch tagged "(A)"
// has been taken, a small saw that cuts a floor panel loose once alerted,
// three blockdawgs on closed paths, eight lit bumpers, and branch points
// that shoot the ball into one of up to five tubes at random. At
// PIPSQUEAK there are no saws and no blockdawgs; the disc, the panel, the
// branches and the bumpers work at every difficulty. The board's triggers
// act only on balls in play.
// Reaching the race at NORMAL or FRENZIED outside practice opens it in the
// race menus.

#include "game/core/Board.h"
#include "game/core/BumperLights.h"

class FalloutPanel;
class PathSaw;
class SmallPathSaw;

class ToobRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 9;
  static constexpr int32_t kBumperCount = 8;
  static constexpr int32_t kMostExits = 5;  // "-POS01" .. "-POS05" of a branch

  // The base board and the machines' meshes ("Levels\Level8-Spinny",
  // "-Saw", "-Fallout", "-Blockdawg1", "-Blockdawg2"), which must exist.
  explicit ToobRaceBoard(GameApp* app);
  ~ToobRaceBoard() override;

  // The world "levels\level8" and its collision, the base level start, the
  // eight bumpers' groups, the placements; the small saw learns its panel.
  void LoadLevel() override;
  // The base race step, then the bumper lights fade.
  void UpdateRace() override;
  // The world, then the lit bumpers.
  void DrawWorld(Graphics* graphics) override;
  // While the ball is in play: the saws' alerts, the branches, the disc,
  // the saw teeth and the bumpers; then, always, the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "SPINNY", "SAW", "SAW2", "FALLOUT1" and "BLOCKDAWG1" to "BLOCKDAWG3".
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  BumperLights mBumpers{kBumperCount, 4.0f, 5.0f, 10.0f};  // bumpers 1..8
  MeshWorld* mSpinnyMesh = nullptr;      // templates, in mMachineMeshes
  MeshWorld* mSawMesh = nullptr;
  MeshWorld* mFalloutMesh = nullptr;
  MeshWorld* mBlockdawgMesh1 = nullptr;
  MeshWorld* mBlockdawgMesh2 = nullptr;
  PathSaw* mSaw1 = nullptr;              // the "SAW" machine, or none; in mOwnedObjects
  SmallPathSaw* mSaw2 = nullptr;         // the "SAW2" machine, or none
  FalloutPanel* mFallout = nullptr;      // the "FALLOUT1" machine, or none

 private:
  // A branch: the tube chosen among the exits its spots name.
  void Branch(Ball* ball, const char* name);
};
