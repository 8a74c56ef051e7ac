#include "engine/util/HighScoreTable.h"

#include "tests/support/LineCapture.h"
#include "tests/support/TempWorkingFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/report/DebugLog.h"
#include "platform/files/Files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Rows = std::vector<std::pair<std::string, int32_t>>;

Rows RowsOf(const HighScoreTable& table) {
  Rows rows;
  for (int i = 0; i < table.Count(); ++i) rows.emplace_back(table.GetName(i), table.GetScore(i));
  return rows;
}

std::vector<uint8_t> Record(int32_t score, const std::string& name) {
  std::vector<uint8_t> bytes(260, 0);
  uint32_t s = static_cast<uint32_t>(score);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(s >> (8 * i));
  memcpy(bytes.data() + 4, name.data(), std::min<size_t>(name.size(), 256));
  return bytes;
}

// Runs in a temporary working folder with a "Data" folder (spelt the way a
// case-sensitive file system may have it).
class HighScoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mkdir("Data", 0755), 0); }
  static void WriteFile(const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(plat::WriteFileAtomic("DATA\\HS.CFG", bytes.data(), bytes.size()));
  }

  TempWorkingFolder mFolder{"tw-hs"};  // the test's working folder
};

const Rows kDefaultRows = {{"T. MOSSLEY", 70045}, {"REDUVAZ", 45322}, {"DARERIRERERI", 26424},
                           {"DOZADAV", 16877},    {"MR. BRANDLE", 18}};

TEST(HighScoreTable, RanksAndInsertsAgainstTheDefaults) {
  struct Case {
    const char* name;
    int32_t score;
    int32_t rank;
    int insertedAt;  // 0-based place after Insert, -1 when not added
  };
  const Case cases[] = {
      {"equal score ranks after the equal entry", 45322, 3, 2},
      {"lowest equal score does not qualify", 18, 0, -1},
      {"below every entry", 5, 0, -1},
      {"best score", 100000, 1, 0},
      {"just above the last", 19, 5, 4},
  };
  for (const Case& c : cases) {
    HighScoreTable table(5);
    table.InsertDefaults();
    ASSERT_EQ(RowsOf(table), kDefaultRows);
    EXPECT_EQ(table.Rank(c.score), c.rank) << c.name;
    table.Insert("NEW", c.score);
    Rows expect = kDefaultRows;
    if (c.insertedAt >= 0) {
      expect.insert(expect.begin() + c.insertedAt, {"NEW", c.score});
      expect.pop_back();
    }
    EXPECT_EQ(RowsOf(table), expect) << c.name;
  }
  HighScoreTable table(5);
  table.InsertDefaults();
  EXPECT_STREQ(table.GetName(7), "Bob");
  EXPECT_STREQ(table.GetName(-1), "Bob");
  EXPECT_EQ(table.GetScore(5), 0);
  table.Insert(std::string(300, 'n').c_str(), 99999);
  EXPECT_EQ(std::string(table.GetName(0)), std::string(255, 'n'));
}

TEST_F(HighScoreFileTest, SaveAndLoadRoundTripInFileOrder) {
  HighScoreTable table(5);
  table.InsertDefaults();
  ASSERT_TRUE(table.Save("DATA\\HS.CFG"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile("Data\\hs.cfg", bytes));
  ASSERT_EQ(bytes.size(), 5u * 260u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 260), Record(70045, "T. MOSSLEY"));

  // Records are kept as read: out of order, negative, and more than five.
  std::vector<uint8_t> file;
  const Rows stored = {{"LOW", 10}, {"HIGH", 900}, {"NEG", -5}, {"A", 4}, {"B", 3}, {"C", 2}};
  for (const auto& [name, score] : stored) {
    std::vector<uint8_t> record = Record(score, name);
    file.insert(file.end(), record.begin(), record.end());
  }
  WriteFile(file);
  HighScoreTable loaded(5);
  loaded.InsertDefaults();
  ASSERT_TRUE(loaded.Load("DATA\\HS.CFG"));
  EXPECT_EQ(RowsOf(loaded), stored);
}

TEST_F(HighScoreFileTest, MissingShortAndUnterminatedFiles) {
  HighScoreTable table(5);
  table.InsertDefaults();
  EXPECT_FALSE(table.Load("DATA\\NONE.CFG"));
  EXPECT_EQ(RowsOf(table), kDefaultRows);

  // Three records: a score below all of them ranks 0, yet Insert would
  // still place it fourth because the table has room.
  std::vector<uint8_t> file;
  for (int32_t score : {300, 200, 100}) {
    std::vector<uint8_t> record = Record(score, "P" + std::to_string(score));
    file.insert(file.end(), record.begin(), record.end());
  }
  WriteFile(file);
  ASSERT_TRUE(table.Load("DATA\\HS.CFG"));
  EXPECT_EQ(table.Rank(50), 0);
  table.Insert("LATE", 50);
  EXPECT_EQ(RowsOf(table), (Rows{{"P300", 300}, {"P200", 200}, {"P100", 100}, {"LATE", 50}}));

  // A name filling all 256 bytes, then a record cut inside its name, then
  // nothing; and a file ending inside a score.
  std::vector<uint8_t> odd = Record(77, std::string(256, 'z'));
  std::vector<uint8_t> cut = Record(66, "CUTOFF");
  odd.insert(odd.end(), cut.begin(), cut.begin() + 4 + 3);
  WriteFile(odd);
  ASSERT_TRUE(table.Load("DATA\\HS.CFG"));
  EXPECT_EQ(RowsOf(table), (Rows{{std::string(255, 'z'), 77}, {"CUT", 66}}));

  std::vector<uint8_t> scoreCut = Record(55, "WHOLE");
  scoreCut.push_back(9);
  scoreCut.push_back(9);
  WriteFile(scoreCut);
  ASSERT_TRUE(table.Load("DATA\\HS.CFG"));
  EXPECT_EQ(RowsOf(table), (Rows{{"WHOLE", 55}}));

  WriteFile({});
  ASSERT_TRUE(table.Load("DATA\\HS.CFG"));
  EXPECT_EQ(table.Count(), 0);
}

// A save that fails says which file and why, leaves no temporary file
// behind, and the table in memory is kept.
TEST_F(HighScoreFileTest, FailedSaveIsLoggedWithTheFileAndTheReason) {
  struct Case {
    const char* name;
    void (*spoil)();      // makes the save fail
    const char* file;     // the host file the line names
    int reason;           // errno whose text the line carries
  };
  const Case cases[] = {
      {"no data folder", [] { ASSERT_EQ(rmdir("Data"), 0); }, "DATA/HS.CFG", ENOENT},
      {"a folder where the file goes", [] { ASSERT_EQ(mkdir("Data/HS.CFG", 0755), 0); },
       "Data/HS.CFG", EISDIR},
  };
  for (const Case& c : cases) {
    TempWorkingFolder folder("tw-hs-fail");
    ASSERT_EQ(mkdir("Data", 0755), 0);
    c.spoil();
    std::vector<std::string> lines;
    DebugLog log(std::make_unique<LineCapture>(&lines, LineCapture::Empty::kDrop));
    HighScoreTable table(5);
    table.InsertDefaults();
    EXPECT_FALSE(table.Save("DATA\\HS.CFG")) << c.name;
    const std::string host = c.file;
    bool logged = false;
    for (const std::string& line : lines) {
      logged = logged || (line.find(host) != std::string::npos &&
                          line.find(std::strerror(c.reason)) != std::string::npos);
    }
    EXPECT_TRUE(logged) << c.name << ": no line names " << host << " and "
                        << std::strerror(c.reason) << (lines.empty() ? "" : "; last: " + lines.back());
    if (plat::FolderExists("Data")) {
      int entries = 0;
      for (const auto& entry : std::filesystem::directory_iterator("Data")) entries += entry.exists();
      EXPECT_EQ(entries, 1) << c.name << ": a temporary file was left";
    }
    EXPECT_EQ(RowsOf(table), kDefaultRows) << c.name;
  }
}

}  // namespace
