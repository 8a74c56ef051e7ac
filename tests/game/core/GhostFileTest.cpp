// The run file of a time-trial ghost: a run read back is the run written,
// and a damaged file of any kind is refused with a log line, never read in
// part.

#include "engine/report/DebugLog.h"
#include "game/core/GhostRecord.h"
#include "platform/files/Files.h"
#include "tests/support/LineCapture.h"
#include "tests/support/TempWorkingFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kFile = "GHOST03.RUN";
constexpr size_t kTitleAt = 24;  // the title's first byte
// A frame is stored without padding: 12 bytes of position, 12 for the facing and run phase, the
// gravity axis in a single byte at offset 24, the tilts at 25 and 29, and the radius at 33, which
// ends it at 37.
constexpr size_t kFrameBytes = 37;

// A run of race 3 with three distinct frames.
std::unique_ptr<GhostRecord> SampleRun() {
  // The title is 17 characters long and the damage offsets below count on that, so changing it
  // means changing them too.
  auto made = std::make_unique<GhostRecord>();
  GhostRecord& run = *made;
  run.mTime = 2345;
  run.mSkin = 2;
  run.mRaceTitle.Assign("INTERMEDIATE RACE");
  for (int i = 0; i < 3; ++i) {
    GhostFrame frame;
    frame.mPosition = Vec3(10.5f * i, -3.25f, 700.0f + i);
    frame.mFacingX = 0.6f;
    frame.mFacingZ = -0.8f;
    frame.mRunPhase = 1.5f * i;
    // The three frames take axes 0, 1 and 2, so a valid file covers the values next to the 3 that
    // is refused below.
    frame.mGravityAxis = static_cast<uint8_t>(i);
    frame.mTiltX = -4.0f;
    frame.mTiltZ = 2.5f;
    frame.mRadius = 20.0f + i;
    run.mFrames.push_back(frame);
  }
  return made;
}

// A failed read is recorded by EXPECT and the bytes are still returned, because ASSERT cannot be
// used in a function that returns a value.
std::vector<uint8_t> FileBytes() {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(plat::ReadWholeFile(kFile, bytes));
  return bytes;
}

// Copying bytes avoids a misaligned write, since the odd title length puts the frames at odd
// offsets. The four bytes from `at` must already exist in the vector.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t value) { std::memcpy(&bytes[at], &value, 4); }
void PutFloat(std::vector<uint8_t>& bytes, size_t at, float value) { std::memcpy(&bytes[at], &value, 4); }

TEST(GhostFile, RunReadBackIsTheRunWritten) {
  TempWorkingFolder folder("tw-ghost");
  const std::unique_ptr<GhostRecord> sample = SampleRun();
  const GhostRecord& run = *sample;
  ASSERT_TRUE(run.SaveFile(kFile, 3));
  // 28 header bytes, the 17 title bytes and three frames.
  EXPECT_EQ(FileBytes().size(), 28u + 17u + 3u * kFrameBytes);

  const std::unique_ptr<GhostRecord> back = GhostRecord::LoadFile(kFile, 3);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->mTime, 2345);
  EXPECT_EQ(back->mSkin, 2);
  EXPECT_STREQ(back->mRaceTitle.Text(), "INTERMEDIATE RACE");
  EXPECT_EQ(back->mReplayCursor, 0);
  ASSERT_EQ(back->FrameCount(), 3);
  for (size_t i = 0; i < 3; ++i) {
    const GhostFrame& a = run.mFrames[i];
    const GhostFrame& b = back->mFrames[i];
    // Compared as raw bytes, so the position has to come back bit for bit.
    EXPECT_EQ(std::memcmp(&a.mPosition, &b.mPosition, sizeof(Vec3)), 0) << i;
    EXPECT_EQ(a.mFacingX, b.mFacingX);
    EXPECT_EQ(a.mFacingZ, b.mFacingZ);
    EXPECT_EQ(a.mRunPhase, b.mRunPhase);
    EXPECT_EQ(a.mGravityAxis, b.mGravityAxis);
    EXPECT_EQ(a.mTiltX, b.mTiltX);
    EXPECT_EQ(a.mTiltZ, b.mTiltZ);
    EXPECT_EQ(a.mRadius, b.mRadius);
  }
  // No file is no run, and says nothing.
  std::vector<std::string> lines;
  // The log writes into `lines`, which is declared first so that it outlives the log. The count is
  // taken after the log is made, so a line from its start-up would not matter.
  DebugLog log(std::make_unique<LineCapture>(&lines));
  const size_t before = lines.size();
  EXPECT_EQ(GhostRecord::LoadFile("GHOST04.RUN", 4), nullptr);
  EXPECT_EQ(lines.size(), before);
}

TEST(GhostFile, UnfinishedOrEmptyRunIsNotWritten) {
  TempWorkingFolder folder("tw-ghost");
  // Each run lacks just one thing: this one has frames but no time, the next has a time but no
  // frames.
  const std::unique_ptr<GhostRecord> unfinished = SampleRun();
  unfinished->mTime = GhostRecord::kNoTime;
  EXPECT_FALSE(unfinished->SaveFile(kFile, 3));
  GhostRecord empty;
  empty.mTime = 1000;
  EXPECT_FALSE(empty.SaveFile(kFile, 3));
  EXPECT_FALSE(plat::FileExists(kFile));
}

TEST(GhostFile, DamagedFileIsRefusedWithALogLine) {
  TempWorkingFolder folder("tw-ghost");
  // 24 + 17 + 4 = 45. The frame count fills the four bytes before it, 41 to 44, which is why the
  // cases below write it at firstFrame - 4.
  const size_t firstFrame = kTitleAt + 17 + 4;
  struct Case {
    const char* name;
    // Edits the bytes of a good file in place. Single-byte edits rely on little-endian order: 0x80
    // in byte 15 sets the sign bit of the time at 12, and 0xFF in bytes 20 and 21 turns the title
    // length 17 into 65535.
    std::function<void(std::vector<uint8_t>&)> damage;
    int32_t askedRace = 3;
  } cases[] = {
      {"cut inside the last frame", [](std::vector<uint8_t>& b) { b.resize(b.size() - 5); }},
      {"cut inside the header", [](std::vector<uint8_t>& b) { b.resize(10); }},
      {"a stray byte after the frames", [](std::vector<uint8_t>& b) { b.push_back(0); }},
      {"an empty file", [](std::vector<uint8_t>& b) { b.clear(); }},
      {"another kind of file", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
      {"a later format version", [](std::vector<uint8_t>& b) { b[4] = 2; }},
      {"the file of another race", [](std::vector<uint8_t>&) {}, 4},
      {"a run without a time", [](std::vector<uint8_t>& b) { PutInt(b, 12, GhostRecord::kNoTime); }},
      {"a negative time", [](std::vector<uint8_t>& b) { b[15] = 0x80; }},
      {"a skin out of range", [](std::vector<uint8_t>& b) { b[16] = 3; }},
      {"a title longer than the file", [](std::vector<uint8_t>& b) { b[20] = 0xFF, b[21] = 0xFF; }},
      {"more frames counted than held", [=](std::vector<uint8_t>& b) { b[firstFrame - 4] = 4; }},
      {"no frames", [=](std::vector<uint8_t>& b) {
         // The frames go as well as their count, so the length agrees with a count of zero and
         // only the emptiness of the run is left to refuse.
         b.resize(firstFrame);
         std::memset(&b[firstFrame - 4], 0, 4);
       }},
      {"a gravity axis out of range", [=](std::vector<uint8_t>& b) { b[firstFrame + 24] = 3; }},
      {"a position that is not a number",
       [=](std::vector<uint8_t>& b) { PutFloat(b, firstFrame + 4, std::numeric_limits<float>::quiet_NaN()); }},
      {"an endless tilt",
       [=](std::vector<uint8_t>& b) { PutFloat(b, firstFrame + 25, std::numeric_limits<float>::infinity()); }},
      {"a radius of zero", [=](std::vector<uint8_t>& b) { PutFloat(b, firstFrame + 33, 0.0f); }},
  };
  std::vector<std::string> lines;
  DebugLog log(std::make_unique<LineCapture>(&lines));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good file is written again for each case, so damage does not add up from one to the next.
    ASSERT_TRUE(SampleRun()->SaveFile(kFile, 3));
    std::vector<uint8_t> bytes = FileBytes();
    c.damage(bytes);
    ASSERT_TRUE(plat::WriteFileAtomic(kFile, bytes.data(), bytes.size()));
    const size_t before = lines.size();
    EXPECT_EQ(GhostRecord::LoadFile(kFile, c.askedRace), nullptr);
    // This has to stop the test on failure, because back() on an empty vector is undefined. The
    // lines pile up over the cases, so only growth shows that this load logged something.
    ASSERT_GT(lines.size(), before);
    EXPECT_NE(lines.back().find("ignored"), std::string::npos) << lines.back();
  }
}

}  // namespace
