#include "platform/files/UserFolders.h"

#include "platform/files/Files.h"
#include "tests/support/TempWorkingFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr const char* kProduct = "Oakhollow\\Tumblewisp";

// The game's own files, as the game names them.
const std::vector<plat::UserFileRule> kRules = {
    {"DATA\\HS.CFG", plat::UserFolder::kData},
    {"DATA\\TOURNAMENT.SAV", plat::UserFolder::kData},
    {"DATA\\GHOST??.RUN", plat::UserFolder::kData},
    {"*.cached", plat::UserFolder::kCache},
};

// Runs in a fresh working folder (the data tree) with a private home below
// it; the environment and the rules are put back afterwards.
class UserFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = getenv(name);
      mSaved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    mHome = mFolder.Root() + "/home";
    setenv("HOME", mHome.c_str(), 1);
    setenv("XDG_DATA_HOME", (mHome + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (mHome + "/cache").c_str(), 1);
    ASSERT_EQ(mkdir("DATA", 0755), 0);
  }
  void TearDown() override {
    (void)plat::KeepInUserFolders(kProduct, {});
    for (size_t i = 0; i < mSaved.size(); ++i) {
      if (mSaved[i]) {
        setenv(kVariables[i], mSaved[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }
  static void Put(const std::string& hostPath, const std::string& text) {
    ASSERT_TRUE(plat::WriteHostFileAtomic(hostPath, text.data(), text.size())) << hostPath;
  }
  // The file's text, or "(none)".
  static std::string Text(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) return "(none)";
    return std::string(bytes.begin(), bytes.end());
  }

  static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
  TempWorkingFolder mFolder{"tw-user-folders"};  // the data tree
  std::string mHome;                              // the private home
  std::vector<std::optional<std::string>> mSaved;  // the variables as they were
};

TEST_F(UserFoldersTest, GameFilesGoToTheUserFoldersUnderTheirOwnNames) {
  // Where the base folders come from.
  struct Base {
    const char* name;
    const char* dataHome;  // null: unset
    std::string data, cache;
  };
  const Base bases[] = {
      {"the variables", "set", mHome + "/data/Oakhollow/Tumblewisp", mHome + "/cache/Oakhollow/Tumblewisp"},
      {"a relative variable is ignored", "relative", mHome + "/.local/share/Oakhollow/Tumblewisp",
       mHome + "/.cache/Oakhollow/Tumblewisp"},
      {"unset: the home folder", nullptr, mHome + "/.local/share/Oakhollow/Tumblewisp",
       mHome + "/.cache/Oakhollow/Tumblewisp"},
  };
  for (const Base& b : bases) {
    if (b.dataHome == nullptr) {
      unsetenv("XDG_DATA_HOME");
      unsetenv("XDG_CACHE_HOME");
    } else if (std::string(b.dataHome) == "relative") {
      setenv("XDG_DATA_HOME", "data", 1);
      setenv("XDG_CACHE_HOME", "cache", 1);
    }
    EXPECT_EQ(plat::UserDataFolder(kProduct), b.data) << b.name;
    EXPECT_EQ(plat::UserCacheFolder(kProduct), b.cache) << b.name;
  }
  setenv("XDG_DATA_HOME", (mHome + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (mHome + "/cache").c_str(), 1);
  const std::string data = mHome + "/data/Oakhollow/Tumblewisp";
  const std::string cache = mHome + "/cache/Oakhollow/Tumblewisp";

  ASSERT_TRUE(plat::KeepInUserFolders(kProduct, kRules));
  struct Case {
    const char* written;  // game path written
    const char* read;     // another spelling it is read back by
    std::string host;     // where it lands
  };
  const Case cases[] = {
      {"DATA\\HS.CFG", "data/hs.cfg", data + "/HS.CFG"},
      {"DATA\\TOURNAMENT.SAV", "Data\\tournament.sav", data + "/TOURNAMENT.SAV"},
      {"DATA\\GHOST07.RUN", "DATA\\.\\Ghost07.run", data + "/GHOST07.RUN"},
      {"DATA\\OTHER.CFG", "data\\other.cfg", mFolder.Root() + "/DATA/OTHER.CFG"},  // not kept
      {"DATA\\GHOST7.RUN", "DATA\\GHOST7.RUN", mFolder.Root() + "/DATA/GHOST7.RUN"},
      // A cache under the tree's own host path, its folders made on writing.
      {"Meshes\\Ball.cached", "meshes\\ball.cached", cache + mFolder.Root() + "/Meshes/Ball.cached"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("contents of ") + c.written;
    ASSERT_TRUE(plat::WriteFileAtomic(c.written, text.data(), text.size())) << plat::LastFileError();
    struct stat info;
    EXPECT_EQ(stat(c.host.c_str(), &info), 0) << c.written << " is not at " << c.host;
    EXPECT_EQ(Text(c.read), text) << c.read;
  }
  // The tree got only the file that is not kept (and the one that fits no rule).
  EXPECT_EQ(Text(mFolder.Root() + "/DATA/HS.CFG"), "(none)");
  EXPECT_FALSE(plat::FolderExists(mFolder.Root() + "/Meshes"));
  EXPECT_TRUE(plat::RemoveFile("data\\tournament.sav"));
  EXPECT_FALSE(plat::FileExists(data + "/TOURNAMENT.SAV"));
}

TEST_F(UserFoldersTest, EarlierSavesInTheTreeAreMovedOnceAndNeverLost) {
  const std::string data = mHome + "/data/Oakhollow/Tumblewisp";
  const std::string tree = mFolder.Root() + "/DATA";
  Put(tree + "/HS.CFG", "old scores");
  Put(tree + "/ghost04.run", "old run 4");
  Put(tree + "/GHOST03.RUN", "old run 3");
  Put(tree + "/OTHER.CFG", "not a save");
  ASSERT_TRUE(plat::MakeFolders(data));
  Put(data + "/GHOST03.RUN", "new run 3");  // the user's own copy wins

  for (int start = 0; start < 2; ++start) {
    ASSERT_TRUE(plat::KeepInUserFolders(kProduct, kRules)) << plat::LastFileError();
    EXPECT_EQ(Text("DATA\\HS.CFG"), "old scores") << start;
    EXPECT_EQ(Text(data + "/HS.CFG"), "old scores") << start;
    EXPECT_EQ(Text(tree + "/HS.CFG"), "(none)") << start;
    EXPECT_EQ(Text("DATA\\GHOST04.RUN"), "old run 4") << start;
    EXPECT_EQ(Text(tree + "/ghost04.run"), "(none)") << start;
    EXPECT_EQ(Text("DATA\\GHOST03.RUN"), "new run 3") << start;
    EXPECT_EQ(Text(tree + "/GHOST03.RUN"), "old run 3") << start;  // left, not lost
    EXPECT_EQ(Text("DATA\\OTHER.CFG"), "not a save") << start;
  }
  // A saved tournament removed in the user's folder does not come back from
  // the tree at the next start: the tree's copy was moved, not copied.
  Put(tree + "/TOURNAMENT.SAV", "old tournament");
  ASSERT_TRUE(plat::KeepInUserFolders(kProduct, kRules));
  ASSERT_TRUE(plat::RemoveFile("DATA\\TOURNAMENT.SAV"));
  ASSERT_TRUE(plat::KeepInUserFolders(kProduct, kRules));
  EXPECT_FALSE(plat::FileExists("DATA\\TOURNAMENT.SAV"));
}

TEST_F(UserFoldersTest, UserFolderThatCannotBeMadeLeavesTheSavesInTheTree) {
  Put(mFolder.Root() + "/DATA/HS.CFG", "old scores");
  ASSERT_TRUE(plat::MakeFolders(mHome));
  Put(mHome + "/data", "a file in the way");
  EXPECT_FALSE(plat::KeepInUserFolders(kProduct, kRules));
  EXPECT_NE(plat::LastFileError().find(mHome + "/data"), std::string::npos) << plat::LastFileError();
  EXPECT_NE(plat::LastFileError().find("Not a directory"), std::string::npos) << plat::LastFileError();
  EXPECT_EQ(Text("DATA\\HS.CFG"), "old scores");
  EXPECT_EQ(plat::ResolvePath("DATA\\HS.CFG"), "DATA/HS.CFG");
}

}  // namespace
