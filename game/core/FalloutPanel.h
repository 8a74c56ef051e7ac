#pragma once
// FalloutPanel: a floor panel of the Toob race that cracks and falls away
// when its small saw has cut round it (FalloutPanel::Start), about 10
// percent faster each update, and leaves the active list once far below.
// At PIPSQUEAK there is no saw, so the panel stays for the whole race. The
// board owns the panel and its collision; the template world must outlive
// it.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

class Board;
class MeshCollision;

class FalloutPanel : public MeshWorld {
 public:
  static constexpr float kGoneBelow = -50000.0f;  // y at which it has fallen away

  // An instance of `templateWorld` at (x, y, z), with a collision built
  // from it.
  FalloutPanel(Board* board, float x, float y, float z, MeshWorld* templateWorld);
  // The collision is the board's (its entity collisions).
  ~FalloutPanel() override;

  // The crack, and the fall begins (again from where it is).
  void Start();
  // Two steps of the fall per update (each 5 percent faster); the pose is
  // a translation to the position once falling. False once below -50000.
  bool Update() override;

  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // the spot's position; y falls
  MeshCollision* mCollision = nullptr;  // built from the panel; owned by the board
  float mFallSpeed = 0.0f;              // units per fall step; 0 while still
};
