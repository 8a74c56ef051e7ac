#pragma once
// GhostRecord: one time-trial run kept in memory as a frame per update of
// the player's ball. GameApp keeps the run being recorded and the best run
// so far; the board records the current run every update, advances the
// best run's replay cursor and draws the ghost ball from it. Nothing of a
// run is written to a file.

#include "engine/util/String.h"
#include "engine/util/Vec3.h"

#include <cstdint>
#include <vector>

class Ball;

// One recorded update of the ball.
struct GhostFrame {
  Vec3 mPosition;           // world units
  float mFacingX = 0.0f;    // the ball's mFacing
  float mFacingZ = 0.0f;
  float mRunPhase = 0.0f;   // the rodent's pose
  uint8_t mGravityAxis = 0; // 0, 1 or 2
  float mTiltX = 0.0f;      // camera tilts, degrees
  float mTiltZ = 0.0f;
  float mRadius = 0.0f;     // world units
};

class GhostRecord {
 public:
  static constexpr int32_t kNoTime = 9999999;  // the run never reached the goal

  GhostRecord() = default;
  GhostRecord(const GhostRecord&) = delete;
  GhostRecord& operator=(const GhostRecord&) = delete;
  virtual ~GhostRecord();

  // Appends a frame of the ball; the run takes the ball's skin.
  void RecordFrame(const Ball& ball);
  // Places the ghost ball at the frame under the replay cursor: its shell
  // rolls from where it stands to the frame's position, and it takes the
  // frame's facing, pose, gravity axis, tilts and radius and the run's skin.
  // Nothing without a frame there.
  void PlayFrame(Ball& ghost) const;
  // The cursor one frame on, held at the last frame.
  void AdvanceCursor();

  int32_t FrameCount() const { return static_cast<int32_t>(mFrames.size()); }

  std::vector<GhostFrame> mFrames;  // one per recorded update, in order
  int32_t mReplayCursor = 0;        // index of the frame shown; 0 when a replay starts
  int32_t mSkin = 0;                // the recorded ball's skin (0..2)
  String mRaceTitle;                // the board title of the race run
  int32_t mTime = kNoTime;          // the run's time, game units; kNoTime without a goal
};
