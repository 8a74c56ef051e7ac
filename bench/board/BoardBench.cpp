// The race in play, on the real game in the harness (virtual clock) in a
// copy of the generated data tree, on the busiest generated race: race 12,
// the longest world with the most pieces, machines and triggers; on race 5,
// the Tower race with its catapult, maces, drawbridge, trapdoor, windmill
// and chomper; on race 7, the Expert race with its hammer hunting the
// balls on its plaza, three fans, two saws cutting their bridges, the
// judges and the bell; and on race 9, the Toob race with its disc, saws,
// fallout panel, blockdawgs and lit bumpers.
//
//   BM_BoardUpdate/N: one Board::Update of race N with four balls in play
//   (the player's and three more from the start pad), all four pushed along
//   the course as the course driver steers, on the recording device. The
//   goal is at most 2% of the 11 ms update interval, 220 us.
//   BM_RaceFrame: one drawn frame of that race (the scene begun, the
//   gadgets drawn, ended and presented, then one pixel read back so that the
//   frame has been rendered) on the offscreen GL device at 800 by 600 with
//   one llvmpipe thread.
//
// Run: bench_board [--benchmark_repetitions=N]. LP_NUM_THREADS is set to 1
// here before the GL context is made.

#include "bench/util/DataCopy.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/report/DebugLog.h"
#include "game/app/GameSession.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "platform/render/RenderDevice.h"
#include "tools/harness/CourseDriver.h"
#include "tools/harness/Harness.h"
#include "tools/harness/HarnessGame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int32_t kBusiestRace = 12;
constexpr int32_t kTowerRace = 5;
constexpr int32_t kExpertRace = 7;
constexpr int32_t kToobRace = 9;
constexpr int32_t kBalls = 4;
constexpr float kPush = 0.12f;          // the controller's push before the ball's strength
constexpr int32_t kUpdatesPerRun = 2000;  // well inside the time the driver needs to finish

// The data tree and the caller's folder, for the whole process.
const bench::DataCopy& Copy() {
  static const bench::DataCopy copy("tw-bench-board");
  return copy;
}

// One game started into a race at NORMAL, racing, with four balls.
class RaceInPlay {
 public:
  RaceInPlay(bool recording, int32_t race) : mRun(mOut, mErr) {
    Copy().Return();
    harness::Options options;
    options.dataDir = Copy().Data();
    options.recording = recording;
    options.screenWidth = 800;
    options.screenHeight = 600;
    if (options.dataDir.empty() || !mRun.Start(options) || !mRun.Wait(300)) return;
    mRun.Key(28, true);  // ENTER confirms the loading screen
    (void)mRun.Wait(1);
    mRun.Key(28, false);
    (void)mRun.Wait(2);
    std::string error;
    if (!mRun.StartRace(race, 1, false, error)) return;
    mBoard = mRun.Game().mSession->mBoard;
    while (!mBoard->mRacing && mRun.Wait(1)) {
    }
    if (!mBoard->mRacing || mBoard->mCameraLocus == nullptr) {
      mBoard = nullptr;
      return;
    }
    AddBalls();
  }

  Board* Race() const { return mBoard; }
  harness::HarnessGame& Game() { return mRun.Game(); }

  // Balls of no player from the start pad until four are in play (a ball
  // of no player that breaks is gone for good).
  void AddBalls() {
    const char* spots[] = {"START2-1", "START2-2", "START1-1"};
    for (int32_t i = 0; mBoard->mBalls.Count() < kBalls; ++i) {
      const Vec3 start = mBoard->mWorld->FindSpot(spots[i % 3]);
      auto ball = std::make_unique<Ball>(mBoard);
      ball->Setup();
      ball->mPosition = Vec3(start.x, start.y + 26.0f + 60.0f * static_cast<float>(i / 3), start.z);
      ball->mWorldColliderFactor = 0.5f;
      ball->mBallColliderFactor = 0.1f;
      ball->mRadius = 26.0f;
      ball->mPushStrength = 1.05f;
      ball->mSpeedLimit = 5.0f;
      ball->mLastFloor = ball->mPosition;
      mBoard->mBalls.Add(ball.release());
    }
  }

  // Every ball pushed along the course, as the board's controller would.
  void PushAll() {
    for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) {
      Ball* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
      const Vec3 d = harness::DriveDirection(*mBoard, *ball);
      ball->Push(d.x * kPush, 0.0f, d.z * kPush, ball->mPushStrength);
    }
  }

 private:
  std::ostringstream mOut;
  std::ostringstream mErr;
  harness::Harness mRun;
  Board* mBoard = nullptr;  // the board in play; the gadget manager's
};

void BM_BoardUpdate(benchmark::State& state) {
  RaceInPlay race(true, static_cast<int32_t>(state.range(0)));
  Board* board = race.Race();
  if (board == nullptr) {
    state.SkipWithError("the race could not be started");
    return;
  }
  const Vec3 start = static_cast<Ball*>(board->mBalls.At(0))->mPosition;
  for (auto _ : state) {
    race.PushAll();
    board->Update();
    if (board->mBalls.Count() < kBalls) {
      state.PauseTiming();
      race.AddBalls();
      state.ResumeTiming();
    }
  }
  state.counters["balls"] = board->mBalls.Count();
  // How far the player's ball got from its start, world units: the balls
  // really roll the course.
  const Vec3 end = static_cast<Ball*>(board->mBalls.At(0))->mPosition;
  state.counters["rolled"] = std::hypot(end.x - start.x, end.z - start.z);
}
BENCHMARK(BM_BoardUpdate)
    ->Arg(kBusiestRace)
    ->Arg(kTowerRace)
    ->Arg(kExpertRace)
    ->Arg(kToobRace)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kUpdatesPerRun);

void BM_RaceFrame(benchmark::State& state) {
  RaceInPlay race(false, kBusiestRace);
  Board* board = race.Race();
  harness::HarnessGame& game = race.Game();
  if (board == nullptr || game.mGraphics == nullptr || game.mGraphics->Device() == nullptr) {
    state.SkipWithError("race 12 could not be started on the GL device");
    return;
  }
  for (auto _ : state) {
    game.mGraphics->SetWorldMatrix(nullptr);
    game.BeginDraw();
    game.Draw();
    game.EndDraw();
    (void)game.mGraphics->Present();
    benchmark::DoNotOptimize(game.mGraphics->Device()->ReadPixels(400, 300, 1, 1));
    // The race moves on between frames as it would (about one update a frame).
    state.PauseTiming();
    race.PushAll();
    board->Update();
    state.ResumeTiming();
  }
  state.counters["width"] = game.mScreenWidth;
  state.counters["height"] = game.mScreenHeight;
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "1", 1);
  static DebugLog log;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
