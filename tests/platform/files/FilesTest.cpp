/*
 * Checks the file layer on real files: game paths with backslashes and any case are resolved to
 * the names on disk, and the other calls are then given such spellings. Host paths set up the
 * files, and folder listings show what a call really left behind. The folders Dup and DUP need a
 * file system that tells case apart.
 */
#include "platform/files/Files.h"

#include "tests/support/TempWorkingFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs each test inside a fresh temporary working folder.
class FilesTest : public ::testing::Test {
 protected:
  // The host path is used exactly as spelt, which fixes the case on disk that the tests then look
  // up. The function returns void because ASSERT_TRUE needs that.
  static void Touch(const char* hostPath, const std::string& text) {
    ASSERT_TRUE(plat::WriteHostFileAtomic(hostPath, text.data(), text.size()));
  }
  // The folder must exist. Names come in the order readdir gives them, so the tests compare only
  // folders that hold a single entry.
  static std::vector<std::string> Entries(const char* folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder);
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
  }

  TempWorkingFolder mFolder{"tw-files"};  // the test's working folder
  // This refers into mFolder, so it has to be declared after it.
  const std::string& mRoot = mFolder.Root();
};

TEST_F(FilesTest, ResolvesComponentsWithoutRegardToCase) {
  ASSERT_EQ(mkdir("Data", 0755), 0);
  ASSERT_EQ(mkdir("textures", 0755), 0);
  ASSERT_EQ(mkdir("textures/Ranks", 0755), 0);
  ASSERT_EQ(mkdir("Dup", 0755), 0);
  ASSERT_EQ(mkdir("DUP", 0755), 0);
  Touch("Data/HS.CFG", "x");
  Touch("textures/Ranks/1.JPG", "x");

  struct Case {
    const char* name;
    const char* gamePath;
    const char* expect;
  };
  const Case cases[] = {
      {"folder spelt differently", "DATA\\HS.CFG", "Data/HS.CFG"},
      {"every component folded", "data\\hs.cfg", "Data/HS.CFG"},
      {"deep path with slashes", "TEXTURES/ranks/1.jpg", "textures/Ranks/1.JPG"},
      {"new file in an existing folder", "DATA\\TOURNAMENT.SAV", "Data/TOURNAMENT.SAV"},
      {"nothing matches from a component on", "Data\\New\\Sub\\x.bin", "Data/New/Sub/x.bin"},
      {"dot and doubled separators dropped", ".\\Data\\\\HS.CFG", "Data/HS.CFG"},
      {"exact spelling wins over a folded one", "DUP", "DUP"},
      {"several folded matches: first in byte order", "dup", "DUP"},
      {"empty path is the working folder", "", "."},
  };
  for (const Case& c : cases) {
    // Each component is matched on its own. For "dup" both Dup and DUP fit, and DUP wins because
    // 'U' sorts before 'u' in byte order. From the first component without a match, the rest is
    // kept as written.
    EXPECT_EQ(plat::ResolvePath(c.gamePath), c.expect) << c.name;
  }
  // An absolute path is resolved the same way.
  EXPECT_EQ(plat::ResolvePath(mRoot + "/DATA/hs.cfg"), mRoot + "/Data/HS.CFG");

  EXPECT_TRUE(plat::FileExists("DATA\\HS.CFG"));
  EXPECT_TRUE(plat::FolderExists("data"));
  EXPECT_FALSE(plat::FolderExists("DATA\\HS.CFG"));
  EXPECT_FALSE(plat::FileExists("DATA\\NONE.CFG"));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  ASSERT_EQ(mkdir("Data", 0755), 0);
  Touch("Data/HS.CFG", "old contents that are longer");
  const std::string text = "new";
  ASSERT_TRUE(plat::WriteFileAtomic("DATA\\HS.CFG", text.data(), text.size()));

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile("data\\hs.cfg", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
  // The name keeps its spelling on disk, and no second file is left beside it.
  EXPECT_EQ(Entries("Data"), std::vector<std::string>{"HS.CFG"});

  // A writer that is dropped before Commit leaves the old file as it was.
  {
    // The inner block ends the writer's life without a Commit.
    plat::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Begin("DATA\\HS.CFG"));
    ASSERT_TRUE(writer.Write("partial", 7));
  }
  ASSERT_TRUE(plat::ReadWholeFile("DATA\\HS.CFG", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
  EXPECT_EQ(Entries("Data"), std::vector<std::string>{"HS.CFG"});

  // A write into a folder that does not exist fails and creates nothing.
  EXPECT_FALSE(plat::WriteFileAtomic("Missing\\HS.CFG", "x", 1));
  EXPECT_FALSE(plat::FileExists("Missing"));
}

TEST_F(FilesTest, ReadFailuresFoldersAndRemoval) {
  // The vector starts with 3 bytes to show that a failed read empties it.
  std::vector<uint8_t> bytes = {1, 2, 3};
  EXPECT_FALSE(plat::ReadWholeFile("DATA\\HS.CFG", bytes));
  EXPECT_TRUE(bytes.empty());

  ASSERT_TRUE(plat::MakeFolder("Data"));
  EXPECT_TRUE(plat::MakeFolder("DATA"));  // already there, in another spelling
  // The second call must not have made a DATA beside Data.
  EXPECT_EQ(Entries("."), std::vector<std::string>{"Data"});
  EXPECT_FALSE(plat::ReadWholeFile("DATA", bytes));  // a folder is not a file
  EXPECT_FALSE(plat::MakeFolder("No\\Parent"));

  Touch("Data/tournament.sav", "abc");
  plat::File file;
  ASSERT_TRUE(file.OpenRead("DATA\\TOURNAMENT.SAV"));
  char buffer[8] = {};
  // Of the 8 bytes asked for the file has only 3, so the count comes back short; the next read
  // returns 0 at the end.
  EXPECT_EQ(file.ReadFull(buffer, sizeof buffer), 3u);
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
  file.Close();
  EXPECT_FALSE(file.OpenRead("DATA"));

  EXPECT_TRUE(plat::RemoveFile("DATA\\TOURNAMENT.SAV"));
  // The file is already gone, so a second removal reports failure.
  EXPECT_FALSE(plat::RemoveFile("DATA\\TOURNAMENT.SAV"));
  EXPECT_FALSE(plat::RemoveFile("DATA"));  // folders are not removed
}

}  // namespace
