// From start to every shared asset loaded: the real game in the harness
// (offscreen GL, every frame drawn, the virtual clock), in a copy of the
// generated data tree. Measured twice: with the meshes' ".cached" files
// removed before each run (they are written again as the meshes load), and
// with them present from an earlier run.
//
// Run: bench_gameapp [--benchmark_repetitions=N]; SDL_VIDEODRIVER and
// SDL_AUDIODRIVER are set by the harness itself. Fix LP_NUM_THREADS when
// comparing machines.

#include "bench/util/DataCopy.h"
#include "engine/gui/LoaderGadget.h"
#include "engine/report/DebugLog.h"
#include "tools/harness/Harness.h"
#include "tools/harness/HarnessGame.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The data tree for the whole run, removed at exit.
const bench::DataCopy& Copy() {
  static const bench::DataCopy copy("tw-bench-gameapp");
  return copy;
}

// The harness keeps the game's caches below its folder: one for the run,
// so that a start finds the caches the one before wrote.
std::string Folder() { return Copy().Root() + "/home"; }
void RemoveCaches() { (void)std::system(("rm -rf '" + Folder() + "/cache'").c_str()); }

// One start: returns the updates it took until the loader's progress is 1.
int64_t LoadEverything(benchmark::State& state) {
  std::ostringstream out, err;
  harness::Harness run(out, err);
  harness::Options options;
  options.dataDir = Copy().Data();
  options.configDir = Folder();
  if (!run.Start(options)) {
    state.SkipWithError("the harness could not start");
    return 0;
  }
  while (true) {
    const Gadget* screen = run.Game().mLoadingScreen;
    if (screen == nullptr || static_cast<const LoaderGadget*>(screen)->mProgress >= 1.0f) break;
    if (!run.Wait(1)) break;
  }
  return run.Game().mUpdateCount;
}

void BM_StartToAllAssetsLoaded(benchmark::State& state, bool withCaches) {
  if (Copy().Data().empty()) {
    state.SkipWithError("no data tree to copy");
    return;
  }
  if (withCaches) {
    Copy().Return();
    (void)LoadEverything(state);  // writes the caches
  }
  int64_t updates = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!withCaches) RemoveCaches();
    Copy().Return();
    state.ResumeTiming();
    updates = LoadEverything(state);
  }
  state.counters["updates"] = static_cast<double>(updates);
}

BENCHMARK_CAPTURE(BM_StartToAllAssetsLoaded, without_caches, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartToAllAssetsLoaded, with_caches, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  static DebugLog log;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
