#pragma once
// SawBlade: one of the two circular saws of the Expert race. It waits 500
// below the floor; alerted, it rises and spins up (throwing sparks while
// its spin is between 2 and 8 degrees per update); activated, it runs along
// its line, 0.3 faster every update (saw 1 toward -z, saw 2 toward +x),
// sparking every 2 updates, and as it passes its break point it cuts one of
// the first two sections of its bridge. It leaves the active list 5000
// units from home. Any ball within reach of its blade shatters, also under
// a waiting saw.
//
// An empty world (no shadow, no collision) that draws the App meshes
// "Meshes\sawblade" and "Meshes\sawface" (saw 2: "Meshes\sawface2"). The
// board gives it its bridge list; a saw without one, or with a list of
// fewer than two sections, cuts what there is.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Board;
class PointerList;

class SawBlade : public MeshWorld {
 public:
  static constexpr float kHiddenDepth = 500.0f;
  static constexpr float kTopSpin = 25.0f;     // degrees per update
  static constexpr float kRunGrowth = 0.3f;    // run speed gained per update
  static constexpr float kRunLength = 5000.0f; // from home to the end of the run
  static constexpr float kBladeReach = 100.0f; // beyond a ball's radius

  SawBlade(Board* board, float x, float y, float z);
  ~SawBlade() override;

  // Saw number 1 or 2: its break spot ("SAW1-BREAK", "SAW2-BREAK" of the
  // level world) and, for saw 2, a quarter turn (yaw -90).
  void SetBreakSpot(int32_t number);
  // The first alert only: the saw rises with its start-up sound.
  void Alert();
  // The run starts, with the cutting sound.
  void Activate();
  // Rising, spinning, sparks, the run and the cut, the shattering; false
  // once the run is over.
  bool Update() override;
  void Draw(bool top, int mode) override;

  // Whether a ball at `p` of radius `radius` is within reach of the blade.
  bool Reaches(const Vec3& p, float radius) const;

  Board* mBoard;                    // owner; not owned
  Vec3 mPosition;                   // current place of the blade's centre
  Vec3 mHome;                       // the spot's position
  float mYaw = 0.0f;                // degrees; -90 for saw 2
  float mSpin;                      // blade rotation, degrees; Random(360) at construction
  float mSpinSpeed = 0.0f;          // degrees per update
  int32_t mNumber = 0;              // 1 or 2 once SetBreakSpot ran
  int32_t mSparkTimer = 0;          // updates until the next spark
  Vec3 mBreakPoint;                 // the break spot (only saw 1's z and saw 2's x count)
  bool mCut = false;                // its bridge section has been cut
  bool mWaiting = true;             // not yet alerted
  float mDepth = kHiddenDepth;      // drawn this far below its place
  bool mActive = false;             // running along its line
  float mRunSpeed = 0.0f;           // units per update
  PointerList* mBridges = nullptr;  // BridgeSection of its bridge, the board's list; not owned; may be none

 private:
  void Spark();
  // One of the first two sections of the bridge, picked by a random bit
  // (the one there is of a list of one), breaks.
  void CutBridge();
};
