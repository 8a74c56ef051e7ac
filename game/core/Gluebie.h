#pragma once
// Gluebie: a pulsing blob of glue. It swells from half to full height and
// shrinks back, turning slowly, and sends up a bubble at each full height;
// larger blobs pulse more slowly. It has no solid shape: the board slows
// the player balls that come within size x 60 of its centre and marks it
// stuck, and a stuck blob holds its pose and pulse until the ball leaves.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

class Board;

class Gluebie : public MeshWorld {
 public:
  static constexpr float kReachPerSize = 60.0f;  // the glue zone's radius per unit of size
  static constexpr float kLift = 55.0f;          // the blob's centre above its spot

  // An instance of the board's gluebie world; its angle, turning direction,
  // height and size are drawn here (in that order).
  Gluebie(Board* board, MeshWorld* source);
  ~Gluebie() override;

  // The pose (and the centre) from the pulse; then, unless stuck, the turn
  // and one step of the pulse with its bubble at the top. Always true.
  bool Update() override;
  // The blob, always tested for visibility as a top-level draw.
  void Draw(bool top, int mode) override;

  Board* mBoard;                 // owner; not owned
  Vec3 mPosition;                // the spot's position
  Vec3 mCentre;                  // the blob's centre in the world; the board's glue test reads it
  bool mStuck = false;           // the board holds a ball in it in this update
  float mAngle = 0.0f;           // degrees
  float mDirection = 1.0f;       // +1 or -1: the way it turns
  float mHeightScale = 1.0f;     // 0.5 .. 1.0
  float mPulseSpeed = 0.005f;    // change of the height scale per update; above 0 swelling
  float mSize = 1.0f;            // 0.75 .. 0.99
};
