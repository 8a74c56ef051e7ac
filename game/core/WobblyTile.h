#pragma once
// WobblyTile: a floor tile balanced on its centre that tips toward where
// the balls on it are, creaking louder the faster it moves, and carries
// those balls with its motion. A tile may tilt both ways or be locked to
// one axis like a see-saw; its reach (the distance at which a ball's weight
// gives the full tilt) and its maximum tilts come from the board. The
// board reports every contact with the tile's "N:SQUAREWOBBLY" group
// through OnContact; a ball counts as on the tile for 10 updates after its
// last contact. The board owns the tile and its collision; the template
// world must outlive it.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/PointerList.h"
#include "engine/util/Vec3.h"
#include "game/core/BallHolder.h"

class Ball;
class Board;
class MeshCollision;
class SoundVoice;

class WobblyTile : public MeshWorld, public BallHolder {
 public:
  static constexpr float kEase = 25.0f;  // a tilt closes 1/25 of its gap per update

  // An instance of `templateWorld` pivoting at (x, y, z), level, with a
  // collision built from it and its creak looping silently; registered
  // with the board as a ball holder.
  WobblyTile(Board* board, float x, float y, float z, MeshWorld* templateWorld);
  // Stops the creak, leaves the board's holders and frees the records; the
  // collision is the board's (its entity collisions).
  ~WobblyTile() override;

  // A ball touches the tile: its record is refreshed to 10 updates.
  void OnContact(Ball* ball);
  // The balls' centre of weight, the tilts eased toward it, the creak's
  // volume, the balls carried by this update's turn, and the pose when a
  // tilt changed. Always true.
  bool Update() override;
  void ForgetBall(Ball* ball) override;

  Board* mBoard;                        // owner; not owned
  MeshCollision* mCollision = nullptr;  // built from the tile; owned by the board
  Vec3 mPosition;                       // the pivot
  bool mDirty = true;                   // the pose must be rebuilt
  float mMaxTiltA = 10.0f;              // limit of the tilt about X, degrees
  float mMaxTiltB = 10.0f;              // limit of the tilt about Z, degrees
  float mTiltA = 0.0f;                  // degrees
  float mTiltB = 0.0f;
  float mTargetA = 0.0f;                // the tilts the tile moves toward, degrees
  float mTargetB = 0.0f;
  float mHalfSize = 150.0f;             // reach of the full tilt, units (above 0)
  bool mLockA = false;                  // the tilt about X does not move
  bool mLockB = false;                  // the tilt about Z does not move
  PointerList mRecords;                 // BallContactRecord, owned: the balls on the tile
  SoundVoice* mCreakVoice = nullptr;    // the looping creak, or none without sound; the sound's
};
