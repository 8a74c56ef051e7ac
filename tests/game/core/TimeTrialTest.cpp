// Time trials on the test course: a run is recorded frame by frame, the
// goal gives it its time, the result keeps the best time and the race's
// run file, the race ends at the time-trial list, and the next run of the
// race has the best run as its ghost. The run file outlives a restart and
// only a faster run replaces it.

#include "tests/game/core/BoardFixture.h"

#include "game/app/GameApp.h"
#include "game/app/TimeTrialMenu.h"
#include "game/app/TitleGadget.h"
#include "game/core/GhostRecord.h"
#include "game/core/TimeTrialResultOverlay.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_game::BoardTest;
using testing_game::kKeyEnter;

std::unique_ptr<GhostRecord> FinishedRun(int32_t time, const char* title) {
  auto run = std::make_unique<GhostRecord>();
  run->mTime = time;
  run->mRaceTitle.Assign(title);
  for (int i = 0; i < 4; ++i) {
    GhostFrame frame;
    frame.mPosition = Vec3(static_cast<float>(i) * 10.0f, 0.0f, 0.0f);
    frame.mRadius = 20.0f;
    run->mFrames.push_back(frame);
  }
  return run;
}

TEST_F(BoardTest, TimeTrialRecordsItsRunKeepsTheBestAndRacesItAsAGhost) {
  GameApp& app = Ready();
  app.mParty = false;
  app.StartSingleRace(0);
  Board* board = app.mSession->mBoard;
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->IsTimeTrial());
  EXPECT_EQ(board->mGhostBall, nullptr);  // nothing to race yet
  ASSERT_NE(app.mGhostRun, nullptr);
  for (int i = 1; i <= 30; ++i) {
    Run();
    ASSERT_EQ(app.mGhostRun->FrameCount(), i);
  }
  RunUntilRacing(board);
  EXPECT_EQ(app.mGhostRun->mTime, GhostRecord::kNoTime);

  PushPlayerToGoal();
  ASSERT_EQ(Player().mFinishState, 2) << "the goal was not reached";
  const int32_t runTime = Player().mTimePool;
  EXPECT_EQ(app.mGhostRun->mTime, runTime);

  // The result: the best time and the race's run file.
  for (int i = 0; i < 200 && Player().mFinishState < 4; ++i) Run();
  ASSERT_EQ(Player().mFinishState, 4);
  ASSERT_NE(dynamic_cast<TimeTrialResultOverlay*>(static_cast<Overlay*>(board->mOverlays.At(0))), nullptr);
  EXPECT_EQ(app.mBestTime[0], runTime);
  const std::unique_ptr<GhostRecord> kept = GhostRecord::LoadFile(GameApp::GhostFileName(1).Text(), 1);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->mTime, runTime);
  EXPECT_STREQ(kept->mRaceTitle.Text(), "WARM-UP RACE");

  // A press once the result waits: the title with the time-trial list.
  auto* result = static_cast<TimeTrialResultOverlay*>(board->mOverlays.At(0));
  for (int i = 0; i < 1200 && !result->mWaiting; ++i) Run();
  ASSERT_TRUE(result->mWaiting);
  Tap(kKeyEnter);
  for (int i = 0; i < 200 && Only<TimeTrialMenu>() == nullptr; ++i) Run();
  ASSERT_NE(Only<TimeTrialMenu>(), nullptr);
  EXPECT_NE(Only<TitleGadget>(), nullptr);
  EXPECT_EQ(app.mSession, nullptr);
  EXPECT_EQ(Listed<Board>().size(), 0u);

  // The next run races the best run: the cursor follows the updates and the
  // ghost stands where the run was at that update.
  app.StartSingleRace(0);
  board = app.mSession->mBoard;
  ASSERT_NE(board->mGhostBall, nullptr);
  GhostRecord* best = app.mBestGhost.get();
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->mTime, runTime);
  Run(10);
  EXPECT_EQ(best->mReplayCursor, 10);
  board->Draw(app.mGraphics);
  EXPECT_EQ(board->mGhostBall->mPosition.x, best->mFrames[10].mPosition.x);
  EXPECT_EQ(board->mGhostBall->mPosition.z, best->mFrames[10].mPosition.z);
  EXPECT_EQ(board->mGhostBall->mAlpha, 0.45f);
  // A replay shorter than this race stays on its last frame.
  best->mReplayCursor = best->FrameCount() - 2;
  Run(5);
  EXPECT_EQ(best->mReplayCursor, best->FrameCount() - 1);
}

TEST_F(BoardTest, BestRunFileOutlivesARestartAndOnlyAFasterRunReplacesIt) {
  {
    GameApp& app = Ready();
    const String file = GameApp::GhostFileName(1);
    EXPECT_STREQ(file.Text(), "DATA\\GHOST01.RUN");
    struct Case {
      const char* name;
      int32_t runTime;
      int32_t keptAfter;
    } cases[] = {
        {"the first finished run is kept", 3000, 3000},
        {"a slower run leaves it", 3500, 3000},
        {"an equal run leaves it", 3000, 3000},
        {"a run without a time leaves it", GhostRecord::kNoTime, 3000},
        {"a faster run replaces it", 2500, 2500},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      app.mGhostRun = FinishedRun(c.runTime, "WARM-UP RACE");
      app.KeepGhostRun(1);
      const std::unique_ptr<GhostRecord> kept = GhostRecord::LoadFile(file.Text(), 1);
      ASSERT_NE(kept, nullptr);
      EXPECT_EQ(kept->mTime, c.keptAfter);
    }
    app.mGhostRun.reset();
  }
  mApp.reset();

  // After a restart the first time trial of the race races the kept run.
  GameApp& app = Ready();
  app.mParty = false;
  app.StartSingleRace(0);
  ASSERT_NE(app.mBestGhost, nullptr);
  EXPECT_EQ(app.mBestGhost->mTime, 2500);
  EXPECT_NE(app.mSession->mBoard->mGhostBall, nullptr);

  // A run file that holds another race's run, or that is damaged, races
  // nothing; the time trial runs on without a ghost.
  struct Bad {
    const char* name;
    void (*write)();
  } bads[] = {
      {"another race's run", [] { ASSERT_TRUE(FinishedRun(2000, "DIZZY RACE")->SaveFile("DATA\\GHOST01.RUN", 1)); }},
      {"a cut file", [] {
         ASSERT_TRUE(FinishedRun(2000, "WARM-UP RACE")->SaveFile("DATA\\GHOST01.RUN", 1));
         std::vector<uint8_t> bytes;
         ASSERT_TRUE(plat::ReadWholeFile("DATA\\GHOST01.RUN", bytes));
         ASSERT_TRUE(plat::WriteFileAtomic("DATA\\GHOST01.RUN", bytes.data(), bytes.size() / 2));
       }},
  };
  for (const Bad& bad : bads) {
    SCOPED_TRACE(bad.name);
    bad.write();
    app.mGhostRun.reset();
    app.mBestGhost.reset();
    app.StartSingleRace(0);
    EXPECT_EQ(app.mBestGhost, nullptr);
    Run(3);
    EXPECT_EQ(app.mGhostRun->FrameCount(), 3);
  }
}

}  // namespace
