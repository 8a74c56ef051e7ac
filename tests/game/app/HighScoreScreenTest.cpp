// The high-score screens through the app's own update: the name typed on
// the entry screen, its two ways out by key and by any mouse button, the
// new entry in the table and in "DATA\HS.CFG", the choice between entry
// and table at the end of a tournament, and the table's DONE from the main
// menu.

#include "tests/game/app/MenuFixture.h"

#include "engine/util/HighScoreTable.h"
#include "game/app/HighScoreEntryGadget.h"
#include "game/app/HighScoreTableGadget.h"
#include "game/app/MainMenu.h"
#include "game/app/MenuItem.h"
#include "game/app/PlayerSlot.h"
#include "platform/files/Files.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using testing_game::kKeyEnter;
using testing_game::MenuTest;

constexpr int32_t kVkBackspace = 8;
constexpr int32_t kVkReturn = 13;
constexpr int32_t kVkEscape = 27;

class HighScoreEntryTest : public MenuTest {
 protected:
  // The entry screen for player 1 with `score`, added and updated once.
  HighScoreEntryGadget& Entry(float score) {
    Started();
    PlayerSlot& player = App().mPlayerSlots[0];
    player.mScore = score;
    auto* entry = new HighScoreEntryGadget(&App(), &player);
    Add(entry);
    Run();
    return *entry;
  }
  void Type(const std::vector<int32_t>& keys) {
    for (int32_t key : keys) App().KeyDown(key);
  }
  static bool FileExists() { return plat::FileExists(GameApp::kHighScoreFile); }

  // Whether a quad with these corners (logical pixels) was drawn.
  static bool DrewQuad(const plat::RecordingRenderDevice& device, float x0, float y0, float x1,
                       float y1) {
    for (const plat::RecordedEntry& entry : device.Log()) {
      if (entry.call != plat::RecordedCall::DrawUP ||
          entry.vertices.size() != 4 * sizeof(ScreenVertex)) {
        continue;
      }
      ScreenVertex v[4];
      std::memcpy(v, entry.vertices.data(), sizeof(v));
      if (std::fabs(v[0].x - x0) < 0.5f && std::fabs(v[0].y - y0) < 0.5f &&
          std::fabs(v[3].x - x1) < 0.5f && std::fabs(v[3].y - y1) < 0.5f) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(HighScoreEntryTest, KeysBuildTheNameOfAtMostTwelveCharactersTheFontCanDraw) {
  struct Case {
    const char* name;
    std::vector<int32_t> keys;
    const char* expect;
  } cases[] = {
      {"capitals, digits and a space", {'J', 'O', ' ', '7'}, "JO 7"},
      {"the 13th character is ignored", std::vector<int32_t>(13, 'A'), "AAAAAAAAAAAA"},
      {"backspace on an empty name does nothing", {kVkBackspace, 'B'}, "B"},
      {"backspace removes the last character", {'A', 'B', kVkBackspace, 'C'}, "AC"},
      // No glyph in the font, not a byte, or no character at all.
      {"codes the font cannot draw are ignored", {190, 1038, 0, -3, 'Z'}, "Z"},
  };
  for (const Case& c : cases) {
    mApp.reset();
    HighScoreEntryGadget& entry = Entry(1000.0f);
    ASSERT_EQ(Focus(), &entry) << c.name;
    Type(c.keys);
    EXPECT_STREQ(entry.TypedName(), c.expect) << c.name;
    EXPECT_FALSE(entry.mKilled) << c.name;
  }
}

TEST_F(HighScoreEntryTest, EnterInsertsTheNameAtItsPlaceSavesTheFileAndShowsTheTable) {
  struct Case {
    const char* name;
    std::vector<int32_t> keys;
    float score;
    int32_t place;  // index in the table
    const char* expectName;
  } cases[] = {
      {"second place, score truncated", {'Z', 'E', 'D'}, 50000.9f, 1, "ZED"},
      {"an empty name is entered as it is", {}, 99999.0f, 0, ""},
  };
  for (const Case& c : cases) {
    mApp.reset();
    (void)plat::RemoveFile(GameApp::kHighScoreFile);
    HighScoreEntryGadget& entry = Entry(c.score);
    Type(c.keys);
    Type({kVkReturn});
    EXPECT_TRUE(entry.mKilled) << c.name;
    const HighScoreTable& table = *App().mHighScores;
    EXPECT_EQ(table.Count(), 5) << c.name;
    EXPECT_STREQ(table.GetName(c.place), c.expectName) << c.name;
    EXPECT_EQ(table.GetScore(c.place), static_cast<int32_t>(c.score)) << c.name;
    EXPECT_STREQ(table.GetName(4), "DOZADAV") << c.name;  // the last default dropped

    HighScoreTable saved(5);
    ASSERT_TRUE(saved.Load(GameApp::kHighScoreFile)) << c.name;
    for (int i = 0; i < 5; ++i) {
      EXPECT_STREQ(saved.GetName(i), table.GetName(i)) << c.name << " place " << i;
      EXPECT_EQ(saved.GetScore(i), table.GetScore(i)) << c.name << " place " << i;
    }
    Run();
    HighScoreTableGadget* shown = Only<HighScoreTableGadget>();
    ASSERT_NE(shown, nullptr) << c.name;
    EXPECT_STREQ(shown->ItemAt(0)->Id(), "BACK2TOURNAMENT") << c.name;
    EXPECT_EQ(Only<HighScoreEntryGadget>(), nullptr) << c.name;
  }
}

TEST_F(HighScoreEntryTest, EscapeShowsTheTableWithoutAnEntryOrAFile) {
  HighScoreEntryGadget& entry = Entry(80000.0f);
  Type({'A', kVkEscape});
  EXPECT_TRUE(entry.mKilled);
  EXPECT_STREQ(App().mHighScores->GetName(0), "T. MOSSLEY");
  EXPECT_FALSE(FileExists());
  Run();
  EXPECT_NE(Only<HighScoreTableGadget>(), nullptr);
}

TEST_F(HighScoreEntryTest, AnyMouseButtonOnAButtonActsBeforeTheButtonsAreDrawn) {
  struct Case {
    const char* name;
    int32_t x, y, button;
    bool expectInserted;  // OKAY; else CANCEL
  } cases[] = {
      {"left on OKAY", 260, 500, 0, true},
      {"right on OKAY", 399, 539, 1, true},
      {"middle on CANCEL", 430, 500, 2, false},
      {"left on CANCEL", 569, 539, 0, false},
  };
  for (const Case& c : cases) {
    mApp.reset();
    (void)plat::RemoveFile(GameApp::kHighScoreFile);
    HighScoreEntryGadget& entry = Entry(80000.0f);
    ASSERT_LT(entry.mVeil, 0.5f) << c.name;
    Type({'M', 'E'});
    Press(c.x, c.y, c.button);
    EXPECT_TRUE(entry.mKilled) << c.name;
    EXPECT_EQ(std::string(App().mHighScores->GetName(0)) == "ME", c.expectInserted) << c.name;
    EXPECT_EQ(FileExists(), c.expectInserted) << c.name;
  }
}

TEST_F(HighScoreEntryTest, ScoreNameBoxAndButtonsAppearOnceThePanelIsHalfOpaque) {
  plat::RecordingRenderDevice& device = WithRecordingGraphics();
  HighScoreEntryGadget& entry = Entry(80000.0f);
  device.ClearLog();
  entry.Draw(App().mGraphics);
  EXPECT_TRUE(DrewQuad(device, 780, 195, 1580, 245));  // the headline band, sliding in
  EXPECT_FALSE(DrewQuad(device, 250, 490, 400, 540));
  EXPECT_FALSE(DrewQuad(device, 200, 370, 600, 470));

  Run(50);  // about 50 steps of 0.01
  ASSERT_GE(entry.mVeil, 0.5f);
  device.ClearLog();
  entry.Draw(App().mGraphics);
  EXPECT_TRUE(DrewQuad(device, 0, 195, 800, 245));
  EXPECT_TRUE(DrewQuad(device, 200, 370, 600, 470));  // the name box
  EXPECT_TRUE(DrewQuad(device, 250, 490, 400, 540));  // OKAY
  EXPECT_TRUE(DrewQuad(device, 400, 500, 410, 550));  // its drop shadow, right
  EXPECT_TRUE(DrewQuad(device, 260, 540, 410, 550));  // and below
  EXPECT_TRUE(DrewQuad(device, 420, 490, 570, 540));  // CANCEL
}

TEST_F(HighScoreEntryTest, ClickBesideTheButtonsDoesNothing) {
  HighScoreEntryGadget& entry = Entry(80000.0f);
  Press(405, 500, 0);  // the gap between OKAY and CANCEL
  Press(300, 480, 0);  // above OKAY
  EXPECT_FALSE(entry.mKilled);
}

TEST_F(HighScoreEntryTest, TheKeyThatEndedTheEntryDoesNotAlsoConfirmTheTable) {
  Entry(80000.0f);
  // Enter is both the window key that accepts and the keyboard's action
  // key, still held when the table has its first update.
  mInput.SetKey(kKeyEnter, true);
  Run();
  Type({'A', kVkReturn});
  EXPECT_FALSE(App().AnyButtonPressed(2));
}

TEST_F(HighScoreEntryTest, EndOfATournamentAsksForANameOnlyForARankingScoreNotRolledBack) {
  struct Case {
    const char* name;
    float score;
    bool disqualified;
    bool expectEntry;
  } cases[] = {
      {"ranking score", 20000.0f, false, true},
      {"ranking score of a rolled-back tournament", 20000.0f, true, false},
      {"score below the table", 17.0f, false, false},
      {"equal to the last place ranks below it", 18.0f, false, false},
  };
  for (const Case& c : cases) {
    mApp.reset();
    Started();
    PlayerSlot& player = App().mPlayerSlots[0];
    player.mScore = c.score;
    OpenHighScoreScreen(&App(), &player, c.disqualified);
    Run();
    EXPECT_EQ(Only<HighScoreEntryGadget>() != nullptr, c.expectEntry) << c.name;
    EXPECT_EQ(Only<HighScoreTableGadget>() != nullptr, !c.expectEntry) << c.name;
  }
}

TEST_F(MenuTest, TableFromTheMainMenuLeadsBackToANewMainMenuAtOnce) {
  Started();
  auto* table = new HighScoreTableGadget(&App(), false);
  Add(table);
  // DONE is the only row, selected by the first update's layout.
  mInput.SetKey(kKeyEnter, true);
  Run();
  EXPECT_TRUE(Listed<HighScoreTableGadget>().empty());  // killed and deleted by the update
  MainMenu* menu = Only<MainMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(App().mMenu, menu);
}

TEST_F(MenuTest, TableRowsSlideIntoPlaceWithinAHundredAndFourUpdates) {
  Started();
  auto* table = new HighScoreTableGadget(&App(), false);
  Add(table);
  Run(103);
  EXPECT_GT(table->mRowSlide[4], 0.0f);
  EXPECT_EQ(table->mRowSlide[0], 0.0f);
  Run();
  for (float slide : table->mRowSlide) EXPECT_EQ(slide, 0.0f);
  EXPECT_EQ(table->mBandPos, 100.0f);
  EXPECT_FLOAT_EQ(table->mVeil, 0.75f);
}

}  // namespace
