#pragma once
// GhostRecord: one time-trial run kept in memory as a frame per update of
// the player's ball. GameApp keeps the run being recorded and the best run
// so far; the board records the current run every update, advances the
// best run's replay cursor and draws the ghost ball from it. The best run
// of each race is also kept in a file of the game's own (SaveFile), so that
// it races again after a restart.
//
// The run file, all numbers little-endian:
//   offset  size    field
//   0       4       "TWGR"
//   4       4       format version, 1
//   8       4       race number, 1..12
//   12      4       run time in game units, 1..9999998 (only finished runs are kept)
//   16      4       skin, 0..2
//   20      4       title length L, 0..255
//   24      L       the board title of the race, no terminator
//   24+L    4       frame count N, at least 1
//   28+L    37 * N  frames: position x, y, z, facing x, z, run phase (float32),
//                   gravity axis (1 byte, 0..2), tilts x, z, radius (float32)
// The file is exactly 28 + L + 37 N bytes long; anything else is refused.

#include "engine/util/String.h"
#include "engine/util/Vec3.h"

#include <cstdint>
#include <memory>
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

  // Writes the run as the file of race `raceNumber` (through a temporary
  // file and a rename). False, with a log line, when the run has no time or
  // no frame or the file cannot be written; an older file is then untouched.
  [[nodiscard]] bool SaveFile(const char* gamePath, int32_t raceNumber) const;
  // The run kept in the file for race `raceNumber`; none when there is no
  // file, and none with a log line when the file is not a whole, sound run
  // of that race (wrong length, version or race, a time or field out of
  // range, a value that is not a finite number).
  static std::unique_ptr<GhostRecord> LoadFile(const char* gamePath, int32_t raceNumber);

  std::vector<GhostFrame> mFrames;  // one per recorded update, in order
  int32_t mReplayCursor = 0;        // index of the frame shown; 0 when a replay starts
  int32_t mSkin = 0;                // the recorded ball's skin (0..2)
  String mRaceTitle;                // the board title of the race run
  int32_t mTime = kNoTime;          // the run's time, game units; kNoTime without a goal
};
