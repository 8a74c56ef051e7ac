#pragma once
// PopUpSign: the warning sign the base board places at every "SIGN" spot.
// It waits 300 units below its place; when a player's ball comes within 600
// units (and within 200 in height) a sound plays and it springs up, its
// sink shrinking by 15 percent per update until it rests after 36 updates,
// when it leaves the active list. Balls without a player never raise it.
//
// The sign's geometry and materials are shared with the template and every
// other sign: a sign with its own picture (the tar warning) puts it on the
// third material only for its own draw, so plain signs keep the template's.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

class Board;
class MeshCollision;
class Texture;

class PopUpSign : public MeshWorld {
 public:
  static constexpr float kStartSink = 300.0f;
  static constexpr int32_t kPictureMaterial = 2;  // the material that shows the sign's picture

  // An instance of the template world with an instance of its collision
  // that follows the sign's matrix, at the spot's position and yaw (the
  // second angle).
  PopUpSign(Board* board, MeshWorld* templateWorld, MeshCollision* templateCollision,
            const Vec3& position, const float angles[3]);
  // The collision is the board's (its entity collisions).
  ~PopUpSign() override;

  // Hidden: watches for a player's ball (true). Raised: rises; false once
  // at rest.
  bool Update() override;
  // Nothing while hidden.
  void Draw(bool top, int mode) override;

 private:
  // RotY(360 - yaw) x T(x, y - sink, z).
  void Place();

 public:
  float mSink = kStartSink;            // how far below its place the sign stands, units
  Vec3 mPosition;                      // the spot's position
  Vec3 mAngles;                        // the spot's angles, degrees; the second is the yaw
  MeshCollision* mCollision = nullptr; // owned by the board (entity collisions)
  bool mRaised = false;                // a player's ball came near
  Board* mBoard;                       // owner; not owned
  Texture* mTexture = nullptr;         // the sign's own picture, or none for the template's; not owned
};
