#pragma once
// SkyRaceBoard: race 11, "SKY RACE", high in the clouds: a cloudscape drawn
// as one far picture behind everything, pillars drawn from one model, a
// burning glass that hunts the balls in its heat zones, a four-by-four
// field of pop cylinders that fire in patterns while balls are among the
// pegs, and a trapdoor that opens once to let out a ball that rolls along
// a path. Reaching the race at NORMAL or FRENZIED outside practice opens it
// in the race menus. At PIPSQUEAK there is no glass and there are no
// cylinders, and the trapdoor never opens.
//
// Places of groups: a pillar stands, and the glass starts, at the centre of
// the bounding box of its world group ("PILLAR...", "MAGNIFYER..."), which
// the world marks with a small box of its own.
//
// A ball keeps its among-the-pegs marks in board state bytes 0 (it has
// entered) and 1 (it has left); each is set once and kept for the race.

#include "game/core/Board.h"
#include "engine/util/Vec3.h"

#include <cstdint>
#include <memory>
#include <vector>

class Magnifier;
class Mesh;
class PopCylinder;
class SkyTrapdoor;
class Sprite;

class SkyRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 11;
  static constexpr int32_t kGridSide = 4;
  static constexpr int32_t kCylinderCount = kGridSide * kGridSide;
  static constexpr int32_t kTickCylinder = 8;  // the pattern tick sounds at this one
  static constexpr int32_t kPopEvery = 75;     // updates between patterns
  static constexpr int kEnteredPegs = 0;       // board state bytes
  static constexpr int kLeftPegs = 1;

  // The Board part, the race's table values, the pillar and glass models,
  // the two cylinder worlds and the hatch world (each needed: a missing one
  // ends the program) and the cloud picture.
  explicit SkyRaceBoard(GameApp* app);
  ~SkyRaceBoard() override;

  // The world "levels\level9" and its collision, the base level start, the
  // placements, the pillar places, the glass (not at PIPSQUEAK), the
  // cloudscape point, and fog and clip ranges at half the usual distance.
  void LoadLevel() override;
  // The glass, the base race step, then the cylinder patterns while balls
  // are among the pegs (not at PIPSQUEAK).
  void UpdateRace() override;
  // The cloudscape without fog or depth, then the base drawing and the
  // pillars.
  void DrawWorld(Graphics* graphics) override;
  // The base drawing of the balls, then the glass.
  void DrawBalls(Graphics* graphics) override;
  // "E:PEGS", "E:TRAPPOP", "E:NOPEGS", "E:HEATON", "E:HEATOFF" and
  // "E:LIMIT" (whole names, any case), then always the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "POPCYLINDER<n>", n from 1 to 16, into grid slot n - 1 (not at
  // PIPSQUEAK; another n builds nothing), and "TRAPDOOR".
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  // One pattern of pops, chosen at random (the six patterns of the field).
  void PopPattern();
  // The template of grid slot i: the two worlds alternate in a checkerboard.
  MeshWorld* CylinderMeshFor(int32_t slot) const;

  std::unique_ptr<Mesh> mPillarMesh;            // "meshes\skypillar"
  std::unique_ptr<Mesh> mMagnifierMesh;         // "meshes\magnifyingglass"
  MeshWorld* mCylinderMeshes[2] = {};           // "levels\level9-popcylinder1", "-2"; in mMachineMeshes
  MeshWorld* mTrapdoorMesh = nullptr;           // "levels\level9-trapdoor"
  std::unique_ptr<Sprite> mClouds;              // "textures\clouds.png"
  Vec3 mCloudscape;                             // the "CLOUDSCAPE" spot
  std::vector<Vec3> mPillars;                   // places of the "PILLAR" groups
  std::unique_ptr<Magnifier> mMagnifier;        // the glass, or none (PIPSQUEAK, no group)
  SkyTrapdoor* mTrapdoor = nullptr;             // the hatch, or none; in mOwnedObjects
  PopCylinder* mCylinders[kCylinderCount] = {}; // grid slots, row x 4 + column; in mOwnedObjects
  int32_t mPopTimer = 0;                        // updates to the next pattern
  int32_t mBallsAmongPegs = 0;                  // balls that entered the pegs and have not left
};
