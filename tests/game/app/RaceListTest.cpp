// The race lists: the time-trial list's rows (open, locked, the awards in
// their fixed order), its choices (the locked message, a race, BACK), the
// game menu's TIME TRIALS row, and the practice list a practice run ends
// at.

#include "tests/game/core/BoardFixture.h"

#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "game/app/GameMenu.h"
#include "game/app/GameSession.h"
#include "game/app/MenuItem.h"
#include "game/app/OkayDialog.h"
#include "game/app/PracticeMenu.h"
#include "game/app/TimeTrialMenu.h"
#include "game/app/TitleGadget.h"
#include "game/core/RaceScore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_game::BoardTest;

class RaceListTest : public BoardTest {
 protected:
  // The app with the padlock and the four award icons as sprites of their own.
  GameApp& Prepared() {
    GameApp& app = Ready();
    for (Sprite** sprite : {&app.mLock, &app.mBronzeIcon, &app.mSilverIcon, &app.mGoldIcon,
                            &app.mGoldenWeaselIcon}) {
      *sprite = new Sprite(app.mGraphics, nullptr, 0, 0, 8, 8);  // the app deletes its sprites
    }
    return app;
  }

  MenuItem* Row(SimpleMenu& menu, const char* id) {
    for (int32_t i = 0; i < menu.ItemCount(); ++i) {
      MenuItem* item = menu.ItemAt(i);
      if (item->Id() != nullptr && std::string(item->Id()) == id) return item;
    }
    return nullptr;
  }
};

TEST_F(RaceListTest, TimeTrialRowsShowLocksAndTheAwardsInTheirOrder) {
  GameApp& app = Prepared();
  app.mRaceUnlocked[7] = true;  // the Sky race
  // Race 1 holds the weasel and bronze, race 5 (locked) gold.
  app.mMedals[0][static_cast<int>(Medal::Weasel)] = 1;
  app.mMedals[0][static_cast<int>(Medal::Bronze)] = 1;
  app.mMedals[4][static_cast<int>(Medal::Gold)] = 1;
  auto* menu = new TimeTrialMenu(&app);
  Add(menu);
  Run();
  EXPECT_STREQ(menu->mName, "Time Trial Menu");
  EXPECT_STREQ(menu->mTitle, "CHOOSE A TIME TRIAL RACE!");
  const std::vector<std::string> ids = testing_game::RowIds(*menu);
  EXPECT_EQ(ids, (std::vector<std::string>{"0", "1", "2", "LOCKED DIZZY", "LOCKED TOWER", "LOCKED UP",
                                           "LOCKED EXPERT", "LOCKED ODD", "LOCKED TOOB", "LOCKED WOBBLY", "10",
                                           "LOCKED MASTER", "BACK"}));
  MenuItem* first = Row(*menu, "0");
  ASSERT_EQ(first->mSprites.Count(), 2);
  EXPECT_EQ(first->mSprites.At(0), app.mBronzeIcon);
  EXPECT_EQ(first->mSprites.At(1), app.mGoldenWeaselIcon);
  MenuItem* tower = Row(*menu, "LOCKED TOWER");
  EXPECT_EQ(tower->mSprites.Count(), 0);
  EXPECT_EQ(tower->mIcon, app.mLock);
  EXPECT_STREQ(tower->mText.Text(), "TOWER RACE");
  EXPECT_FLOAT_EQ(tower->mColour.r, 0.65f);
  EXPECT_FLOAT_EQ(Row(*menu, "10")->mColour.b, 1.0f);  // the Sky race's own colour
}

TEST_F(RaceListTest, TimeTrialChoicesLeadToTheMessageTheRaceOrTheGameMenu) {
  GameApp& app = Prepared();
  // A locked race explains itself by name; the list stays.
  auto* menu = new TimeTrialMenu(&app);
  Add(menu);
  Run();
  menu->OnItemChosen("LOCKED SKY");
  Run();
  OkayDialog* message = Only<OkayDialog>();
  ASSERT_NE(message, nullptr);
  EXPECT_STREQ(message->mTitle.Text(), "NOT UNLOCKED!");
  EXPECT_NE(std::string(message->mMessage.Text()).find("SKY RACE"), std::string::npos);
  EXPECT_FALSE(menu->mKilled);
  message->Kill();
  Run();

  // A race: a time trial of it for player 1, never mirrored.
  app.mMirror = true;
  app.mPlayerSlots[0].mOff = true;
  menu->OnItemChosen("2");
  Run();
  EXPECT_EQ(Listed<TimeTrialMenu>().size(), 0u);
  ASSERT_NE(app.mSession, nullptr);
  EXPECT_TRUE(app.mSession->mSingleRace);
  EXPECT_EQ(app.mSession->mRaceNumber, 3);
  EXPECT_FALSE(app.mMirror);
  EXPECT_FALSE(app.mPlayerSlots[0].mOff);
  ASSERT_NE(app.mSession->mBoard, nullptr);
  EXPECT_TRUE(app.mSession->mBoard->IsTimeTrial());
  app.EndGame(false);

  // BACK leads to the game menu, whose TIME TRIALS row leads back here.
  menu = new TimeTrialMenu(&app);
  Add(menu);
  Run();
  menu->OnItemChosen("BACK");
  Run();
  GameMenu* games = Only<GameMenu>();
  ASSERT_NE(games, nullptr);
  games->OnItemChosen("1PTT");
  Run();
  EXPECT_EQ(Listed<GameMenu>().size(), 0u);
  EXPECT_NE(Only<TimeTrialMenu>(), nullptr);
}

TEST_F(RaceListTest, PracticeRunEndsAtThePracticeListWhichStartsAnother) {
  GameApp& app = Prepared();
  app.StartPractice(0);
  Board* board = app.mSession->mBoard;
  RunUntilRacing(board);
  PushPlayerToGoal();
  ASSERT_GT(Player().mFinishState, 0) << "the goal was not reached";
  for (int i = 0; i < 600 && Listed<PracticeMenu>().empty(); ++i) Run();
  ASSERT_EQ(Listed<PracticeMenu>().size(), 1u);
  EXPECT_EQ(Listed<TimeTrialMenu>().size(), 0u);
  EXPECT_NE(Only<TitleGadget>(), nullptr);
  EXPECT_EQ(app.mSession, nullptr);
  PracticeMenu* list = Listed<PracticeMenu>()[0];
  list->OnItemChosen("1");
  Run();
  ASSERT_NE(app.mSession, nullptr);
  EXPECT_TRUE(app.mSession->mPractice);
  EXPECT_EQ(app.mSession->mRaceNumber, 2);
}

}  // namespace
