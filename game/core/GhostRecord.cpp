/*
 * Copies a ball's state into a growing list of frames, puts one stored frame back onto another
 * ball, and turns a whole run into a byte file and back. Recording appends at the end, while
 * playback reads the frame under the cursor, and showing a frame does not move that cursor, so a
 * replay needs both PlayFrame and AdvanceCursor. SaveFile and LoadFile share a layout without
 * field tags, so they must handle the same fields in the same order and widths. Loading checks
 * sizes before it reads and returns a run only after its last frame has passed.
 */
#include "game/core/GhostRecord.h"

#include "engine/report/DebugLog.h"
#include "game/core/Ball.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

GhostRecord::~GhostRecord() = default;

void GhostRecord::RecordFrame(const Ball& ball) {
  GhostFrame frame;
  frame.mPosition = ball.mPosition;
  frame.mFacingX = ball.mFacing.x;
  frame.mFacingZ = ball.mFacing.z;
  frame.mRunPhase = ball.mRunPhase;
  frame.mGravityAxis = static_cast<uint8_t>(ball.mGravityAxis);
  frame.mTiltX = ball.mTiltX;
  frame.mTiltZ = ball.mTiltZ;
  frame.mRadius = ball.mRadius;
  mFrames.push_back(frame);
  // The skin is kept once per run and overwritten with each frame, so the last recorded frame
  // decides it.
  mSkin = ball.mSkin;
}

void GhostRecord::PlayFrame(Ball& ghost) const {
  // This also covers an empty record, where the cursor 0 is not below the count 0; the ghost then
  // keeps its state.
  if (mReplayCursor < 0 || mReplayCursor >= FrameCount()) return;
  const GhostFrame& frame = mFrames[static_cast<size_t>(mReplayCursor)];
  // The first call sets the shell to the ghost's old place and the second rolls it to the new one.
  // Both must run before mPosition is overwritten below, or the old place is lost and there is no
  // distance to roll.
  ghost.mRoll.SetPosition(ghost.mPosition.x, ghost.mPosition.y, ghost.mPosition.z, false);
  ghost.mRoll.SetPosition(frame.mPosition.x, frame.mPosition.y, frame.mPosition.z, true);
  ghost.mPosition = frame.mPosition;
  ghost.mFacing.x = frame.mFacingX;
  ghost.mFacing.z = frame.mFacingZ;
  ghost.mRunPhase = frame.mRunPhase;
  ghost.mGravityAxis = frame.mGravityAxis;
  // The axis is held both by the ball and by its roll, so the two are set together.
  ghost.mRoll.mGravityAxis = frame.mGravityAxis;
  ghost.mTiltX = frame.mTiltX;
  ghost.mTiltZ = frame.mTiltZ;
  ghost.mRadius = frame.mRadius;
  ghost.mSkin = mSkin;
}

void GhostRecord::AdvanceCursor() {
  // With 3 frames the cursor goes 0, 1, 2 and stays at 2; with none it stays at 0.
  if (mReplayCursor + 1 < FrameCount()) ++mReplayCursor;
}

// ---------------------------------------------------------------------------
// The run file (layout in the header)

namespace {

constexpr uint8_t kMagic[4] = {'T', 'W', 'G', 'R'};
constexpr uint32_t kVersion = 1;
// Four magic bytes and five 4-byte numbers. The frame count comes after the title and is not
// included, hence the separate + 4 in the size sums.
constexpr size_t kHeaderBytes = 24;      // magic .. title length
// Nine 4-byte floats and one byte for the gravity axis: 9 * 4 + 1. A new frame field changes this
// number, both frame loops and the format version.
constexpr size_t kFrameBytes = 37;
constexpr uint32_t kMaxTitleBytes = 255;
constexpr int32_t kRaceCount = 12;
constexpr int32_t kSkinCount = 3;
constexpr uint8_t kGravityAxisCount = 3;

bool IsFinite(float value) { return std::isfinite(value); }

}  // namespace

bool GhostRecord::SaveFile(const char* gamePath, int32_t raceNumber) const {
  // A longer title is cut to 255 bytes, the most LoadFile accepts.
  const size_t titleLength = std::min<size_t>(std::strlen(mRaceTitle.Text()), kMaxTitleBytes);
  if (mTime <= 0 || mTime >= kNoTime || mFrames.empty()) {
    DebugPrint("Ghost run of race %d not saved: it has no time or no frames", raceNumber);
    return false;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(kHeaderBytes + titleLength + 4 + kFrameBytes * mFrames.size());
  // The writer and the direct inserts append to the same vector, so the order of the statements is
  // the order in the file.
  le::Writer out(bytes);
  bytes.insert(bytes.end(), kMagic, kMagic + sizeof(kMagic));
  out.U32(kVersion);
  out.U32(static_cast<uint32_t>(raceNumber));
  out.U32(static_cast<uint32_t>(mTime));
  out.U32(static_cast<uint32_t>(mSkin));
  out.U32(static_cast<uint32_t>(titleLength));
  const auto* title = reinterpret_cast<const uint8_t*>(mRaceTitle.Text());
  bytes.insert(bytes.end(), title, title + titleLength);
  out.U32(static_cast<uint32_t>(mFrames.size()));
  for (const GhostFrame& frame : mFrames) {
    out.F32(frame.mPosition.x);
    out.F32(frame.mPosition.y);
    out.F32(frame.mPosition.z);
    out.F32(frame.mFacingX);
    out.F32(frame.mFacingZ);
    out.F32(frame.mRunPhase);
    out.U8(frame.mGravityAxis);
    out.F32(frame.mTiltX);
    out.F32(frame.mTiltZ);
    out.F32(frame.mRadius);
  }
  if (!plat::WriteFileAtomic(gamePath, bytes.data(), bytes.size())) {
    DebugPrint("Ghost run %s not saved: %s", gamePath, plat::LastFileError().c_str());
    return false;
  }
  return true;
}

std::unique_ptr<GhostRecord> GhostRecord::LoadFile(const char* gamePath, int32_t raceNumber) {
  // A missing file is an ordinary case and gives no log line, unlike the refusals below.
  if (!plat::FileExists(gamePath)) return nullptr;
  std::vector<uint8_t> bytes;
  auto refuse = [&](const char* why) -> std::unique_ptr<GhostRecord> {
    DebugPrint("Ghost run %s ignored (%zu bytes): %s", gamePath, bytes.size(), why);
    return nullptr;
  };
  if (!plat::ReadWholeFile(gamePath, bytes)) return refuse(plat::LastFileError().c_str());
  // The reader is given only a pointer and no length, so sizes must be checked here first. These
  // 28 bytes cover everything up to the title length, plus the frame count of a run with an empty
  // title.
  if (bytes.size() < kHeaderBytes + 4) return refuse("too short");
  le::Reader in(bytes.data());
  if (std::memcmp(in.Bytes(sizeof(kMagic)), kMagic, sizeof(kMagic)) != 0) return refuse("not a ghost run");
  if (in.U32() != kVersion) return refuse("unknown version");
  if (in.I32() != raceNumber || raceNumber < 1 || raceNumber > kRaceCount) return refuse("another race");
  auto run = std::make_unique<GhostRecord>();
  run->mTime = in.I32();
  if (run->mTime <= 0 || run->mTime >= kNoTime) return refuse("no run time");
  run->mSkin = in.I32();
  if (run->mSkin < 0 || run->mSkin >= kSkinCount) return refuse("skin out of range");
  const uint32_t titleLength = in.U32();
  // Now that the title length is known, the size is checked again before the title and the frame
  // count are read.
  if (titleLength > kMaxTitleBytes || bytes.size() < kHeaderBytes + titleLength + 4) {
    return refuse("title length out of range");
  }
  const uint8_t* title = in.Bytes(titleLength);
  // The title has no terminator in the file; the temporary string supplies one.
  run->mRaceTitle.Assign(std::string(reinterpret_cast<const char*>(title), titleLength).c_str());
  const uint32_t frameCount = in.U32();
  const size_t rest = bytes.size() - (kHeaderBytes + titleLength + 4);
  // The count must agree with the bytes really present before it sizes the vector, so a wrong
  // count cannot cause a huge allocation. For example, 74 remaining bytes are 2 frames, while 75
  // leave a remainder of 1 and are refused.
  if (frameCount == 0 || rest % kFrameBytes != 0 || rest / kFrameBytes != frameCount) {
    return refuse("its length does not match its frame count");
  }
  run->mFrames.resize(frameCount);
  for (GhostFrame& frame : run->mFrames) {
    frame.mPosition.x = in.F32();
    frame.mPosition.y = in.F32();
    frame.mPosition.z = in.F32();
    frame.mFacingX = in.F32();
    frame.mFacingZ = in.F32();
    frame.mRunPhase = in.F32();
    frame.mGravityAxis = in.U8();
    frame.mTiltX = in.F32();
    frame.mTiltZ = in.F32();
    frame.mRadius = in.F32();
    const float values[] = {frame.mPosition.x, frame.mPosition.y, frame.mPosition.z, frame.mFacingX,
                            frame.mFacingZ,    frame.mRunPhase,   frame.mTiltX,      frame.mTiltZ,
                            frame.mRadius};
    for (float value : values) {
      // Four arbitrary bytes can form an infinity or a NaN. One bad value refuses the whole run,
      // and the frames read so far are freed with it.
      if (!IsFinite(value)) return refuse("a frame holds a value that is not a number");
    }
    if (frame.mGravityAxis >= kGravityAxisCount) return refuse("a frame's gravity axis is out of range");
    if (frame.mRadius <= 0.0f) return refuse("a frame's radius is not positive");
  }
  return run;
}
