/*
 * Runs RegistrySettings against real settings files in a temporary folder. The fixture points the
 * user and machine config locations there before a key is opened, so each test starts with no
 * stored values. Tests set a key path, open, read or write, and close; stored data comes from an
 * earlier object, from raw writes or from a hand-written file. Failures are provoked by putting a
 * file where a folder is needed, or the reverse, and log output is caught in a vector of lines.
 */
#include "engine/util/RegistrySettings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/report/DebugLog.h"
#include "platform/files/Files.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/LineCapture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Result = RegistrySettings::ReadResult;

// The environment variables belong to the whole process, so these tests cannot run side by side in
// threads of one process.
class RegistrySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/tw-registry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mRoot = pattern;
    // Neither subfolder is created here; tests that need one in a special state set it up
    // themselves.
    setenv("XDG_CONFIG_HOME", (mRoot + "/user").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (mRoot + "/machine").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_DIRS");
    ASSERT_EQ(system(("rm -rf '" + mRoot + "'").c_str()), 0);
  }
  // Stores a value of any type and size, as another program might have.
  static void StoreRaw(const char* name, uint32_t type, std::vector<uint8_t> data) {
    plat::SettingsKey key;
    // The full path is spelt out here, whereas RegistrySettings::SetKey puts SOFTWARE in front by
    // itself.
    ASSERT_TRUE(key.Open("SOFTWARE\\Oakhollow\\Tumblewisp"));
    ASSERT_TRUE(key.Set(name, type, data.data(), static_cast<uint32_t>(data.size())));
  }

  std::string mRoot;  // the test's temporary folder
};

TEST_F(RegistrySettingsTest, EveryKindRoundTripsThroughTheFile) {
  uint8_t table[80];
  // The bytes all differ, since 79 * 3 = 237 still fits in a byte, so a shifted or shortened table
  // would be noticed.
  for (int i = 0; i < 80; ++i) table[i] = static_cast<uint8_t>(i * 3);
  {
    RegistrySettings settings;
    settings.SetKey("Oakhollow\\Tumblewisp");
    EXPECT_STREQ(settings.GetKeyPath(), "SOFTWARE\\Oakhollow\\Tumblewisp");
    settings.Open();
    ASSERT_TRUE(settings.IsOpen());
    EXPECT_FALSE(settings.UsesOldKey());
    EXPECT_TRUE(settings.WriteFlag("Fullscreen", false));
    EXPECT_TRUE(settings.WriteFlag("RightButtonPause", true));
    EXPECT_TRUE(settings.WriteFraction("Sound Volume", 0.3f));
    EXPECT_TRUE(settings.WriteDword("Screen Width", 1024));
    EXPECT_TRUE(settings.WriteDword("Choice", 0xFFFFFFFFu));
    EXPECT_TRUE(settings.WriteTable("BestTimes", table, sizeof table));
    settings.Close();
  }
  // A second object, so the values have to come from storage and not from the first one's memory.
  // The defaults passed below differ from what was written, so a lost value cannot pass for a
  // stored one.
  RegistrySettings settings;
  settings.SetKey("Oakhollow\\Tumblewisp");
  settings.Open();
  EXPECT_FALSE(settings.GetFlag("Fullscreen", true));
  EXPECT_TRUE(settings.GetFlag("RightButtonPause", false));
  // Compared exactly: the fraction must come back without any rounding.
  EXPECT_EQ(settings.GetFraction("Sound Volume", 1.0f), 0.3f);
  EXPECT_EQ(settings.GetDword("Screen Width", 640), 1024u);
  EXPECT_EQ(settings.GetDword("Choice", 0), 0xFFFFFFFFu);
  uint8_t back[80] = {};
  EXPECT_EQ(settings.ReadTable("BestTimes", back, sizeof back), Result::kOk);
  EXPECT_EQ(memcmp(back, table, sizeof table), 0);
  settings.Close();
}

TEST_F(RegistrySettingsTest, MissingValuesKeepDefaultsAndWrongOnesGiveFailedValues) {
  StoreRaw("Fullscreen", plat::kSettingDword, {1, 0, 0, 0});       // wrong type
  StoreRaw("ColorMode", plat::kSettingBinary, {2});                // a flag that is not 1
  StoreRaw("Screen Width", plat::kSettingBinary, {0x20, 0x03});    // wrong size
  StoreRaw("Texture Quality", plat::kSettingBinary, {0, 0, 0, 0, 0, 0, 0, 0});
  StoreRaw("BestTimes", plat::kSettingBinary, std::vector<uint8_t>(16, 7));
  StoreRaw("LOGO1", plat::kSettingText, {'<', 'X', '>', 0});

  RegistrySettings settings;
  settings.SetKey("Oakhollow\\Tumblewisp");
  settings.Open();
  // A missing value gives the second argument, while one that is present but unusable gives the
  // third, or false when that is left out.
  EXPECT_FALSE(settings.GetFlag("Fullscreen", true, false));
  EXPECT_FALSE(settings.GetFlag("ColorMode", true));
  // The two bytes would read as 800 in little-endian order, but a value of the wrong size gives 0,
  // neither 800 nor the default.
  EXPECT_EQ(settings.GetDword("Screen Width", 640), 0u);
  EXPECT_EQ(settings.GetFraction("Texture Quality", 0.5f), 0.0f);
  EXPECT_EQ(settings.GetDword("Screen Height", 480), 480u);  // missing
  EXPECT_TRUE(settings.GetFlag("Missing", true));

  // A value of any size exists, and a table of the wrong size fails without
  // touching the reader's buffer.
  EXPECT_TRUE(settings.HasValue("BestTimes"));
  EXPECT_FALSE(settings.HasValue("Screen Height"));
  // The 9 is a marker that shows whether the failed read wrote to the buffer.
  uint8_t table[80] = {9};
  EXPECT_EQ(settings.ReadTable("BestTimes", table, sizeof table), Result::kFailed);
  EXPECT_EQ(table[0], 9);
  EXPECT_EQ(settings.ReadTable("Nothing", table, sizeof table), Result::kMissing);

  // A raw read takes any type that fits its buffer.
  char text[1024];
  uint32_t size = 0;
  EXPECT_EQ(settings.ReadRaw("LOGO1", text, sizeof text, size), Result::kOk);
  // Three characters and the stored terminating zero, which the string comparison below relies on.
  EXPECT_EQ(size, 4u);
  EXPECT_STREQ(text, "<X>");
  // The 16 stored bytes do not fit in 8, and the read fails rather than returning a part.
  EXPECT_EQ(settings.ReadRaw("BestTimes", text, 8, size), Result::kFailed);
  settings.Close();
}

TEST_F(RegistrySettingsTest, KeyThatCannotBeOpenedReadsEmptyAndDropsWrites) {
  RegistrySettings noKey;  // never given a key path
  noKey.Open();
  EXPECT_FALSE(noKey.IsOpen());
  EXPECT_FALSE(noKey.WriteDword("Screen Width", 800));

  // The user's config folder is a file, so the key cannot be created.
  ASSERT_EQ(system(("touch '" + mRoot + "/user'").c_str()), 0);
  RegistrySettings settings;
  settings.SetKey("Oakhollow\\Tumblewisp");
  settings.Open();
  // There is no machine-wide key to fall back on either, so reads give the caller's default and
  // writes return false.
  EXPECT_FALSE(settings.IsOpen());
  EXPECT_EQ(settings.GetDword("Screen Width", 640), 640u);
  EXPECT_FALSE(settings.HasValue("Screen Width"));
  EXPECT_FALSE(settings.WriteFlag("Fullscreen", true));
  settings.Close();
}

// Values are written at Close; a file that cannot be replaced is logged
// with its path and the system's reason, and the values are gone.
TEST_F(RegistrySettingsTest, CloseThatCannotWriteIsLoggedWithTheReason) {
  // Declared before the log, because the capture keeps a pointer to it and locals are destroyed in
  // reverse order.
  std::vector<std::string> lines;
  DebugLog log(std::make_unique<LineCapture>(&lines));
  RegistrySettings settings;
  settings.SetKey("Oakhollow\\Tumblewisp");
  settings.Open();
  ASSERT_TRUE(settings.IsOpen());
  // Success here only means the value was accepted; trouble with the file shows up at Close.
  EXPECT_TRUE(settings.WriteDword("Screen Width", 800));
  const std::string file = mRoot + "/user/Oakhollow/Tumblewisp.settings";
  // Open has already created the file, otherwise this unlink would fail.
  ASSERT_EQ(unlink(file.c_str()), 0);
  ASSERT_EQ(mkdir(file.c_str(), 0700), 0);  // a folder where the file goes
  settings.Close();
  EXPECT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(file), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find(std::strerror(EISDIR)), std::string::npos) << lines.back();
}

TEST_F(RegistrySettingsTest, OlderMachineWideKeyIsUsedAndAnnouncedOncePerOpen) {
  // Hex 320 is 800, the width expected below.
  const std::string text = "[SOFTWARE\\Oakhollow\\Tumblewisp]\n\"Screen Width\"=dword:00000320\n";
  ASSERT_EQ(system(("mkdir -p '" + mRoot + "/machine/Oakhollow'").c_str()), 0);
  ASSERT_TRUE(plat::WriteHostFileAtomic(mRoot + "/machine/Oakhollow/Tumblewisp.settings",
                                        text.data(), text.size()));
  std::vector<std::string> lines;
  DebugLog log(std::make_unique<LineCapture>(&lines));

  RegistrySettings settings;
  settings.SetKey("Oakhollow\\Tumblewisp");
  // The same object is opened twice to show that the notice comes with each Open, not once per
  // object.
  for (int open = 0; open < 2; ++open) {
    settings.Open();
    EXPECT_TRUE(settings.UsesOldKey());
    EXPECT_EQ(settings.GetDword("Screen Width", 640), 800u);
    EXPECT_TRUE(settings.WriteDword("Screen Height", 600));
    settings.Close();
  }
  // The first two lines come from the log itself, followed by one notice per Open; reads and
  // writes add none.
  EXPECT_EQ(lines, (std::vector<std::string>{"", "*** BEGIN SESSION ***", "Use Old Key!",
                                             "Use Old Key!"}));
  // Using the older key, even for a write, must not leave a file in the user's folder.
  EXPECT_FALSE(plat::FileExists(mRoot + "/user/Oakhollow/Tumblewisp.settings"));
}

}  // namespace
