/*
 * Runs the settings store against real files: a key is opened, values are set and queried, and
 * closing it writes the text that the tests then compare byte for byte. The fixture steers the
 * user and machine-wide folders through environment variables, so these have to be set before a
 * key is opened. Which of the two files a key uses is decided when it opens, and tests prepare the
 * folders beforehand to force each outcome. The format tests at the end need no folders and pass
 * values and text straight through the formatter and parser.
 */
#include "platform/settings/SettingsKey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/Files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kKey = "SOFTWARE\\Oakhollow\\Tumblewisp";

// A failed read gives a marker instead of an empty string, so a comparison can tell an absent file
// from an empty one.
std::string ReadText(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadHostFile(path, bytes)) return "<missing>";
  return std::string(bytes.begin(), bytes.end());
}

// Points the user's and the machine-wide config folders at fresh temporary
// folders for each test.
class SettingsKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/tw-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mRoot = pattern;
    // Neither folder is created here. The first test relies on that to show that Open makes the
    // user's folder itself.
    mUser = mRoot + "/user";
    mMachine = mRoot + "/machine";
    setenv("XDG_CONFIG_HOME", mUser.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", mMachine.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_DIRS");
    std::string command = "rm -rf '" + mRoot + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }
  std::string UserFile() const { return mUser + "/Oakhollow/Tumblewisp.settings"; }

  std::string mRoot;     // the test's temporary folder
  std::string mUser;     // stands for ~/.config
  std::string mMachine;  // stands for /etc/xdg
};

TEST_F(SettingsKeyTest, FirstOpenCreatesUserFileAndCloseWritesChanges) {
  EXPECT_EQ(plat::UserSettingsPath(kKey), UserFile());
  plat::SettingsKey key;
  ASSERT_TRUE(key.Open(kKey));
  EXPECT_EQ(key.Location(), plat::SettingsKey::Where::kUser);
  // The header is already on disk before Close, with no value set yet.
  EXPECT_EQ(ReadText(UserFile()), "[SOFTWARE\\Oakhollow\\Tumblewisp]\n");

  uint32_t width = 800;
  ASSERT_TRUE(key.Set("Screen Width", plat::kSettingDword, &width, 4));
  key.Close();
  // 800 is 0x320, padded to eight hex digits.
  EXPECT_EQ(ReadText(UserFile()),
            "[SOFTWARE\\Oakhollow\\Tumblewisp]\n\"Screen Width\"=dword:00000320\n");

  // Names match without regard to case and keep their first spelling.
  ASSERT_TRUE(key.Open(kKey));
  uint32_t type = 0, size = 4, read = 0;
  ASSERT_TRUE(key.Query("SCREEN WIDTH", &type, &read, &size));
  EXPECT_EQ(type, plat::kSettingDword);
  EXPECT_EQ(read, 800u);
  width = 1024;
  ASSERT_TRUE(key.Set("screen width", plat::kSettingDword, &width, 4));
  key.Close();
  EXPECT_EQ(ReadText(UserFile()),
            "[SOFTWARE\\Oakhollow\\Tumblewisp]\n\"Screen Width\"=dword:00000400\n");
}

TEST_F(SettingsKeyTest, QueryFollowsRegistryBufferRules) {
  plat::SettingsKey key;
  EXPECT_FALSE(key.Query("x", nullptr, nullptr, nullptr));  // not open
  ASSERT_TRUE(key.Open(kKey));
  const uint8_t table[16] = {1, 2, 3};
  ASSERT_TRUE(key.Set("Table", plat::kSettingBinary, table, sizeof table));

  uint8_t buffer[32];
  // The size goes in as the buffer's capacity and comes out as the value's length: 8 is too small
  // for 16 bytes, so the call fails yet still reports 16.
  uint32_t size = 8;
  EXPECT_FALSE(key.Query("Table", nullptr, buffer, &size));  // too small
  EXPECT_EQ(size, 16u);
  size = 0;
  EXPECT_TRUE(key.Query("Table", nullptr, nullptr, &size));  // size alone
  EXPECT_EQ(size, 16u);
  size = sizeof buffer;
  EXPECT_TRUE(key.Query("Table", nullptr, buffer, &size));  // larger buffer
  EXPECT_EQ(size, 16u);
  EXPECT_EQ(buffer[2], 3);
  EXPECT_FALSE(key.Query("Other", nullptr, nullptr, &size));
}

TEST_F(SettingsKeyTest, DamagedFileKeepsDefaultsAndIsNeverOverwrittenWithGarbage) {
  // The \x01 escape ends at the z, which is no hex digit, so the value reads as a lone digit, a
  // control byte and two letters.
  const std::string garbage = "[SOFTWARE\\Oakhollow\\Tumblewisp]\n\"Fullscreen\"=hex:0\x01zz\n";
  ASSERT_EQ(system(("mkdir -p '" + mUser + "/Oakhollow'").c_str()), 0);
  ASSERT_TRUE(plat::WriteHostFileAtomic(UserFile(), garbage.data(), garbage.size()));

  plat::SettingsKey key;
  ASSERT_TRUE(key.Open(kKey));
  uint32_t size = 0;
  // Damage does not stop the key from opening; the value is merely absent, and the caller's
  // default stands.
  EXPECT_FALSE(key.Query("Fullscreen", nullptr, nullptr, &size));
  key.Close();  // nothing changed: nothing written
  EXPECT_EQ(ReadText(UserFile()), garbage);

  ASSERT_TRUE(key.Open(kKey));
  uint8_t on = 1;
  // This change gives Close something to write, so the damaged text must first be kept under the
  // .bad name.
  ASSERT_TRUE(key.Set("Fullscreen", plat::kSettingBinary, &on, 1));
  key.Close();
  EXPECT_EQ(ReadText(UserFile() + ".bad"), garbage);
  EXPECT_EQ(ReadText(UserFile()),
            "[SOFTWARE\\Oakhollow\\Tumblewisp]\n\"Fullscreen\"=hex:01\n");
}

// Both obstacles are a wrong kind of file, not permission bits, so the outcome is the same when
// the tests run as root.
TEST_F(SettingsKeyTest, UnreadableOrUncreatableKeyIsUnusable) {
  // The settings file's place is taken by a folder: it cannot be read.
  ASSERT_EQ(system(("mkdir -p '" + UserFile() + "'").c_str()), 0);
  plat::SettingsKey key;
  EXPECT_FALSE(key.Open(kKey));
  uint8_t on = 1;
  EXPECT_FALSE(key.Set("Fullscreen", plat::kSettingBinary, &on, 1));

  // The config folder is a file: nothing can be created below it.
  ASSERT_EQ(system(("rm -rf '" + mUser + "' && touch '" + mUser + "'").c_str()), 0);
  // The same key object is tried again after its failed Open, and must again end up closed.
  EXPECT_FALSE(key.Open(kKey));
  EXPECT_FALSE(key.IsOpen());
}

TEST_F(SettingsKeyTest, MachineWideFileIsUsedWhenItExistsAndIsWritable) {
  const std::string machineFile = mMachine + "/Oakhollow/Tumblewisp.settings";
  // The bytes are a little-endian float: 00 00 40 3f is 0x3f400000, which is 0.75.
  const std::string text = "[SOFTWARE\\Oakhollow\\Tumblewisp]\n\"Sound Volume\"=hex:00,00,40,3f\n";
  ASSERT_EQ(system(("mkdir -p '" + mMachine + "/Oakhollow'").c_str()), 0);
  ASSERT_TRUE(plat::WriteHostFileAtomic(machineFile, text.data(), text.size()));
  EXPECT_EQ(plat::MachineSettingsPath(kKey), machineFile);

  plat::SettingsKey key;
  ASSERT_TRUE(key.Open(kKey));
  EXPECT_EQ(key.Location(), plat::SettingsKey::Where::kMachine);
  float volume = 0.0f;
  uint32_t size = 4;
  ASSERT_TRUE(key.Query("Sound Volume", nullptr, &volume, &size));
  EXPECT_EQ(volume, 0.75f);
  // Storing the value just read must reproduce the file's text exactly.
  ASSERT_TRUE(key.Set("Sound Volume", plat::kSettingBinary, &volume, 4));
  key.Close();
  EXPECT_EQ(ReadText(UserFile()), "<missing>");  // writes went to the machine-wide file
  EXPECT_EQ(ReadText(machineFile), text);

  if (geteuid() != 0) {  // root may write any file
    // A machine-wide file that exists but is read-only is passed over for the user's file.
    ASSERT_EQ(chmod(machineFile.c_str(), 0444), 0);
    ASSERT_TRUE(key.Open(kKey));
    EXPECT_EQ(key.Location(), plat::SettingsKey::Where::kUser);
  }
}

TEST(SettingsFormat, RoundTripsEveryKindOfValue) {
  // Each row strains a different part of the format: no data, a quote, backslash and non-ASCII
  // byte in a name, text with and without a closing zero, a type number with no constant here, and
  // a dword of only two bytes.
  std::vector<plat::SettingValue> values = {
      {"Flag", plat::kSettingBinary, {1}},
      {"Empty", plat::kSettingBinary, {}},
      {"Key \"Up\" \\ \xe9", plat::kSettingDword, {200, 0, 0, 0}},
      {"LOGO1", plat::kSettingText, {'<', 'X', '>', '\t', '"', 0}},
      {"Odd text", plat::kSettingText, {'a', 0, 'b'}},
      {"Typed", 7, {0x41, 0x00}},
      {"Short dword", plat::kSettingDword, {1, 2}},
  };
  std::string text = plat::FormatSettings("SOFTWARE\\X", values);
  std::vector<plat::SettingValue> parsed;
  ASSERT_TRUE(plat::ParseSettings(text, parsed)) << text;
  // Fatal on purpose: the loop below indexes both lists by the same i.
  ASSERT_EQ(parsed.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(parsed[i].mName, values[i].mName) << i;
    EXPECT_EQ(parsed[i].mType, values[i].mType) << values[i].mName;
    EXPECT_EQ(parsed[i].mData, values[i].mData) << values[i].mName;
  }
}

TEST(SettingsFormat, RejectsDamagedText) {
  struct Case {
    const char* name;
    const char* text;
    bool ok;
  };
  // Refused rows other than the one without a key line start with a valid header, so the refusal
  // comes from the value line.
  const Case cases[] = {
      {"empty file", "", true},
      {"comments and blanks", "; note\n\n[K]\r\n# more\n  \n", true},
      {"no key line", "\"A\"=hex:01\n", false},
      {"odd hex digit", "[K]\n\"A\"=hex:0\n", false},
      {"hex without commas", "[K]\n\"A\"=hex:0102\n", false},
      {"dword too short", "[K]\n\"A\"=dword:1\n", false},
      {"dword not hex", "[K]\n\"A\"=dword:0000000g\n", false},
      {"unterminated name", "[K]\n\"A=hex:01\n", false},
      {"bad escape", "[K]\n\"A\\q\"=hex:01\n", false},
      {"text with trailing bytes", "[K]\n\"A\"=\"x\"y\n", false},
      {"no value", "[K]\n\"A\"\n", false},
      {"truncated last line", "[K]\n\"A\"=hex:01\n\"B\"=dwo", false},
  };
  for (const Case& c : cases) {
    std::vector<plat::SettingValue> parsed;
    EXPECT_EQ(plat::ParseSettings(c.text, parsed), c.ok) << c.name;
    if (!c.ok) {
      // The truncated row has a good value ahead of the broken line, so an empty result shows that
      // parsing is all or nothing.
      EXPECT_TRUE(parsed.empty()) << c.name;
    }
  }
}

}  // namespace
