#pragma once
// SecretMarker: an invisible marker at a hidden place of a race, placed at
// NORMAL and FRENZIED outside party races and time trials. It is solid and
// reports its contact while still unseen; a ball that touches its
// "N:SECRET" group marks it found, and it fades in over 20 updates. Its
// world may also hold "N:UNLOCKSECRET", which opens the race's arena.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

class Board;
class MeshCollision;

class SecretMarker : public MeshWorld {
 public:
  // An instance of `source` ("Levels\Secret" or "Levels\Secret-Unlock")
  // moved to the position (the spot's yaw is not used), with a collision
  // built from it: the marker is that collision's root.
  SecretMarker(Board* board, const Vec3& position, MeshWorld* source);
  // The collision is the board's (its entity collisions).
  ~SecretMarker() override;

  // Once found, the fade rises by 0.05 to 1; always true.
  bool Update() override;
  // Nothing until found; then the world, tinted by the fade while below 1.
  void Draw(bool top, int mode) override;

  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // the spot's position
  MeshCollision* mCollision = nullptr;  // built from the marker; owned by the board
  bool mFound = false;                  // a ball has touched the marker
  float mFade = 0.0f;                   // opacity once found, 0..1
};
