#pragma once
// SkyTrapdoor: a hatch of the Sky race, hinged along its local x through
// its spot. Opened once (the board's "E:TRAPPOP"), it swings up from 1
// degree, half as far again each update, to 120 degrees in 12 updates,
// lets out a blue ball that follows the level path "BallPath" from the
// spot "FOLLOWBALLSPOT", and swings shut again, losing 5 percent of its
// opening per update (94 updates). It stays shut before it is opened and
// after; a second opening does nothing. Its solid shape is built from it
// and follows its matrix. The board owns the hatch and its collision; the
// template world must outlive it.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

class Board;
class MeshCollision;

class SkyTrapdoor : public MeshWorld {
 public:
  static constexpr float kOpenAngle = 120.0f;   // degrees at which the ball comes out
  static constexpr int32_t kBallNoWorld = 15;   // updates the ball flies through the world

  // An instance of `templateWorld` hinged at (x, y, z), turned by 360 -
  // `spotYaw` about y, with a collision built from it.
  SkyTrapdoor(Board* board, float x, float y, float z, float spotYaw, MeshWorld* templateWorld);
  // The collision is the board's (its entity collisions).
  ~SkyTrapdoor() override;

  // The first call only: the swing starts with the trapdoor sound.
  void Open();
  // One step of the swing (releasing the ball at the top); the pose
  // RotX(angle) x RotY(yaw) x T(position) rebuilt when it moved. Always
  // true.
  bool Update() override;

  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // the spot's position: the hinge
  float mYaw;                           // degrees, 360 - the spot's yaw
  MeshCollision* mCollision = nullptr;  // built from the hatch; owned by the board
  float mAngle = 0.0f;                  // opening, degrees
  bool mReleased = false;               // the ball is out, the hatch closing
  bool mOpened = false;                 // Open has come
  bool mDirty = true;                   // the pose is to be rebuilt

 private:
  // The path ball at "FOLLOWBALLSPOT" on "BallPath", into the board's balls.
  void ReleaseBall();
};
