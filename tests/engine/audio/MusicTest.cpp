/*
 * Runs the music manager and its modules on generated data: a module file and a song list written
 * to a scratch folder. Each test builds its own MusicManager on the fixture's App, which supplies
 * the update rate and the settings key, then loads a module, gives it song names and starts songs
 * or fades. Results are read in two places, the engine's own fields and the channel state kept by
 * the platform player. A manager stores its volume when it is destroyed, so tests that need two
 * managers in turn put the first in a scope.
 */
#include "engine/audio/MusicManager.h"
#include "engine/audio/MusicModule.h"
#include "platform/music/MusicPlayer.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tools/gen/ModuleWriter.h"
#include "tools/gen/MusicGen.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

using audiotest::AudioTest;

class MusicTest : public AudioTest {
 protected:
  // The base SetUp has to come first because it creates mTree, through which both files are
  // written. The song records are kept so that a test can compare their number with what was
  // loaded.
  void SetUp() override {
    AudioTest::SetUp();
    const gen::GameMusic music = gen::BuildGameMusic();
    mSongs = music.songs;
    ASSERT_TRUE(mTree->Write("music\\music.mo3", gen::WriteXm(music.module)));
    ASSERT_TRUE(mTree->WriteText("jukebox.xml", gen::JukeboxText(music.songs)));
  }

  // Reads the channel behind a module's handle, which shows what the player really does and not
  // what the engine's fields claim. An unreadable channel fails the test here.
  plat::MusicChannelState State(const MusicModule& module) {
    plat::MusicChannelState state;
    EXPECT_TRUE(plat::MusicGetState(module.mHandle, &state));
    return state;
  }

  std::vector<gen::JukeboxSong> mSongs;
};

// Tags are matched in any case and NAME and HEX may come in either order. A missing name reads as
// empty, a missing or unreadable number as 0, and 1A as 1 x 16 + 10 = 26.
TEST_F(MusicTest, JukeboxRecords) {
  ASSERT_TRUE(mTree->WriteText("list.xml",
      "<COMMENT>skipped</COMMENT>\r\n"
      "<SONG><NAME>Hex</NAME><HEX>1A</HEX></SONG>\r\n"
      "<song><hex>zz</hex><name>Bad Hex</name></song>\r\n"
      "<SONG><HEX>30005</HEX></SONG>\r\n"
      "<SONG><NAME>No Hex</NAME></SONG>\r\n"
      "<SONG><NAME>hex</NAME><HEX>7</HEX></SONG>\r\n"));
  MusicManager manager(mApp.get());
  MusicModule* module = manager.LoadModule(Path("music\\music.mo3").c_str());
  ASSERT_NE(module, nullptr);
  module->LoadJukebox(Path("list.xml").c_str());
  struct Row {
    const char* name;
    int32_t position;
  } expect[] = {{"Hex", 26}, {"Bad Hex", 0}, {"", 0x30005}, {"No Hex", 0}, {"hex", 7}};
  // Five records from six elements: the COMMENT is passed over, while the incomplete and the
  // duplicate songs all count.
  ASSERT_EQ(module->SongCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(module->Song(i)->mName.Text(), expect[i].name) << i;
    EXPECT_EQ(module->Song(i)->mPosition, expect[i].position) << i;
  }
  EXPECT_EQ(module->FindSong("HEX"), module->Song(0)) << "the first of a name, any case";

  // A list that cannot be found keeps the songs already loaded and is reported neither in the log
  // nor in a box.
  module->LoadJukebox(Path("absent.xml").c_str());
  EXPECT_EQ(module->SongCount(), 5);
  EXPECT_TRUE(LoggedLines().empty());
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
}

// A song starts at its order and row, at full volume; an unknown name leaves
// the music as it was.
TEST_F(MusicTest, PlaySongByName) {
  // The number packs two values: the low 16 bits are the order and the bits above them the row, so
  // hex 100004 is order 4 and row 0x10 = 16.
  ASSERT_TRUE(mTree->WriteText("rows.xml", "<SONG><NAME>Mid</NAME><HEX>100004</HEX></SONG>"));
  MusicManager manager(mApp.get());
  MusicModule* module = manager.LoadModule(Path("music\\music.mo3").c_str());
  ASSERT_NE(module, nullptr);
  module->LoadJukebox(Path("rows.xml").c_str());
  // A second list adds to the first: both "Mid" and "Goal!" are found afterwards.
  module->LoadJukebox(Path("jukebox.xml").c_str());

  module->PlaySong("mid", true);
  // A short render, so that the song has begun but has not yet left its first row.
  audiotest::Render(32);
  plat::MusicChannelState state = State(*module);
  EXPECT_TRUE(state.playing);
  EXPECT_TRUE(state.looping);
  EXPECT_EQ(state.order, 4);
  EXPECT_EQ(state.row, 16);
  EXPECT_EQ(state.volume, 100);

  // Stands for the volume left by an unfinished fade; PlaySong has to put it back to 1.
  module->mVolume = 0.3f;
  module->PlaySong("Goal!", false);
  state = State(*module);
  EXPECT_FALSE(state.looping);
  // The order can be compared with the whole position because this song starts at row 0, which
  // leaves the upper bits empty.
  EXPECT_EQ(state.order, module->FindSong("Goal!")->mPosition);
  EXPECT_EQ(module->mVolume, 1.0f);

  module->PlaySong("No Such Song", true);
  state = State(*module);
  EXPECT_EQ(state.order, module->FindSong("Goal!")->mPosition);
  EXPECT_TRUE(state.playing);
}

// At 88 updates a second, a 2-second fade-in steps 0.0044 and is at full
// volume after 228 updates; the channel volume follows trunc(volume x 100).
TEST_F(MusicTest, FadeInSteps) {
  MusicManager manager(mApp.get());
  MusicModule* module = manager.LoadModule(Path("music\\music.mo3").c_str());
  ASSERT_NE(module, nullptr);
  module->LoadJukebox(Path("jukebox.xml").c_str());
  module->FadeIn("Main Theme", 2.0f, true);
  // The step fits rate / 10000 / seconds: 88 / 10000 / 2 = 0.0044, and 0.0088 for the one-second
  // fade-out in the next test.
  EXPECT_FLOAT_EQ(module->mFadeStep, 0.0044f);
  EXPECT_EQ(module->mVolume, 0.0f);
  EXPECT_EQ(State(*module).volume, 0);
  // 227 x 0.0044 = 0.9988 is still short of 1, and truncation makes that a channel volume of 99.
  // The 228th step would reach 1.0032 and is held at 1.
  for (int i = 0; i < 227; ++i) manager.Update();
  EXPECT_TRUE(module->mFadingIn);
  EXPECT_LT(module->mVolume, 1.0f);
  EXPECT_EQ(State(*module).volume, static_cast<int32_t>(std::trunc(module->mVolume * 100.0f)));
  manager.Update();
  EXPECT_FALSE(module->mFadingIn);
  EXPECT_EQ(module->mVolume, 1.0f);
  EXPECT_EQ(State(*module).volume, 100);
}

// A fade-out that lands on exactly 0 stops the channel on that update.
TEST_F(MusicTest, FadeOutStopsAtZero) {
  MusicManager manager(mApp.get());
  MusicModule* module = manager.LoadModule(Path("music\\music.mo3").c_str());
  ASSERT_NE(module, nullptr);
  module->LoadJukebox(Path("jukebox.xml").c_str());
  module->PlaySong("Loading", true);
  module->FadeOut(1.0f);
  EXPECT_FLOAT_EQ(module->mFadeStep, 0.0088f);
  EXPECT_FALSE(module->mFadingIn);
  // Replaces the computed values by ones that are exact in binary, so that 0.5, 0.25, 0 lands on
  // zero without a rounding rest.
  module->mVolume = 0.5f;
  module->mFadeStep = 0.25f;
  manager.Update();
  EXPECT_TRUE(State(*module).playing);
  EXPECT_EQ(State(*module).volume, 25);
  manager.Update();
  EXPECT_EQ(module->mVolume, 0.0f);
  EXPECT_FALSE(module->mFadingOut);
  EXPECT_FALSE(State(*module).playing);
}

// Clones are independent channels with a copy of the song list; a clone of a
// file that has gone fails.
TEST_F(MusicTest, ClonesPlayTheirOwnSongs) {
  MusicManager manager(mApp.get());
  MusicModule* module = manager.LoadModule(Path("music\\music.mo3").c_str());
  ASSERT_NE(module, nullptr);
  module->LoadJukebox(Path("jukebox.xml").c_str());
  MusicModule* race = module->Clone();
  MusicModule* title = module->Clone();
  ASSERT_NE(race, nullptr);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(race->SongCount(), module->SongCount());
  // Clones join the manager's list like loaded modules, so the original and two clones make three.
  EXPECT_EQ(manager.mModules.Count(), 3);
  module->PlaySong("TOURNAMENT", true);
  race->PlaySong("Rodent Nation - No Intro", true);
  title->PlaySong("Main Theme", true);
  audiotest::Render(256);
  EXPECT_EQ(State(*module).order, module->FindSong("TOURNAMENT")->mPosition);
  // The "No Intro" name starts one order after the plain one, which skips the opening pattern.
  EXPECT_EQ(State(*race).order, race->FindSong("Rodent Nation")->mPosition + 1);
  EXPECT_EQ(State(*title).order, 0);
  race->StopChannel();
  EXPECT_TRUE(State(*module).playing);
  EXPECT_FALSE(State(*race).playing);

  // Clone opens the file again and does not copy the loaded music, so removing the file makes it
  // fail. The path has a forward slash because it goes to the host's file system directly.
  std::filesystem::remove(Path("music/music.mo3"));
  EXPECT_EQ(module->Clone(), nullptr);
  ASSERT_EQ(LoggedLines().size(), 2u);
  EXPECT_EQ(LoggedLines()[0], "Music Initialization Error: The file could not be opened.");
  EXPECT_NE(LoggedLines()[1].find("music.mo3 not loaded"), std::string::npos) << LoggedLines()[1];
  // The failed clone is not left behind in the list.
  EXPECT_EQ(manager.mModules.Count(), 3);
}

TEST_F(MusicTest, LoadFailuresAreLogged) {
  ASSERT_TRUE(mTree->WriteText("music\\text.mo3", "not music"));
  MusicManager manager(mApp.get());
  EXPECT_EQ(manager.LoadModule(Path("music\\text.mo3").c_str()), nullptr);
  EXPECT_EQ(manager.LoadModule(Path("music\\none.mo3").c_str()), nullptr);
  const std::vector<std::string> lines = LoggedLines();
  // Each failure is told, then the file it was and why.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Music Initialization Error: The file's format is not recognised/supported.");
  EXPECT_EQ(lines[1], "Music " + Path("music\\text.mo3") +
                          " not loaded: The file's format is not recognised/supported.");
  EXPECT_EQ(lines[2], "Music Initialization Error: The file could not be opened.");
  // Compared as a prefix because the rest holds the host's path and the system's error text, which
  // is looked for separately below.
  EXPECT_EQ(lines[3].rfind("Music " + Path("music\\none.mo3") + " not loaded: cannot open ", 0), 0u)
      << lines[3];
  EXPECT_NE(lines[3].find(std::strerror(ENOENT)), std::string::npos) << lines[3];
  EXPECT_EQ(manager.mModules.Count(), 0);
}

// "Music Volume": 0.8 by default and 80 globally; the inactive window
// silences it; the value is written back when the manager goes.
TEST_F(MusicTest, MusicVolumeSetting) {
  {
    // The scope ends this manager before the second one is built; its destructor is what stores
    // the volume that the second one reads.
    MusicManager manager(mApp.get());
    EXPECT_FLOAT_EQ(manager.mVolume, 0.8f);
    EXPECT_EQ(plat::MusicGetGlobalVolume(), 80);
    // Silencing changes the global volume alone; mVolume keeps the setting for when the window is
    // active again.
    manager.ApplyGlobalVolume(false);
    EXPECT_EQ(plat::MusicGetGlobalVolume(), 0);
    manager.mVolume = 0.7f;
    manager.ApplyGlobalVolume(true);
    // 0.7f is slightly below 0.7, but its float32 product with 100 rounds to exactly 70. In double
    // the product would stay at 69.99999 and truncate to 69.
    EXPECT_EQ(plat::MusicGetGlobalVolume(), 70) << "trunc in float32";
  }
  MusicManager again(mApp.get());
  EXPECT_FLOAT_EQ(again.mVolume, 0.7f);
}

// Start-up that fails on both devices: one debug line and one message box;
// the music calls then do nothing.
TEST_F(MusicTest, StartUpFailureIsReported) {
  ASSERT_TRUE(plat::MusicInit(0, 44100, plat::AudioOutputMode::Manual));  // taken already: both attempts fail
  {
    MusicManager manager(mApp.get());
    EXPECT_FALSE(manager.mStarted);
    const auto& boxes = plat::RecordedMessageBoxes();
    // Both attempts fail, yet the user sees a single box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Music Interface Error");
    EXPECT_EQ(boxes[0].text,
              "The BASS music interface could not initialize because:\n\n"
              "[BASS has already been initialized.]\n\nMusic will not play during the game.");
    ASSERT_FALSE(LoggedLines().empty());
    EXPECT_EQ(LoggedLines()[0], "Music Initialization Error: BASS has already been initialized.");
  }
  // Gives up the start-up made at the top of the test, so that a new manager can make its own.
  ASSERT_TRUE(plat::MusicFree());
  MusicManager manager(mApp.get());
  EXPECT_TRUE(manager.mStarted);
}

// No audio device: the silent device takes over; songs load and play, and
// nothing is reported.
TEST_F(MusicTest, NoDeviceRunsSilent) {
  // Replaces the manual mode chosen in the base SetUp, and has to do so before the manager starts
  // the player.
  mPlatform->SetAudioMode(plat::AudioOutputMode::Unavailable);
  MusicManager manager(mApp.get());
  EXPECT_TRUE(manager.mStarted);
  MusicModule* module = manager.LoadModule(Path("music\\music.mo3").c_str());
  ASSERT_NE(module, nullptr);
  module->LoadJukebox(Path("jukebox.xml").c_str());
  EXPECT_EQ(module->SongCount(), static_cast<int32_t>(mSongs.size()));
  module->FadeIn("Main Theme - No Intro", 2.0f, true);
  // 300 updates are more than the 228 that this fade needs, so the volume must have arrived at 1
  // even with no device.
  for (int i = 0; i < 300; ++i) manager.Update();
  EXPECT_EQ(module->mVolume, 1.0f);
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  EXPECT_TRUE(LoggedLines().empty());
}

}  // namespace
