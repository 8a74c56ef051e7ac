#pragma once
// SkyArenaBoard: arena 11, "SKY ARENA", the Sky arena: a six-by-six floor
// of pop cylinders high in the sky that fire in patterns while the fight
// runs, twenty-four edge cylinders round it that pop six at a time (also
// during the countdown), marble pillars under the floor drawn from one
// model, and a fixed plain blue for the spawn platforms and stands. A
// popped cylinder stands 200 updates. At PIPSQUEAK there are no cylinders:
// the timers run and nothing pops or sounds.
//
// Places of groups: a pillar stands at the centre of the bounding box of
// its world group ("PILLAR...").

#include "engine/util/Color.h"
#include "engine/util/Vec3.h"
#include "game/boards/RumbleBoard.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mesh;
class PopCylinder;

class SkyArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 11;
  static constexpr int32_t kGridSide = 6;
  static constexpr int32_t kCylinderCount = kGridSide * kGridSide;
  static constexpr int32_t kEdgeGroups = 4;
  static constexpr int32_t kEdgeGroupSize = 6;
  static constexpr int32_t kEdgeCount = kEdgeGroups * kEdgeGroupSize;
  static constexpr int32_t kTickCylinder = 8;  // both ticks sound at this one
  static constexpr int32_t kPatternEvery = 800;  // updates between floor patterns
  static constexpr int32_t kEdgeEvery = 250;     // the edge timer's restart (pops 251 apart)
  inline static const Color kPlainColor{0.09f, 0.58f, 0.93f, 1.0f};

  // Loads the pillar model and the two cylinder worlds.
  explicit SkyArenaBoard(GameApp* app);
  ~SkyArenaBoard() override;

  // The world "levels\arena-Sky" and its collision, the arena start, the
  // pillar places, then the placements.
  void LoadLevel() override;
  // The base race step, the floor patterns while the fight runs, then the
  // edge pops on every update.
  void UpdateRace() override;
  // The base drawing, then a pillar at every pillar place.
  void DrawWorld(Graphics* graphics) override;
  // "POPCYLINDER<n>" (n 1 to 36) and "EDGECYLINDER<n>" (n 1 to 24), not at
  // PIPSQUEAK, into their slots; another number, or anything else, goes to
  // the arena's common placements.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;
  // The world's plain material turns the arena's blue, then the shared mesh
  // takes the arena's materials.
  void MatchArenaMaterials(MeshWorld* mesh) override;

  // One floor pattern, chosen by a draw (the six patterns of the floor).
  void PopPattern();
  // Pops the floor cylinder in slot i, when there is one.
  void PopFloor(int32_t slot);
  // The template of floor slot i: the two worlds in a checkerboard.
  MeshWorld* FloorMeshFor(int32_t slot) const;
  // The template of edge slot j: the two worlds in turn.
  MeshWorld* EdgeMeshFor(int32_t slot) const;

  std::unique_ptr<Mesh> mPillarMesh;                // "meshes\skypillar"
  MeshWorld* mCylinderMeshes[2] = {};               // "levels\level9-popcylinder1", "-2"; in mMachineMeshes
  std::vector<Vec3> mPillars;                       // places of the "PILLAR" groups
  PopCylinder* mCylinders[kCylinderCount] = {};     // floor slots, row x 6 + column; in mOwnedObjects
  PopCylinder* mEdgeCylinders[kEdgeCount] = {};     // edge slots, group g holding 6g to 6g + 5
  int32_t mPopTimer = 0;                            // updates to the next floor pattern
  int32_t mEdgeTimer = 0;                           // updates to the next edge pops
};
