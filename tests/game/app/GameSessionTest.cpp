// The saved tournament: every field written and read back through the
// 151-byte record at its offsets, and files that are not a saved
// tournament (missing, short, long, out of range) refused without a change.

#include "tests/game/app/GameAppFixture.h"

#include "game/app/GameSession.h"
#include "platform/files/Files.h"

#include <cstring>
#include <vector>

namespace {

using testing_game::GameAppTest;

// Checks that a tournament survives saving and that a bad file leaves the game as it was. A record
// draws on two objects: the session's own fields, and the app's mirror flag, difficulty and first
// player slot. Loading therefore writes to both, and a refused file must alter neither.
// Constructing a session clears player 1's time pool and score, so values meant to be saved are
// set after the constructor has run.
int32_t I32At(const std::vector<uint8_t>& bytes, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, &bytes[offset], 4);
  return value;
}

// Copies the bytes instead of casting a pointer, because a field such as the score at 143 is not
// aligned for a float. The caller must keep offset + 4 within the vector.
float F32At(const std::vector<uint8_t>& bytes, size_t offset) {
  float value = 0.0f;
  std::memcpy(&value, &bytes[offset], 4);
  return value;
}

// A valid record: race 5, difficulty 2, every other field distinct.
std::vector<uint8_t> ValidRecord() {
  std::vector<uint8_t> bytes(GameSession::kSaveSize, 0);
  const int32_t race = 5, difficulty = 2;
  std::memcpy(&bytes[0], &race, 4);
  std::memcpy(&bytes[135], &difficulty, 4);
  return bytes;
}

TEST_F(GameAppTest, SavedTournamentRoundTripsEveryFieldAtItsOffset) {
  GameApp& app = App();
  app.mMirror = true;
  app.mDifficulty = 2;
  GameSession saved(&app, false);
  saved.mRaceNumber = 7;
  saved.mCarriedBonus = 3500.0f;
  // Pool entries rise from 1000 and score entries fall from -20, so a swapped array or a shifted
  // index gives a wrong number: score entry 14 is -20 - 14 = -34.
  for (int i = 0; i < GameSession::kSnapshotCount; ++i) {
    saved.mPoolSnapshots[i] = 1000 + i;
    saved.mScoreSnapshots[i] = -20 - i;
  }
  saved.mScroll = 42;
  saved.mDisqualified = true;
  saved.mLost = false;
  app.mPlayerSlots[0].mTimePool = 6543;
  app.mPlayerSlots[0].mScore = 12345.5f;
  app.mPlayerSlots[0].mBrokenBalls = 9;
  ASSERT_TRUE(saved.Save(GameSession::kSaveFile));

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile("data\\tournament.sav", bytes));  // any spelling
  ASSERT_EQ(bytes.size(), 151u);
  EXPECT_EQ(I32At(bytes, 0), 7);
  EXPECT_EQ(F32At(bytes, 4), 3500.0f);
  EXPECT_EQ(I32At(bytes, 8), 1000);
  // Fifteen pool entries of 4 bytes starting at 8 end at 68, where the scores begin. The last
  // score is at 68 + 56 = 124, just before the scroll at 128.
  EXPECT_EQ(I32At(bytes, 68 + 4 * 14), -34);
  EXPECT_EQ(I32At(bytes, 128), 42);
  EXPECT_EQ(bytes[132], 1);
  EXPECT_EQ(bytes[133], 0);
  EXPECT_EQ(bytes[134], 1);
  EXPECT_EQ(I32At(bytes, 135), 2);  // unaligned
  EXPECT_EQ(I32At(bytes, 139), 6543);
  EXPECT_EQ(F32At(bytes, 143), 12345.5f);
  EXPECT_EQ(I32At(bytes, 147), 9);

  // Both now differ from the saved values, so the checks after Load pass only if it writes them
  // back to the app.
  app.mMirror = false;
  app.mDifficulty = 0;
  GameSession loaded(&app, false);  // resets player 1's pool and score
  EXPECT_EQ(app.mPlayerSlots[0].mTimePool, 0);
  ASSERT_TRUE(loaded.Load(GameSession::kSaveFile));
  EXPECT_EQ(loaded.mRaceNumber, 7);
  EXPECT_FLOAT_EQ(loaded.mCarriedBonus, 3500.0f);
  EXPECT_EQ(0, std::memcmp(loaded.mPoolSnapshots, saved.mPoolSnapshots, sizeof(saved.mPoolSnapshots)));
  EXPECT_EQ(0, std::memcmp(loaded.mScoreSnapshots, saved.mScoreSnapshots, sizeof(saved.mScoreSnapshots)));
  EXPECT_EQ(loaded.mScroll, 42);
  EXPECT_TRUE(loaded.mDisqualified);
  EXPECT_FALSE(loaded.mLost);
  EXPECT_TRUE(app.mMirror);
  EXPECT_EQ(app.mDifficulty, 2);
  EXPECT_EQ(app.mPlayerSlots[0].mTimePool, 6543);
  EXPECT_FLOAT_EQ(app.mPlayerSlots[0].mScore, 12345.5f);
  EXPECT_EQ(app.mPlayerSlots[0].mBrokenBalls, 9);
  EXPECT_TRUE(GameSession::HasSavedTournament(GameSession::kSaveFile));
}

TEST_F(GameAppTest, FilesThatAreNoSavedTournamentChangeNothing) {
  // Each row spoils a valid record in one way. The short and long rows write race 5 over the same
  // 5, so only their length is wrong.
  struct Case {
    const char* name;
    size_t size;       // bytes written (0: no file)
    size_t offset;     // a field changed in the valid record
    int32_t value;
    bool asByte;
  } cases[] = {
      {"missing", 0, 0, 5, false},
      {"short", 150, 0, 5, false},
      {"long", 152, 0, 5, false},
      {"race past the last standings", 151, 0, 12, false},
      {"negative race", 151, 0, -1, false},
      {"difficulty 3", 151, 135, 3, false},
      {"negative difficulty", 151, 135, -7, false},
      {"disqualified byte 2", 151, 132, 2, true},
      {"mirror byte 255", 151, 134, 255, true},
      // Values that would be used as a time, an index or a number:
      {"carried bonus NaN", 151, 4, 0x7FC00000, false},
      {"carried bonus infinite", 151, 4, 0x7F800000, false},
      {"carried bonus negative", 151, 4, static_cast<int32_t>(0xBF800000u), false},
      {"scroll far past the list", 151, 128, 2000000000, false},
      {"pool snapshot near the int32 limit", 151, 8 + 4 * 3, 2147483000, false},
      {"time pool near the int32 limit", 151, 139, 2147483000, false},
      {"score NaN", 151, 143, 0x7FC00000, false},
      {"score past the int32 range", 151, 143, 0x4F800000, false},  // 4.3e9
      {"broken balls negative", 151, 147, -2147483647 - 1, false},
  };
  GameApp& app = App();
  for (const Case& c : cases) {
    (void)plat::RemoveFile(GameSession::kSaveFile);
    if (c.size > 0) {
      std::vector<uint8_t> bytes = ValidRecord();
      // A flag is one byte wide. A four-byte copy at 134 would also overwrite three bytes of the
      // difficulty, and the row would no longer test the flag alone.
      if (c.asByte) bytes[c.offset] = static_cast<uint8_t>(c.value);
      else std::memcpy(&bytes[c.offset], &c.value, 4);
      // The length changes only after the field is patched, so the four-byte copy at 147 still
      // fits the full 151 bytes. Then 150 drops the last byte and 152 adds a zero.
      bytes.resize(c.size, 0);
      ASSERT_TRUE(plat::WriteFileAtomic(GameSession::kSaveFile, bytes.data(), bytes.size()));
    }
    // The record holds difficulty 2 and no broken balls, so the 1 and 4 set here would reveal a
    // load that copied some fields before refusing the file.
    app.mMirror = false;
    app.mDifficulty = 1;
    app.mPlayerSlots[0].mBrokenBalls = 4;
    GameSession session(&app, false);
    EXPECT_FALSE(GameSession::HasSavedTournament(GameSession::kSaveFile)) << c.name;
    EXPECT_FALSE(session.Load(GameSession::kSaveFile)) << c.name;
    EXPECT_EQ(session.mRaceNumber, 0) << c.name;
    EXPECT_FALSE(app.mMirror) << c.name;
    EXPECT_EQ(app.mDifficulty, 1) << c.name;
    EXPECT_EQ(app.mPlayerSlots[0].mBrokenBalls, 4) << c.name;
  }
}

TEST_F(GameAppTest, SnapshotsKeepPlayerOnesPoolAndTruncatedScoreByRaceNumber) {
  GameApp& app = App();
  GameSession session(&app, false);
  app.mPlayerSlots[0].mTimePool = 800;
  app.mPlayerSlots[0].mScore = -12.75f;
  // Race number n is stored at index n - 1, so 0 would mean index -1 and 16 would mean index 15,
  // both outside the fifteen entries.
  session.TakeSnapshot(0);   // the start of a tournament keeps no entry
  session.TakeSnapshot(16);  // past the arrays: nothing written
  for (int i = 0; i < GameSession::kSnapshotCount; ++i) {
    EXPECT_EQ(session.mPoolSnapshots[i], 0) << i;
  }
  session.TakeSnapshot(3);
  EXPECT_EQ(session.mPoolSnapshots[2], 800);
  EXPECT_EQ(session.mScoreSnapshots[2], -12);  // toward zero
  session.TakeSnapshot(15);
  EXPECT_EQ(session.mPoolSnapshots[14], 800);
}

}  // namespace
