#pragma once
// Bell: the bell of the Expert race. Rung by a ball in its "E:BELL" group
// it swings up to 45 degrees either way with a 120-update period, dying
// out over 100 updates; a new ring starts the swing again. The board plays
// the ring and grants the extra time.
//
// An empty world (no shadow, no collision) that draws the App mesh
// "Meshes\Bell" hanging from its place.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

class Board;

class Bell : public MeshWorld {
 public:
  Bell(Board* board, float x, float y, float z);
  ~Bell() override;

  // The swing starts from its top.
  void Ring();
  // The swing goes on and dies out; always true.
  bool Update() override;
  void Draw(bool top, int mode) override;

  // The swing's angle now, degrees about x.
  float SwingAngle() const;

  Board* mBoard;            // owner; not owned
  Vec3 mPosition;           // the spot's position (the pivot)
  float mAmplitude = 0.0f;  // 1 when rung, falling to 0
  float mPhase = 0.0f;      // degrees
};
