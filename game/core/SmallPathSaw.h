#pragma once
// SmallPathSaw: the half-size, faster saw of the Toob race. It waits
// hidden 100 units below its path until the board alerts it (Activate);
// then it shows, runs two steps per update at 0.07 keys each, dipping like
// the big saw but surfacing only to 25 below the path line, with a speedy
// saw sound each time it comes up. At its path's end it starts its
// fallout panel and falls away with it, 5 percent faster each step, and
// leaves the active list once far below.

#include "engine/util/Matrix.h"
#include "game/core/PathSaw.h"

class FalloutPanel;

class SmallPathSaw : public PathSaw {
 public:
  static constexpr float kScale = 0.5f;
  static constexpr float kSurfaceDrop = 25.0f;  // its pose lies this far below the height
  static constexpr float kStartHeight = -100.0f;

  // As the big saw, starting 100 below its path line, hidden.
  SmallPathSaw(Path* path, Board* board, MeshWorld* templateWorld, float x, float y, float z);
  ~SmallPathSaw() override;

  // Two steps per update once alerted; false once it has fallen away.
  // Until then it keeps its hidden pose, so that its collision does not
  // stand unseen on the track.
  bool Update() override;
  // The saw, unless hidden.
  void Draw(bool top, int mode) override;

  bool mHidden = true;           // cleared by the first active update
  float mFallSpeed = 1.0f;       // units per step while falling
  // The panel it cuts loose at its path's end (set by the board once both
  // are placed), or none: then the saw falls away alone. Owned by the board.
  FalloutPanel* mFallout = nullptr;

 private:
  // One of the two steps of an update; false once fallen away.
  bool Step();
  // Scale, direction, position and the lowered height.
  Matrix PoseNow() const;

  bool mHiddenPosed = false;     // the hidden pose has been set
};
