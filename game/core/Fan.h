#pragma once
// Fan: a fan of the Expert race and the Expert arena. It lies hidden 500
// below the floor until a ball comes within 550 (or its board switches it
// on); then it rises, spins its blades up with a start-up sound and, 320
// updates later, a blowing loop, and nudges every ball in front of it that
// is near its axis: 3.25 units per update within 60 of the axis, falling
// to nothing at 200 (x 0.75 for a slow fan, x 1.9 for a super one; in an
// arena fight also x 2.75 x the blade speed up to 31, / 31). Blade speed
// climbs 0.2 per update and, past 61, drops back to 31 (at most 8 when
// slow). In the arena the board also stops its fans: they spin down, sink
// and fall silent.
//
// An empty world (no shadow, no collision) that draws the App meshes
// "Meshes\fanbody" and "Meshes\fanblades" itself. Without a sound device
// its voices are none, and every use of them is skipped.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Board;
class SoundVoice;

class Fan : public MeshWorld {
 public:
  static constexpr float kHiddenDepth = 500.0f;
  static constexpr float kWakeReach = 550.0f;    // a ball this near starts an idle fan
  static constexpr float kHeightReach = 350.0f;  // balls pushed within this height
  static constexpr float kAxisReach = 200.0f;    // no push beyond this from the axis
  static constexpr float kFullPushReach = 60.0f;
  static constexpr float kPush = 3.25f;          // units per update at full strength
  static constexpr int32_t kBlowDelay = 320;     // updates from the start to the blowing loop

  // The area triangle, the blow direction (local -x) and the axis (the
  // position and local (-200, 0, 0)) in the world, for a fan at the
  // position turned by 360 - spotYaw.
  Fan(Board* board, float x, float y, float z, float spotYaw);
  // Stops both voices.
  ~Fan() override;

  // Switches the fan on: new voices (the old ones stopped), the start-up
  // sound, the blowing loop due in 320 updates; with randomize a blade
  // speed of Random(25).
  void Start(bool randomize);
  // Rising or sinking, spinning, the sounds and the push; the blade turn;
  // always true.
  bool Update() override;
  // Body and blades, 1.5 times as large when super.
  void Draw(bool top, int mode) override;

  // The push a ball at `axisDistance` from the axis gets, units per update
  // (the fan's options and the arena rule included).
  float PushAt(float axisDistance) const;
  // Whether (x, z) lies in the area triangle (edges are outside).
  bool InArea(float x, float z) const;

  Board* mBoard;                 // owner; not owned
  Vec3 mPosition;                // the spot's position
  float mYaw;                    // 360 - spot yaw, degrees
  float mBladeAngle;             // degrees; Random(360) at construction
  float mBladeSpeed = 0.5f;      // degrees per update
  bool mSlow = false;            // options from the spot name
  bool mSuper = false;
  bool mIdle = true;             // off and sunk
  bool mStopping = false;        // running down
  bool mNoAutoStart = false;     // a near ball does not start it
  float mDepth = kHiddenDepth;   // drawn this far below its place
  SoundVoice* mStartVoice = nullptr;  // of "sounds\fan-start"; the sound's; none without a device
  SoundVoice* mBlowVoice = nullptr;   // of "sounds\fan-blow"
  int32_t mStartTimer = 0;       // updates until the blowing loop
  // The area triangle over x and z, each corner (x, z) in the first two
  // floats of 8 (the 32-byte vertex stride PointInTriangle2D reads).
  float mArea[3][8] = {};
  Vec3 mBlowDirection;           // unit, world
  Vec3 mAxis[2];                 // two points of the axis line, world

 private:
  // The volume a voice plays at here (0 without a sound manager).
  float VolumeHere() const;
  void PushBalls();
};
