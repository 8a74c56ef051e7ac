// The tournament between races: the time rules of GameSession::Advance,
// the standings screen (its rows, its save, the race unlocks, the roll
// back, a lost tournament), continuing a saved tournament (a crafted file
// included), the difficulty rows and the continue question's YES, and the
// ghost runs sorted out by the start of a time trial.

#include "tests/game/core/BoardFixture.h"

#include "engine/gui/GadgetManager.h"
#include "game/app/ContinueTourneyDialog.h"
#include "game/app/DifficultyMenu.h"
#include "game/app/GameMenu.h"
#include "game/app/MainMenu.h"
#include "game/app/NotifyOkayDialog.h"
#include "game/app/TitleGadget.h"
#include "game/app/MenuItem.h"
#include "game/app/OkayDialog.h"
#include "game/app/RollBackDialog.h"
#include "game/app/TourneyMenu.h"
#include "game/core/GhostRecord.h"
#include "game/core/RaceData.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using testing_game::BoardTest;
using testing_game::RowIds;
using testing_game::kKeyDown;
using testing_game::kKeyEnter;

// Every race: 60 seconds, par 30, weasel 20.
std::string AllRaceData() {
  std::string text;
  for (int32_t race = 1; race <= 12; ++race) {
    const char* key = RaceData::RaceKey(race);
    text += std::string("<") + key + "><TIME>60</TIME><PAR>30</PAR><WEASEL>20</WEASEL></" + key + ">";
  }
  return text;
}

class TourneyTest : public BoardTest {
 protected:
  GameApp& Prepared() {
    GameApp& app = Ready();
    EXPECT_TRUE(gen::DataTree(mRoot).WriteText("racedata.xml", AllRaceData()));
    return app;
  }

  // A new tournament session with player 1, at the difficulty.
  GameSession& NewTournament(int32_t difficulty) {
    GameApp& app = App();
    app.EndGame(false);
    app.mDifficulty = difficulty;
    for (int i = 0; i < kPlayerCount; ++i) app.mPlayerSlots[i].mOff = i != 0;
    app.mSession = new GameSession(&app, false);
    return *app.mSession;
  }
};

// Par 30 s and weasel 20 s read as 3009 and 2009; 60 s as 6000.
TEST_F(TourneyTest, AdvanceCarriesTheTimeBonusFromRaceToRace) {
  GameApp& app = Prepared();
  struct Step {
    int32_t race;
    int32_t pipsqueakBonus;  // par and weasel raised by this at PIPSQUEAK
  } steps[] = {{1, 1000}, {2, 1000}, {3, 2000}, {4, 3000}, {12, 11000}};
  GameSession& session = NewTournament(0);
  for (int32_t race = 1; race <= 12; ++race) {
    session.Advance(false);
    Board* board = session.mBoard;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(session.mRaceNumber, race);
    for (const Step& step : steps) {
      if (step.race != race) continue;
      SCOPED_TRACE(race);
      EXPECT_EQ(board->mPar, 3009 + step.pipsqueakBonus);
      EXPECT_EQ(board->mWeaselTime, 2009 + step.pipsqueakBonus);
      if (race <= 2) {
        EXPECT_EQ(Player().mTimePool, 7000);
        EXPECT_EQ(Player().mTimeToAdd, 0);
      } else {
        EXPECT_EQ(Player().mTimeToAdd, 7000);
      }
      EXPECT_EQ(Player().mRacesFinished, race - 1);
      EXPECT_STREQ(Player().mNemesis.Text(), board->mTitle.Text());
    }
    Run();
  }
  // No race is opened at PIPSQUEAK.
  for (bool unlocked : app.mRaceUnlocked) EXPECT_FALSE(unlocked);

  struct Mode {
    const char* name;
    int32_t difficulty;
    bool practice;
    bool single;
    int32_t race;
    int32_t par;
    int32_t pool;
    int32_t toAdd;
  } modes[] = {
      {"normal, race 3", 1, false, false, 3, 3009 + 1000, 6500, 6500},
      {"frenzied, race 1", 2, false, false, 1, 3009, 6000, 0},
      {"practice at normal", 1, true, false, 1, 3009 + 500, 0, 0},
      {"time trial", 1, false, true, 1, 3009, 0, 0},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    GameSession& s = NewTournament(m.difficulty);
    s.mPractice = m.practice;
    s.mSingleRace = m.single;
    Player().mTimePool = -1;
    for (int32_t race = 1; race <= m.race; ++race) s.Advance(false);
    EXPECT_EQ(s.mBoard->mPar, m.par);
    EXPECT_EQ(Player().mTimePool, m.pool);
    EXPECT_EQ(Player().mTimeToAdd, m.toAdd);
    Run();
  }
}

TEST_F(TourneyTest, StandingsSaveAtEveryVisitAndUnlockOnlyAfterARace) {
  GameApp& app = Prepared();
  GameSession& session = NewTournament(1);
  session.Advance(true);  // before race 1
  TourneyMenu* menu = Only<TourneyMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(RowIds(*menu), (std::vector<std::string>{"PLAY", "RXLL", "BACK"}));
  EXPECT_TRUE(GameSession::HasSavedTournament(GameSession::kSaveFile));

  menu->Kill();
  session.mRaceNumber = 3;
  session.Advance(true);  // after race 3 at NORMAL: race 4 opens, with its banner
  Run();
  menu = Only<TourneyMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(app.mRaceUnlocked[0]);
  EXPECT_TRUE(menu->mUnlockBanner);
  EXPECT_EQ(RowIds(*menu), (std::vector<std::string>{"PLAY", "ROLL", "BACK"}));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile(GameSession::kSaveFile, bytes));
  EXPECT_EQ(bytes[0], 3);

  menu->Kill();
  session.Advance(true);  // the same visit again: already open, no banner
  Run();
  EXPECT_FALSE(Only<TourneyMenu>()->mUnlockBanner);

  // Continuing a tournament saved at race 5 opens nothing.
  Only<TourneyMenu>()->Kill();
  session.mRaceNumber = 5;
  ASSERT_TRUE(session.Save(GameSession::kSaveFile));
  app.ContinueTournament();
  Run();
  ASSERT_NE(Only<TourneyMenu>(), nullptr);
  EXPECT_EQ(app.mSession->mRaceNumber, 5);
  EXPECT_FALSE(app.mRaceUnlocked[2]);
  EXPECT_FALSE(Only<TourneyMenu>()->mUnlockBanner);
}

// A crafted file (here a NaN score and a carried bonus beyond any
// tournament) is no saved tournament: the new session stays as it was and
// its standings open at race 0, with nothing unlocked.
TEST_F(TourneyTest, ACraftedSaveOpensFreshStandings) {
  GameApp& app = Prepared();
  std::vector<uint8_t> bytes(GameSession::kSaveSize, 0);
  const int32_t race = 11;
  const int32_t difficulty = 2;
  const uint32_t notANumber = 0x7FC00000u;
  const float bonus = 1e30f;
  std::memcpy(&bytes[0], &race, 4);
  std::memcpy(&bytes[4], &bonus, 4);
  std::memcpy(&bytes[135], &difficulty, 4);
  std::memcpy(&bytes[143], &notANumber, 4);
  ASSERT_TRUE(plat::WriteFileAtomic(GameSession::kSaveFile, bytes.data(), bytes.size()));
  app.mDifficulty = 1;
  app.ContinueTournament();
  Run();
  ASSERT_NE(Only<TourneyMenu>(), nullptr);
  EXPECT_EQ(app.mSession->mRaceNumber, 0);
  EXPECT_EQ(app.mSession->mCarriedBonus, 0.0f);
  EXPECT_EQ(app.mDifficulty, 1);
  EXPECT_EQ(Player().mScore, 0.0f);
  for (bool unlocked : app.mRaceUnlocked) EXPECT_FALSE(unlocked);
}

TEST_F(TourneyTest, RollBackRestoresTheRaceBeforeAndDisqualifies) {
  GameApp& app = Prepared();
  GameSession& session = NewTournament(1);
  session.mRaceNumber = 3;
  session.mPoolSnapshots[1] = 4321;  // after race 2
  session.mScoreSnapshots[1] = 777;
  Player().mScore = 5000.0f;
  session.Advance(true);
  Run();
  TourneyMenu* menu = Only<TourneyMenu>();
  ASSERT_NE(menu, nullptr);
  auto* dialog = new RollBackDialog(&app, menu);
  app.mGadgets->AddGadget(dialog);
  dialog->OnYes();
  Run();
  EXPECT_EQ(session.mRaceNumber, 2);
  EXPECT_TRUE(session.mDisqualified);
  EXPECT_EQ(Player().mTimePool, 4321);
  EXPECT_EQ(Player().mScore, 0.0f);
  ASSERT_NE(Only<TourneyMenu>(), nullptr);
  EXPECT_NE(Only<TourneyMenu>(), menu);
  // The file holds the rolled-back standings.
  GameSession reread(&app, false);
  ASSERT_TRUE(reread.Load(GameSession::kSaveFile));
  EXPECT_EQ(reread.mRaceNumber, 2);
  EXPECT_EQ(app.mPlayerSlots[0].mTimePool, 4321);

  // A lost tournament: PLAY explains, ROLLBACK only clears the loss.
  Only<TourneyMenu>()->Kill();
  session.mLost = true;
  session.Advance(true);
  Run();
  menu = Only<TourneyMenu>();
  menu->OnItemChosen("PLAY");
  Run();
  EXPECT_EQ(Listed<OkayDialog>().size(), 1u);
  EXPECT_FALSE(menu->mLeaving);
  TourneyMenu* rebuilt = menu->RollBack();
  EXPECT_FALSE(session.mLost);
  EXPECT_EQ(session.mRaceNumber, 2);
  ASSERT_NE(rebuilt, nullptr);
  // At race 1 the rolled-back standings grey ROLLBACK; before any race the
  // snapshot gives nothing back.
  rebuilt->RestoreSnapshot(-1);
  EXPECT_EQ(Player().mTimePool, 0);
}

// From the difficulty menu to the standings and into race 1, and the
// continue question's YES.
TEST_F(TourneyTest, DifficultyRowsStartTheTournamentAndPlayStartsRaceOne) {
  GameApp& app = Prepared();
  Add(new DifficultyMenu(&app));
  Run();
  Tap(kKeyDown);
  Tap(kKeyEnter);
  Run();
  ASSERT_NE(Only<TourneyMenu>(), nullptr);
  EXPECT_EQ(app.mDifficulty, 1);
  EXPECT_EQ(app.mSession->mRaceNumber, 0);
  Run(30);
  Tap(kKeyEnter);  // PLAY!
  for (int i = 0; i < 80 && Listed<Board>().empty(); ++i) Run();
  ASSERT_EQ(Listed<Board>().size(), 1u);
  EXPECT_STREQ(Listed<Board>()[0]->mName, "Board (Warm-Up)");
  EXPECT_EQ(app.mSession->mRaceNumber, 1);
  EXPECT_EQ(Listed<TourneyMenu>().size(), 0u);

  // Saved at race 4, continued from the game menu's question.
  GameSession& session = NewTournament(2);
  session.mRaceNumber = 4;
  ASSERT_TRUE(session.Save(GameSession::kSaveFile));
  app.mDifficulty = 0;
  auto* menu = new GameMenu(&app);
  Add(menu);
  Run();
  menu->OnDialogClosed("YES");
  Run();
  ASSERT_NE(Only<TourneyMenu>(), nullptr);
  EXPECT_EQ(app.mSession->mRaceNumber, 4);
  EXPECT_EQ(app.mDifficulty, 2);
  EXPECT_EQ(Listed<GameMenu>().size(), 0u);
}

// MAIN MENU saves an unfinished tournament and says so before the title
// and the main menu; a won tournament's save is removed at once.
TEST_F(TourneyTest, MainMenuLeavesTheStandings) {
  GameApp& app = Prepared();
  GameSession& session = NewTournament(1);
  session.mRaceNumber = 2;
  session.Advance(true);
  Run();
  (void)plat::RemoveFile(GameSession::kSaveFile);
  Only<TourneyMenu>()->OnItemChosen("BACK");
  Run();
  EXPECT_TRUE(GameSession::HasSavedTournament(GameSession::kSaveFile));
  ASSERT_EQ(Listed<NotifyOkayDialog>().size(), 1u);
  EXPECT_STREQ(Listed<NotifyOkayDialog>()[0]->mName, "SaveTourneyDialog");
  Listed<NotifyOkayDialog>()[0]->Close();
  Run();
  EXPECT_EQ(Listed<TourneyMenu>().size(), 0u);
  EXPECT_EQ(Listed<MainMenu>().size(), 1u);
  EXPECT_EQ(Listed<TitleGadget>().size(), 1u);

  GameSession& won = NewTournament(1);
  won.mRaceNumber = 12;
  won.mFinished = true;
  ASSERT_TRUE(won.Save(GameSession::kSaveFile));
  won.Advance(true);
  Run();
  TourneyMenu* menu = Only<TourneyMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(RowIds(*menu), (std::vector<std::string>{"BACK"}));
  EXPECT_FALSE(plat::FileExists(GameSession::kSaveFile));
  menu->OnItemChosen("BACK");
  Run();
  EXPECT_EQ(Listed<NotifyOkayDialog>().size(), 0u);
  EXPECT_EQ(Listed<TourneyMenu>().size(), 0u);
  (void)app;
}

TEST_F(TourneyTest, TimeTrialStartKeepsTheFasterRunOfTheSameRace) {
  GameApp& app = Prepared();
  auto run = [](int32_t time, const char* title) {
    auto record = std::make_unique<GhostRecord>();
    record->mTime = time;
    record->mRaceTitle.Assign(title);
    return record;
  };
  struct Case {
    const char* name;
    int32_t current;   // -1: no current run
    int32_t best;      // -1: no best run
    const char* title;
    int32_t expectBest;  // -1: none kept
  } cases[] = {
      {"the faster current run becomes the best", 3000, 4000, "WARM-UP RACE", 3000},
      {"the best stays when faster", 5000, 4000, "WARM-UP RACE", 4000},
      {"a finished current run alone becomes the best", 3000, -1, "WARM-UP RACE", 3000},
      {"an unfinished run alone is dropped", GhostRecord::kNoTime, -1, "WARM-UP RACE", -1},
      {"a best run alone is dropped", -1, 4000, "WARM-UP RACE", -1},
      {"a best run of another race is dropped", 3000, 4000, "DIZZY RACE", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.mGhostRun = c.current >= 0 ? run(c.current, c.title) : nullptr;
    app.mBestGhost = c.best >= 0 ? run(c.best, c.title) : nullptr;
    app.mParty = false;
    app.StartSingleRace(0);
    ASSERT_NE(app.mGhostRun, nullptr);
    EXPECT_EQ(app.mGhostRun->mTime, GhostRecord::kNoTime);
    EXPECT_STREQ(app.mGhostRun->mRaceTitle.Text(), "WARM-UP RACE");
    if (c.expectBest < 0) {
      EXPECT_EQ(app.mBestGhost, nullptr);
    } else {
      ASSERT_NE(app.mBestGhost, nullptr);
      EXPECT_EQ(app.mBestGhost->mTime, c.expectBest);
    }
    Run();
  }
}

}  // namespace
