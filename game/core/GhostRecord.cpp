#include "game/core/GhostRecord.h"

#include "engine/report/DebugLog.h"
#include "game/core/Ball.h"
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
  mSkin = ball.mSkin;
}

void GhostRecord::PlayFrame(Ball& ghost) const {
  if (mReplayCursor < 0 || mReplayCursor >= FrameCount()) return;
  const GhostFrame& frame = mFrames[static_cast<size_t>(mReplayCursor)];
  ghost.mRoll.SetPosition(ghost.mPosition.x, ghost.mPosition.y, ghost.mPosition.z, false);
  ghost.mRoll.SetPosition(frame.mPosition.x, frame.mPosition.y, frame.mPosition.z, true);
  ghost.mPosition = frame.mPosition;
  ghost.mFacing.x = frame.mFacingX;
  ghost.mFacing.z = frame.mFacingZ;
  ghost.mRunPhase = frame.mRunPhase;
  ghost.mGravityAxis = frame.mGravityAxis;
  ghost.mRoll.mGravityAxis = frame.mGravityAxis;
  ghost.mTiltX = frame.mTiltX;
  ghost.mTiltZ = frame.mTiltZ;
  ghost.mRadius = frame.mRadius;
  ghost.mSkin = mSkin;
}

void GhostRecord::AdvanceCursor() {
  if (mReplayCursor + 1 < FrameCount()) ++mReplayCursor;
}

// ---------------------------------------------------------------------------
// The run file (layout in the header)

namespace {

constexpr uint8_t kMagic[4] = {'T', 'W', 'G', 'R'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderBytes = 24;      // magic .. title length
constexpr size_t kFrameBytes = 37;
constexpr uint32_t kMaxTitleBytes = 255;
constexpr int32_t kRaceCount = 12;
constexpr int32_t kSkinCount = 3;
constexpr uint8_t kGravityAxisCount = 3;

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutF32(std::vector<uint8_t>& out, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  PutU32(out, bits);
}

// Reads from a byte buffer whose length was checked before.
class ByteReader {
 public:
  explicit ByteReader(const uint8_t* data) : mData(data) {}
  uint32_t U32() {
    const uint32_t value = static_cast<uint32_t>(mData[0]) | static_cast<uint32_t>(mData[1]) << 8 |
                           static_cast<uint32_t>(mData[2]) << 16 | static_cast<uint32_t>(mData[3]) << 24;
    mData += 4;
    return value;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() {
    const uint32_t bits = U32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
  }
  uint8_t U8() { return *mData++; }
  const uint8_t* Bytes(size_t count) {
    const uint8_t* at = mData;
    mData += count;
    return at;
  }

 private:
  const uint8_t* mData;
};

bool IsFinite(float value) { return std::isfinite(value); }

}  // namespace

bool GhostRecord::SaveFile(const char* gamePath, int32_t raceNumber) const {
  const size_t titleLength = std::min<size_t>(std::strlen(mRaceTitle.Text()), kMaxTitleBytes);
  if (mTime <= 0 || mTime >= kNoTime || mFrames.empty()) {
    DebugPrint("Ghost run of race %d not saved: it has no time or no frames", raceNumber);
    return false;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(kHeaderBytes + titleLength + 4 + kFrameBytes * mFrames.size());
  bytes.insert(bytes.end(), kMagic, kMagic + sizeof(kMagic));
  PutU32(bytes, kVersion);
  PutU32(bytes, static_cast<uint32_t>(raceNumber));
  PutU32(bytes, static_cast<uint32_t>(mTime));
  PutU32(bytes, static_cast<uint32_t>(mSkin));
  PutU32(bytes, static_cast<uint32_t>(titleLength));
  const auto* title = reinterpret_cast<const uint8_t*>(mRaceTitle.Text());
  bytes.insert(bytes.end(), title, title + titleLength);
  PutU32(bytes, static_cast<uint32_t>(mFrames.size()));
  for (const GhostFrame& frame : mFrames) {
    PutF32(bytes, frame.mPosition.x);
    PutF32(bytes, frame.mPosition.y);
    PutF32(bytes, frame.mPosition.z);
    PutF32(bytes, frame.mFacingX);
    PutF32(bytes, frame.mFacingZ);
    PutF32(bytes, frame.mRunPhase);
    bytes.push_back(frame.mGravityAxis);
    PutF32(bytes, frame.mTiltX);
    PutF32(bytes, frame.mTiltZ);
    PutF32(bytes, frame.mRadius);
  }
  if (!plat::WriteFileAtomic(gamePath, bytes.data(), bytes.size())) {
    DebugPrint("Ghost run %s not saved: %s", gamePath, plat::LastFileError().c_str());
    return false;
  }
  return true;
}

std::unique_ptr<GhostRecord> GhostRecord::LoadFile(const char* gamePath, int32_t raceNumber) {
  if (!plat::FileExists(gamePath)) return nullptr;
  std::vector<uint8_t> bytes;
  auto refuse = [&](const char* why) -> std::unique_ptr<GhostRecord> {
    DebugPrint("Ghost run %s ignored (%zu bytes): %s", gamePath, bytes.size(), why);
    return nullptr;
  };
  if (!plat::ReadWholeFile(gamePath, bytes)) return refuse(plat::LastFileError().c_str());
  if (bytes.size() < kHeaderBytes + 4) return refuse("too short");
  ByteReader in(bytes.data());
  if (std::memcmp(in.Bytes(sizeof(kMagic)), kMagic, sizeof(kMagic)) != 0) return refuse("not a ghost run");
  if (in.U32() != kVersion) return refuse("unknown version");
  if (in.I32() != raceNumber || raceNumber < 1 || raceNumber > kRaceCount) return refuse("another race");
  auto run = std::make_unique<GhostRecord>();
  run->mTime = in.I32();
  if (run->mTime <= 0 || run->mTime >= kNoTime) return refuse("no run time");
  run->mSkin = in.I32();
  if (run->mSkin < 0 || run->mSkin >= kSkinCount) return refuse("skin out of range");
  const uint32_t titleLength = in.U32();
  if (titleLength > kMaxTitleBytes || bytes.size() < kHeaderBytes + titleLength + 4) {
    return refuse("title length out of range");
  }
  const uint8_t* title = in.Bytes(titleLength);
  run->mRaceTitle.Assign(std::string(reinterpret_cast<const char*>(title), titleLength).c_str());
  const uint32_t frameCount = in.U32();
  const size_t rest = bytes.size() - (kHeaderBytes + titleLength + 4);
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
      if (!IsFinite(value)) return refuse("a frame holds a value that is not a number");
    }
    if (frame.mGravityAxis >= kGravityAxisCount) return refuse("a frame's gravity axis is out of range");
    if (frame.mRadius <= 0.0f) return refuse("a frame's radius is not positive");
  }
  return run;
}
