#pragma once
// UpRaceBoard: race 6, "UP RACE", a climb. Lifters carry the ball up to
// the next terrace, speed cylinders whirl it and fling it out, a time
// button grants extra time once, vacuum tubes suck it in at one end and
// blow it out at the other, and inertia zones change how heavily it rolls.
// Reaching the race at NORMAL or FRENZIED outside practice opens it in the
// race menus.
//
// The board loads its three machine templates at construction and keeps
// its vacuum tubes in its own list; every other machine is in the Board's
// lists.

#include "engine/util/PointerList.h"
#include "game/core/Board.h"

#include <memory>

class MeshWorld;

class UpRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 6;

  // The Board part, the race's table values and the templates
  // "levels\levelup-lifter", "levels\levelup-speedcylinder" and
  // "levels\levelup-button" (each needed: a missing one ends the program).
  explicit UpRaceBoard(GameApp* app);
  // The tubes, then the machines, then the templates they are instances of.
  ~UpRaceBoard() override;

  // The world "levels\levelup" and its collision, the base level start, the
  // placements; then the camera (offset (0, 50, 0), distance 900) and one
  // vacuum tube for every world group whose name begins with "VAC-IN" (any
  // case): its intake at the centre of the group, its outlet and aim at
  // the spots "VAC-OUT" and "VAC-VEC" with the same rest of the name.
  void LoadLevel() override;
  // The base race step, then every vacuum tube's.
  void UpdateRace() override;
  // "E:HELPINERTIA", "E:UNHELPINERTIA", "E:VACPOPOUT", "N:SPEEDCYLINDER"
  // and "N:EXTRATIME" (whole names, any case), then the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "LIFTER", "SPEEDCYLINDER" and "TIMEBUTTON" (prefixes, any case), each
  // on the active list and returned with its collision.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  PointerList mVacuumTubes;                      // VacuumTube, owned
  MeshWorld* mLifterMesh = nullptr;              // "levels\levelup-lifter", in mMachineMeshes
  MeshWorld* mSpeedCylinderMesh = nullptr;       // "levels\levelup-speedcylinder"
  MeshWorld* mButtonMesh = nullptr;              // "levels\levelup-button"
};
