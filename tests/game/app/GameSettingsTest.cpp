// The game's settings: the defaults of a first start, the values a read
// that fails gives (they differ from the missing defaults), the stored
// controller choices that index the controller slots, and a save read back.

#include "tests/game/app/GameAppFixture.h"

#include "engine/util/HighScoreTable.h"
#include "platform/files/Files.h"

#include <cstring>
#include <functional>

namespace {

using testing_game::GameAppTest;

TEST_F(GameAppTest, FirstStartWithAnEmptyStoreHasTheDefaults) {
  GameApp& app = App();
  app.LoadSettings();
  EXPECT_TRUE(app.mFullscreen);
  EXPECT_EQ(app.mScreenWidth, 640);
  EXPECT_EQ(app.mScreenHeight, 480);
  EXPECT_EQ(app.mUpdateRate, 88);
  EXPECT_EQ(app.mDrawRate, 75);
  EXPECT_STREQ(app.mVersion.Text(), "V2.0.R");
  EXPECT_STREQ(app.mKeyName, "Oakhollow\\Tumblewisp");
  EXPECT_FLOAT_EQ(app.mMouseSensitivity, 0.5f);
  EXPECT_TRUE(app.mRightButtonPause);
  EXPECT_FALSE(app.mMirrorUnlocked);
  for (int i = 0; i < GameApp::kLockedCount; ++i) {
    EXPECT_FALSE(app.mRaceUnlocked[i]) << i;
    EXPECT_FALSE(app.mArenaUnlocked[i]) << i;
  }
  for (int i = 0; i < GameApp::kBestTimeCount; ++i) {
    EXPECT_EQ(app.mBestTime[i], GameApp::kNoBestTime) << i;
    for (int k = 0; k < GameApp::kMedalKinds; ++k) EXPECT_EQ(app.mMedals[i][k], 0) << i;
  }
  EXPECT_EQ(app.mControllerChoice[0], 1);
  EXPECT_EQ(app.mControllerChoice[1], 0);
  EXPECT_EQ(app.mControllerChoice[2], kChoiceOff);
  EXPECT_EQ(app.mControllerChoice[3], kChoiceOff);
  // The five default high scores, with no "DATA\HS.CFG" to replace them;
  // the constructor made the DATA folder.
  ASSERT_EQ(app.mHighScores->Count(), 5);
  EXPECT_STREQ(app.mHighScores->GetName(0), "T. MOSSLEY");
  EXPECT_EQ(app.mHighScores->GetScore(4), 18);
  EXPECT_TRUE(plat::FolderExists("DATA"));
}

// The game keeps its own files in the user's data folder: high scores an
// earlier version left in the data tree are read from there once moved, and
// saved back there, never into the tree again.
TEST_F(GameAppTest, HighScoresOfAnEarlierVersionMoveToTheUserDataFolder) {
  const std::string kept = mRoot + "/data-home/Oakhollow/Tumblewisp/HS.CFG";
  {
    ASSERT_TRUE(plat::MakeFolder("Data"));
    HighScoreTable earlier(5);
    earlier.Insert("EARLIER", 123);
    ASSERT_TRUE(earlier.Save((mRoot + "/Data/hs.cfg").c_str()));
  }
  GameApp& app = App();
  ASSERT_EQ(app.mHighScores->Count(), 1);
  EXPECT_STREQ(app.mHighScores->GetName(0), "EARLIER");
  EXPECT_FALSE(plat::FileExists(mRoot + "/Data/hs.cfg"));
  app.mHighScores->Insert("LATER", 456);
  mApp.reset();
  HighScoreTable stored(5);
  ASSERT_TRUE(stored.Load(kept.c_str()));
  EXPECT_EQ(stored.Count(), 2);
  EXPECT_FALSE(plat::FileExists(mRoot + "/Data/HS.CFG"));
}

TEST_F(GameAppTest, ValuesThatCannotBeReadTakeTheFailedDefaults) {
  {
    auto store = Store();
    store->Open();
    // Wrong types or sizes: each exists but cannot be read as asked.
    ASSERT_TRUE(store->WriteDword("MouseSensitivity", 7));
    ASSERT_TRUE(store->WriteDword("RightButtonPause", 1));
    const uint8_t two = 2, one = 1;
    ASSERT_TRUE(store->WriteTable("DizzyRace", &two, 1));   // only 1 unlocks
    ASSERT_TRUE(store->WriteTable("TowerRace", &one, 1));
    ASSERT_TRUE(store->WriteTable("SkyArena", &one, 1));
    ASSERT_TRUE(store->WriteFlag("2PController2", true));   // not a DWORD: reads 0
    store->Close();
  }
  GameApp& app = App();
  app.LoadSettings();
  EXPECT_FLOAT_EQ(app.mMouseSensitivity, 0.0f);
  EXPECT_FALSE(app.mRightButtonPause);
  EXPECT_FALSE(app.mRaceUnlocked[0]);
  EXPECT_TRUE(app.mRaceUnlocked[1]);
  EXPECT_TRUE(app.mArenaUnlocked[7]);
  EXPECT_EQ(app.mControllerChoice[1], 0);
}

TEST_F(GameAppTest, DamagedProgressTablesGrantNoAwardAndNoBestTime) {
  // A table of the wrong size or with values the game never writes is
  // ignored as a whole (awards) or entry by entry (times): a damaged
  // store must not hand out awards that were never won.
  int32_t times[GameApp::kBestTimeCount];
  for (int32_t& time : times) time = 3000;
  uint8_t medals[GameApp::kBestTimeCount][GameApp::kMedalKinds] = {};
  medals[0][0] = 1;
  struct Case {
    const char* name;
    std::function<void(RegistrySettings&)> write;
    int32_t expectTime0, expectTime1;
    uint8_t expectBronze0;
  } cases[] = {
      {"sound tables read back",
       [&](RegistrySettings& r) {
         ASSERT_TRUE(r.WriteTable("BestTime", times, sizeof(times)));
         ASSERT_TRUE(r.WriteTable("Medals", medals, sizeof(medals)));
       },
       3000, 3000, 1},
      {"truncated tables are ignored",
       [&](RegistrySettings& r) {
         ASSERT_TRUE(r.WriteTable("BestTime", times, 8));
         ASSERT_TRUE(r.WriteTable("Medals", medals, sizeof(medals) - 1));
       },
       GameApp::kNoBestTime, GameApp::kNoBestTime, 0},
      {"an award flag of 2 voids every award; bad times void their race",
       [&](RegistrySettings& r) {
         int32_t bad[GameApp::kBestTimeCount];
         std::memcpy(bad, times, sizeof(bad));
         bad[0] = 0;
         bad[2] = -40;
         uint8_t odd[GameApp::kBestTimeCount][GameApp::kMedalKinds];
         std::memcpy(odd, medals, sizeof(odd));
         odd[5][2] = 2;
         ASSERT_TRUE(r.WriteTable("BestTime", bad, sizeof(bad)));
         ASSERT_TRUE(r.WriteTable("Medals", odd, sizeof(odd)));
       },
       GameApp::kNoBestTime, 3000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto store = Store();
      store->Open();
      c.write(*store);
      store->Close();
    }
    mApp.reset();
    GameApp& app = App();
    app.LoadSettings();
    EXPECT_EQ(app.mBestTime[0], c.expectTime0);
    EXPECT_EQ(app.mBestTime[1], c.expectTime1);
    EXPECT_EQ(app.mMedals[0][0], c.expectBronze0);
    for (int race = 1; race < GameApp::kBestTimeCount; ++race) {
      for (int k = 0; k < GameApp::kMedalKinds; ++k) EXPECT_EQ(app.mMedals[race][k], 0) << race;
    }
    ASSERT_EQ(std::system(("rm -rf '" + mRoot + "/config'").c_str()), 0);
  }
}

TEST_F(GameAppTest, StoredControllerChoicesOutsideTheirRangeKeepTheDefault) {
  // The choices index the four controller slots; only slots, a computer
  // player (not for player 1) and off are believed.
  struct Case {
    const char* name;
    int player;
    uint32_t stored;
    int32_t expect;
  } cases[] = {
      {"player 1 on the joystick", 0, 2, 2},
      {"player 1 as computer", 0, 99, 1},
      {"player 1 off", 0, 100, 1},
      {"player 2 on slot 7", 1, 7, 0},
      {"player 3 computer", 2, 99, 99},
      {"player 4 far out", 3, 0xFFFFFFFFu, 100},
      {"player 4 on the mouse", 3, 1, 1},
  };
  for (const Case& c : cases) {
    auto store = Store();
    store->Open();
    const char* names[] = {"2PController1", "2PController2", "2PController3", "2PController4"};
    ASSERT_TRUE(store->WriteDword(names[c.player], c.stored));
    store->Close();
    mApp.reset();
    GameApp& app = App();
    app.LoadSettings();
    EXPECT_EQ(app.mControllerChoice[c.player], c.expect) << c.name;
    ASSERT_EQ(std::system(("rm -rf '" + mRoot + "/config'").c_str()), 0);
  }
}

TEST_F(GameAppTest, SavedProgressReadsBackUnchanged) {
  {
    GameApp& app = App();
    app.mMouseSensitivity = 0.25f;
    app.mRightButtonPause = false;
    app.mMirrorUnlocked = true;
    app.mRaceUnlocked[8] = true;
    app.mArenaUnlocked[0] = true;
    app.mBestTime[11] = 4321;
    app.mMedals[11][3] = 1;
    app.mControllerChoice[0] = 3;
    app.mControllerChoice[3] = kChoiceComputer;
    app.SaveSettings();
    mApp.reset();
  }
  GameApp& app = App();
  app.LoadSettings();
  EXPECT_FLOAT_EQ(app.mMouseSensitivity, 0.25f);
  EXPECT_FALSE(app.mRightButtonPause);
  EXPECT_TRUE(app.mMirrorUnlocked);
  EXPECT_TRUE(app.mRaceUnlocked[8]);
  EXPECT_FALSE(app.mRaceUnlocked[7]);
  EXPECT_TRUE(app.mArenaUnlocked[0]);
  EXPECT_EQ(app.mBestTime[11], 4321);
  EXPECT_EQ(app.mBestTime[10], GameApp::kNoBestTime);
  EXPECT_EQ(app.mMedals[11][3], 1);
  EXPECT_EQ(app.mControllerChoice[0], 3);
  EXPECT_EQ(app.mControllerChoice[3], kChoiceComputer);
}

TEST_F(GameAppTest, ScaleByDifficultyHalvesKeepsOrDoubles) {
  GameApp& app = App();
  const struct {
    int32_t difficulty;
    float expect;
  } cases[] = {{0, 50.0f}, {1, 100.0f}, {2, 200.0f}, {3, 0.0f}, {-1, 0.0f}};
  for (const auto& c : cases) {
    app.mDifficulty = c.difficulty;
    EXPECT_FLOAT_EQ(app.ScaleByDifficulty(100.0f), c.expect) << c.difficulty;
  }
}

}  // namespace
