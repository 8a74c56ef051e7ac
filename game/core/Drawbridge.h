#pragma once
// Drawbridge: a bridge standing up against its wall that falls flat when
// released, hanging on two chains. Its hinge is the spot; upright it is
// turned 90 degrees about Z, flat it lies as modelled, reaching along +x
// (the spot's yaw is not used). The board releases the first drawbridge of
// its list on "E:OPENSESAME".
//
// The model's own world holds the chain anchors: "Chain1Bridge" and
// "Chain2Bridge" on the bridge (its own frame) and "Chain1Wall" and
// "Chain2Wall" on the wall (offsets from the hinge in world axes).
//
// Timing: released, it falls from 1 degree growing 25 percent per update
// and lands flat on the 21st update with a slam and a shockwave; then it
// leaves the active list and is still drawn, chains and all.

#include "engine/graphics/MeshChain.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <memory>

class Board;
class Mesh;
class MeshCollision;

class Drawbridge : public MeshWorld {
 public:
  static constexpr float kFlatAngle = 90.0f;
  static constexpr float kLinkSpacing = 20.0f;  // units between chain links

  // An instance of the board's drawbridge world with a collision built from
  // it (which goes to the board), the chain anchors read from that world,
  // and the chain drawer with `link` (the board's, may be null).
  Drawbridge(Board* board, MeshWorld* source, Mesh* link);
  ~Drawbridge() override;

  // Starts the fall when the bridge still stands; nothing else.
  void Release();
  // The fall and the pose RotZ(90 - angle) x T(position) with the chain
  // ends; false on the update it lands.
  bool Update() override;
  // The bridge, then both chains from the bridge to the wall.
  void Draw(bool top, int mode) override;

  Board* mBoard;                         // owner; not owned
  MeshCollision* mCollision = nullptr;   // built from the bridge; owned by the board
  Vec3 mPosition;                        // the hinge
  float mAngle = 0.0f;                   // degrees: 0 upright, 90 flat
  float mLastAngle = -1.0f;              // angle at the last pose rebuild
  std::unique_ptr<MeshChain> mChain;     // draws the links; owned
  Mesh* mLink = nullptr;                 // the chain-link mesh; the board's
  Vec3 mBridgeAnchors[2];                // on the bridge, its own frame
  Vec3 mBridgePoints[2];                 // the same in the world at the current angle
  Vec3 mWallAnchors[2];                  // on the wall, offsets from the hinge
  Vec3 mWallPoints[2];                   // the same in the world
  bool mWallPointsPlaced = false;
};
